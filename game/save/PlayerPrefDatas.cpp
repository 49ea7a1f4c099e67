/*
 * Copies the player's settings between a plain struct and the preference store. Loading starts
 * from the struct's default values and replaces a field only where its key is present, so a first
 * run or a newly added setting needs no special case. Storing writes each field under the same key
 * and type that loading reads, so the two lists must change together.
 */
#include "game/save/PlayerPrefDatas.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/save/PlayerPrefKey.h"

namespace Nimbo {
namespace {
using namespace engine;

void ReadBool(const char* key, bool& field)
{
    if (PlayerPrefs::HasKey(key)) field = PlayerPrefs::GetInt(key, field ? 1 : 0) != 0;
}

void ReadFloat(const char* key, float& field)
{
    if (PlayerPrefs::HasKey(key)) field = PlayerPrefs::GetFloat(key, field);
}
// A step outside 0..count-1 is not ours: keep the default.
void ReadStep(const char* key, int count, int& field)
{
    if (!PlayerPrefs::HasKey(key)) return;
    const int step = PlayerPrefs::GetInt(key, field);
    // With a count of 3, steps 0 to 2 are taken; a stored 3 or -1 leaves the field as it was and
    // is logged.
    if (step >= 0 && step < count) field = step;
    else Log::Warning("Preference " + std::string(key) + " holds " + std::to_string(step) + ", out of range: default used");
}
} // namespace

PlayerPrefDatas PlayerPrefDatas::Load()
{
    PlayerPrefDatas d;
    ReadBool(PlayerPrefKey::SoundActive, d.soundActive);
    ReadBool(PlayerPrefKey::VibrationActive, d.vibrationActive);
    ReadBool(PlayerPrefKey::JoystickVisible, d.joystickVisible);
    ReadFloat(PlayerPrefKey::SfxVolume, d.sfxVolume);
    ReadFloat(PlayerPrefKey::MusicVolume, d.musicVolume);
    ReadBool(PlayerPrefKey::EnableNotifications, d.enableNotifications);
    ReadBool(PlayerPrefKey::FirstTimeOEPopup, d.firstTimeOEPopup);
    ReadStep(PlayerPrefKey::HapticsIntensity, 3, d.hapticsIntensity);
    ReadBool(PlayerPrefKey::CalmMotion, d.calmMotion);
    return d;
}

void PlayerPrefDatas::Store() const
{
    PlayerPrefs::SetInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::JoystickVisible, joystickVisible ? 1 : 0);
    PlayerPrefs::SetFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    PlayerPrefs::SetFloat(PlayerPrefKey::MusicVolume, musicVolume);
    PlayerPrefs::SetInt(PlayerPrefKey::EnableNotifications, enableNotifications ? 1 : 0);
    PlayerPrefs::SetInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
    // Written as it stands: the range is checked only when the value is loaded again.
    PlayerPrefs::SetInt(PlayerPrefKey::HapticsIntensity, hapticsIntensity);
    PlayerPrefs::SetInt(PlayerPrefKey::CalmMotion, calmMotion ? 1 : 0);
}

} // namespace Nimbo
