#pragma once
// Preference-store keys of the player's settings. They are stored on devices
// already: never rename them.

namespace Nimbo {

struct PlayerPrefKey {
    static constexpr const char* SoundActive = "muM46mbgv4674mblh353";
    static constexpr const char* VibrationActive = "kb457hfj343jbj3535l2";
    static constexpr const char* JoystickVisible = "kb457hfj343jbj3535l3";
    static constexpr const char* SfxVolume = "35ljnmh3546754jkbj078jh";
    static constexpr const char* MusicVolume = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* EnableNotifications = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* HapticsIntensity = "qz83hd62ks0vb4n1xw9t";
    static constexpr const char* FirstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
    static constexpr const char* CalmMotion = "w7c2mq9r4tx1hz6lp3ke";
    // Set once the player picks a graphics quality: the device's level no longer applies.
    static constexpr const char* QualityChosen = "r5vq8k2md7xw3ns1hb6c";
};

} // namespace Nimbo
