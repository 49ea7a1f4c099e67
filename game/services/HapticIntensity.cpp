/*
 * Gives each strength a name and a factor for the platform: 0.5, 1 or 1.5.
 */
#include "game/services/HapticIntensity.h"

#include "engine/sdk/Haptics.h"

namespace Nimbo {

const char* HapticIntensityName(HapticIntensity intensity)
{
    // Medium leaves the switch for the shared return, so a value outside the enum also counts as
    // Medium.
    switch (intensity) {
    case HapticIntensity::Light: return "Light";
    case HapticIntensity::Strong: return "Strong";
    case HapticIntensity::Medium: break;
    }
    return "Medium";
}

float HapticIntensityScale(HapticIntensity intensity)
{
    switch (intensity) {
    case HapticIntensity::Light: return 0.5f;
    case HapticIntensity::Strong: return 1.5f;
    case HapticIntensity::Medium: break;
    }
    return 1.f;
}

void ApplyHapticIntensity(HapticIntensity intensity) { engine::sdk::Haptics::SetIntensity(HapticIntensityScale(intensity)); }

} // namespace Nimbo
