#pragma once
// Vibration with a minimum interval, so that rapid events (taps, hits) do not
// buzz continuously. Intervals are measured in game time.

#include "engine/sdk/Haptics.h"

#include <limits>

namespace Nimbo {

using HapticTypes = engine::sdk::HapticTypes;

class HapticPlayer {
public:
    explicit HapticPlayer(float minInterval) : m_minInterval(minInterval) {}

    static void PlayGlobalHaptic(HapticTypes hapticType, bool instant);
    void PlayHaptic(HapticTypes hapticType, bool instant);

    // The global interval and last play belong to the engine's context.
    static void SetGlobalMinInterval(float minInterval);
    static bool CanPlayGlobal();
    bool CanPlay() const;

    static float globalMinInterval();

private:
    float m_lastPlayTime = -std::numeric_limits<float>::infinity();
    float m_minInterval;
};

} // namespace Nimbo
