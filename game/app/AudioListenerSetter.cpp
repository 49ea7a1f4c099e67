/*
 * Keeps the listener's constraint off until the configuration is ready, then resets the rotation
 * and points the constraint at the game manager's node.
 */
#include "game/app/AudioListenerSetter.h"

#include "game/app/GameManager.h"
#include "game/config/GameConfig.h"

namespace Nimbo {

void AudioListenerSetter::Awake()
{
    if (m_constraint) m_constraint->SetEnabled(false);
}

void AudioListenerSetter::Start()
{
    // The callback may run after this component is gone, so it holds a weak reference and then
    // does nothing.
    engine::Weak<AudioListenerSetter> self(this);
    GameConfig::RegisterOnInitializedCallback([self] {
        if (AudioListenerSetter* setter = self.get()) setter->SetUp();
    });
}

void AudioListenerSetter::SetUp()
{
    node()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!engine::IsAlive(m_constraint)) return;
    GameManager* gameManager = GameManager::Instance();
    RotationConstraint::ConstraintSource source = m_constraint->GetSource(0);
    source.sourceTransform.reset(gameManager ? gameManager->node() : nullptr);
    m_constraint->SetSource(0, source);
    m_constraint->SetEnabled(true);
    m_constraint->constraintActive = true;
}

} // namespace Nimbo
