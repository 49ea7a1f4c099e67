#pragma once
// The game's sounds, synthesised at start-up from a seed: same seed, same
// samples. Each recipe is a few notes of the engine's synth toolkit.

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Nimbo::Content {

struct SoundClips {
    engine::audio::ClipPtr buttonClick;
    engine::audio::ClipPtr coinGain;
    std::array<engine::audio::ClipPtr, 3> turretShots;
    engine::audio::ClipPtr impact;
    engine::audio::ClipPtr fragmentDebris;
    engine::audio::ClipPtr planetBurst;
    engine::audio::ClipPtr revealedObject;
    engine::audio::ClipPtr meteoriteLaunch;
    engine::audio::ClipPtr nukeLaunch;
    engine::audio::ClipPtr meteoriteRainLaunch;
    engine::audio::ClipPtr lightningLaunch;
    engine::audio::ClipPtr unlockFanfare;
    engine::audio::ClipPtr musicTheme; // loops seamlessly
};

// Synthesises every clip; the result for a seed is made once and shared.
std::shared_ptr<const SoundClips> SynthesiseSoundClips(std::uint64_t seed);

} // namespace Nimbo::Content
