#pragma once
// The four mixer tracks every sound is routed to, and the modes of the sound
// manager's track and fade controls.

namespace Nimbo {

enum class SoundManagerTracks : int { Sfx = 0, Master = 1, Music = 2, UI = 3 };

enum class ControlTrackModes : int { Mute = 0, Unmute = 1, SetVolume = 2 };

// What a fade-out does with its voice once silent.
enum class SoundControlMode : int { Stop = 0, Free = 1, Pause = 2, None = 3 };

} // namespace Nimbo
