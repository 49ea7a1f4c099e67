/*
 * Moves the one listener node between targets. The static calls go through the singleton instance,
 * do nothing without one, and reparent only when the target really changes.
 */
#include "game/sound/AudioListenerManager.h"

namespace Nimbo {

void AudioListenerManager::Awake()
{
    Singleton<AudioListenerManager>::Awake();
    // The base Awake can leave this object no longer alive; it must then not move the listener.
    if (!IsAlive()) return;
    ResetPositionAudioListener();
}

void AudioListenerManager::ResetPositionAudioListener()
{
    AudioListenerManager* self = Instance();
    if (!self) return;
    engine::Node* defaultTarget = self->m_defaultPositionTarget.get();
    if (self->m_currentPositionTraget.get() == defaultTarget) return;
    self->m_currentPositionTraget.reset(defaultTarget);
    self->Reattach();
}

void AudioListenerManager::SetAudioListener(engine::Node* target)
{
    AudioListenerManager* self = Instance();
    if (!self) return;
    // A null or destroyed target falls back to the default parent.
    if (!engine::IsAlive(target)) {
        ResetPositionAudioListener();
        return;
    }
    if (self->m_currentPositionTraget.get() == target) return;
    self->m_currentPositionTraget.reset(target);
    self->Reattach();
}

void AudioListenerManager::Reattach()
{
    node()->SetParent(m_currentPositionTraget.get(), false);
    // Clearing the local pose puts the listener exactly on its new parent, facing the same way.
    node()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    node()->SetLocalPosition(glm::vec3(0.f));
}

} // namespace Nimbo
