#pragma once
// AudioListenerManager: places the listener's node (the one it sits on) under
// a target node, or back under its authored default parent.

#include "game/common/Singleton.h"

namespace Nimbo {

class AudioListenerManager : public Singleton<AudioListenerManager> {
public:
    engine::Weak<engine::Node> m_currentPositionTraget;
    engine::Weak<engine::Node> m_defaultPositionTarget; // authored

    void Awake() override;

    // No target: back to the default parent.
    static void SetAudioListener(engine::Node* target);
    static void ResetPositionAudioListener();

private:
    void Reattach();
};

} // namespace Nimbo
