#pragma once
// AudioClip: an immutable block of float samples (mono or interleaved stereo)
// at its own sample rate. Shared between the game and the mixer by shared_ptr;
// the mixer only reads it. Start-up may make one on a worker thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Deferred.h"

namespace engine::audio {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    // A clip still being made elsewhere (a start-up worker): the first look at
    // anything but its name waits for it, or makes it there and then.
    AudioClip(std::string name, Deferred<std::shared_ptr<const AudioClip>> making);

    const std::string& name() const { return m_name; }
    // Made, so nothing below waits.
    bool ready() const { return !m_making.valid() || m_making.ready(); }
    int frequency() const { return Made().m_frequency; }
    int channels() const { return Made().m_channels; }
    // Sample frames (one value per channel each).
    int samples() const { return Made().m_frames; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency()); }
    const float* data() const { return Made().m_data.data(); }

private:
    const AudioClip& Made() const { return m_making.valid() ? *m_making.Get() : *this; }

    std::string m_name;
    int m_frequency = 1;
    int m_channels = 1;
    int m_frames = 0;
    std::vector<float> m_data;
    Deferred<std::shared_ptr<const AudioClip>> m_making;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine::audio
