#pragma once
// AudioClip: an immutable block of float samples (mono or interleaved stereo)
// at its own sample rate. Shared between the game and the mixer by shared_ptr;
// the mixer only reads it.

#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    const std::string& name() const { return m_name; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    // Sample frames (one value per channel each).
    int samples() const { return m_frames; }
    float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }
    const float* data() const { return m_data.data(); }

private:
    std::string m_name;
    int m_frequency;
    int m_channels;
    int m_frames;
    std::vector<float> m_data;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine::audio
