#pragma once
// SoundInfo: one authored sound definition (a clip or weighted alternatives,
// volume and pitch with optional randomisation, loop flag, mixer track).

#include "game/sound/SoundManagerTracks.h"

#include "engine/audio/AudioClip.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Nimbo {

enum class SoundType : int { Default = 0, RandomVolume = 1, RandomPitch = 2, RandomClip = 4, Loop = 8 };

constexpr SoundType operator|(SoundType a, SoundType b)
{
    return static_cast<SoundType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(SoundType value, SoundType flag)
{
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

class SoundInfo {
public:
    struct RandomClip {
        engine::audio::ClipPtr clip;
        float weight = 1.f;
    };

    std::function<void(SoundInfo&)> onRemove;
    std::string name;
    SoundType soundType = SoundType::Default;
    engine::audio::ClipPtr clip;
    std::vector<RandomClip> randomClips = std::vector<RandomClip>(1);
    SoundManagerTracks track = SoundManagerTracks::Sfx;
    float volume = 0.8f;
    glm::vec2 volumeRange{0.8f, 0.8f};
    glm::vec2 pitch{1.f, 1.f};

    // Authoring helpers.
    void Remove();
    void Preview();
    void AddRandomClip();
    void RemoveRandomClip();
};

} // namespace Nimbo
