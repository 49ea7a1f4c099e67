/*
 * Shows or hides the key by scaling its node between 0 and 1, at once or with a tween; each change
 * first stops the tweens already running on that node, which would otherwise keep overwriting the
 * scale.
 */
#include "game/gameplay/HUDKey.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/uikit/UIParticleSystem.h"

namespace Nimbo {

void HUDKey::ResetAll()
{
    if (m_keyImg) {
        engine::tween::KillTweens(*m_keyImg);
        m_keyImg->SetLocalScale(glm::vec3(0.f));
    }
    if (m_showPS) m_showPS->Stop();
}

void HUDKey::SetVisible(bool p_visible, bool p_instant)
{
    if (!m_keyImg) return;
    engine::tween::KillTweens(*m_keyImg);
    if (p_instant) {
        m_keyImg->SetLocalScale(glm::vec3(p_visible ? 1.f : 0.f));
        return;
    }
    if (!p_visible) {
        engine::tween::ScaleTo(*m_keyImg, 0.f, 1.f).SetEase(engine::tween::Ease::Linear);
        return;
    }
    if (m_showPS) m_showPS->Play();
    engine::tween::ScaleTo(*m_keyImg, 1.f, 1.f).SetEase(m_keyCurve);
}

// Ends a pop or shrink still under way, so it does not outlive the component.
void HUDKey::OnDestroy()
{
    if (m_keyImg) engine::tween::KillTweens(*m_keyImg);
}

} // namespace Nimbo
