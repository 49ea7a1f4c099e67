#pragma once
// Settings kept in the preference store as well, so they survive a lost save.

namespace Nimbo {

struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    bool joystickVisible = false;
    float sfxVolume = 1.f;
    float musicVolume = 1.f;
    bool enableNotifications = true;
    bool firstTimeOEPopup = true;
    // A HapticIntensity step (0 light, 1 medium, 2 strong); the save has no member for it.
    int hapticsIntensity = 1;
    // Damped shakes and dim flashes; the save has no member for it either.
    bool calmMotion = false;

    // Defaults, overwritten by each key the store holds (an int is true when not 0).
    static PlayerPrefDatas Load();
    // Sets the nine keys (bools as 1/0); the caller saves the store.
    void Store() const;
};

} // namespace Nimbo
