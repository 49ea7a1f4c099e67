#pragma once
// HapticIntensity: the three vibration strengths the player can pick in the
// settings. Medium plays vibrations as they were authored.

namespace Nimbo {

enum class HapticIntensity { Light = 0, Medium = 1, Strong = 2 };

inline constexpr int kHapticIntensityCount = 3;

const char* HapticIntensityName(HapticIntensity intensity);
float HapticIntensityScale(HapticIntensity intensity);
// Puts the haptics platform at the strength of `intensity`.
void ApplyHapticIntensity(HapticIntensity intensity);

} // namespace Nimbo
