/*
 * Builds a clip either from samples at hand or around deferred work whose finished clip answers
 * for it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine::audio {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : m_name(std::move(name)), m_frequency(frequency), m_channels(channels), m_data(std::move(samples))
{
    ENGINE_ASSERT(frequency > 0, "an audio clip needs a positive sample rate");
    ENGINE_ASSERT(channels == 1 || channels == 2, "an audio clip is mono or stereo");
    // Counts whole frames only: 5 stereo samples make 2.
    m_frames = static_cast<int>(m_data.size() / static_cast<std::size_t>(channels));
}

AudioClip::AudioClip(std::string name, Deferred<std::shared_ptr<const AudioClip>> making)
    : m_name(std::move(name)), m_making(std::move(making))
{
    // The format fields keep their defaults here, and Made() reads the finished clip's instead.
    ENGINE_ASSERT(m_making.valid(), "a clip in the making needs its work");
}

} // namespace engine::audio
