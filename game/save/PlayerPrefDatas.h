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

    // Defaults, overwritten by each key the store holds (an int is true when not 0).
    static PlayerPrefDatas Load();
    // Sets the seven keys (bools as 1/0); the caller saves the store.
    void Store() const;
};

} // namespace Nimbo
