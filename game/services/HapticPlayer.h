#pragma once
// Vibration with a minimum interval, so that rapid events (taps, hits) do not
// buzz continuously. Intervals are measured in game time.

#include "engine/core/ContextReset.h"
#include "engine/sdk/Haptics.h"

#include <limits>

namespace Nimbo {

using HapticTypes = engine::sdk::HapticTypes;

class HapticPlayer {
public:
    explicit HapticPlayer(float minInterval) : m_minInterval(minInterval) {}

    static void PlayGlobalHaptic(HapticTypes hapticType, bool instant);
    void PlayHaptic(HapticTypes hapticType, bool instant);

    static void SetGlobalMinInterval(float minInterval) { m_globalMinInterval = minInterval; }
    static bool CanPlayGlobal();
    bool CanPlay() const;

    static float globalMinInterval() { return m_globalMinInterval; }
    // Forgets the last global play (a fresh process starts this way).
    static void ResetGlobal() { m_globalLastPlayTime = -std::numeric_limits<float>::infinity(); }

private:
    static inline float m_globalLastPlayTime = -std::numeric_limits<float>::infinity();
    static inline float m_globalMinInterval = 0.f;
    static inline engine::ContextReset s_globalReset{&HapticPlayer::ResetGlobal};
    float m_lastPlayTime = -std::numeric_limits<float>::infinity();
    float m_minInterval;
};

} // namespace Nimbo
