#pragma once
// Haptics: the vibration platform the game talks to. Phones have no motor we
// can drive here, so every vibration is recorded (tests and --report read the
// record) and, when a window runs with a gamepad attached, turned into a rumble.

#include <cstddef>
#include <vector>

namespace engine::sdk {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

namespace Haptics {
// The global enable flag: while off, vibrations are dropped (not recorded).
void SetHapticsActive(bool active);
bool IsHapticsActive();

void Haptic(HapticTypes type);

// The strength every vibration is played at, 1 being the authored one; a
// gamepad rumble is scaled by it and each recorded vibration keeps it.
void SetIntensity(float intensity);
float Intensity();

// The most recent vibrations (at most kHistoryLimit, oldest first) and a count
// per type since start or the last clear; a long run keeps a bounded record.
inline constexpr std::size_t kHistoryLimit = 256;
const std::vector<HapticTypes>& History();
// The intensity of each vibration of History(), in the same order.
const std::vector<float>& IntensityHistory();
std::size_t Count(HapticTypes type);
std::size_t TotalCount();
void ClearHistory();
} // namespace Haptics

} // namespace engine::sdk
