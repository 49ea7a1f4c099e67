#pragma once
// The authored sound content: the library of every definition the game plays,
// the mixer layout (Master with Music, Sfx and UI under it, one exposed decibel
// parameter each) and the settings asset bound to it.

#include "game/config/GameAssets.h"
#include "game/sound/SoundLibrairyInfo.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerSettingsInfo.h"

#include <cstdint>
#include <memory>

namespace Nimbo::Content {

inline constexpr std::uint64_t kSoundSeed = 0x5A4D2F11u;

// Names of the authored definitions (the library's lookup keys).
namespace SoundNames {
inline constexpr const char* ButtonClick = "ButtonClick";
inline constexpr const char* CoinGain = "CoinGain";
inline constexpr const char* TurretShot = "TurretShot";
inline constexpr const char* Impact = "Impact";
inline constexpr const char* FragmentDebris = "FragmentDebris";
inline constexpr const char* PlanetBurst = "PlanetBurst";
inline constexpr const char* RevealedObject = "RevealedObject";
inline constexpr const char* MeteoriteLaunch = "MeteoriteLaunch";
inline constexpr const char* NukeLaunch = "NukeLaunch";
inline constexpr const char* MeteoriteRainLaunch = "MeteoriteRainLaunch";
inline constexpr const char* LightningLaunch = "LightningLaunch";
inline constexpr const char* UnlockFanfare = "UnlockFanfare";
inline constexpr const char* MusicTheme = "MusicTheme";
} // namespace SoundNames

std::shared_ptr<SoundLibrairyInfo> CreateSoundLibrary(std::uint64_t seed = kSoundSeed);

// Builds the game's groups and parameters on the mixer the first time; later
// calls find them again. The settings record keeps its constructor defaults.
std::shared_ptr<SoundManagerSettingsInfo> CreateSoundSettings(engine::audio::Mixer& mixer);

// The definition of that name in the library, or null.
std::shared_ptr<SoundInfo> FindSound(const SoundLibrairyInfo& library, std::string_view name);

// Every currency chimes the coin sound when gained.
void AssignCurrencySounds(GameAssets& assets, const SoundLibrairyInfo& library);

// The scene's sound manager on a node of its own, playing `library` through
// the engine's mixer with the settings asset. Its fields are set before it
// wakes, whether or not a construction scope is open.
SoundManager* CreateSoundManager(std::shared_ptr<SoundLibrairyInfo> library);

// The node that hears the game: an engine listener with the listener manager
// (its default parent is `defaultParent`, the camera rig) and the setter that
// turns it with the game manager.
engine::Node* CreateAudioListener(engine::Node* defaultParent);

} // namespace Nimbo::Content
