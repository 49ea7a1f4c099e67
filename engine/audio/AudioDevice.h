#pragma once
// AudioDevice: where the mixer's output goes. The SDL device pulls blocks from
// its own thread; the null device steps in the game loop's real time. It mixes
// (and keeps what it mixed) only once a test meters the output, else it just
// moves the voices on, which is most of a headless run's time saved.

#include "engine/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Once per game-loop step with the real time that passed.
    virtual void Step(double seconds) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : m_mixer(mixer) {}
    // Steps the frames that `seconds` of real time hold (fractions carry over).
    void Step(double seconds) override;
    // The interleaved stereo frames of the last step (empty while nobody meters).
    std::span<const float> lastOutput() const { return m_last; }
    std::int64_t renderedFrames() const { return m_rendered; }

private:
    Mixer& m_mixer;
    double m_carry = 0.0;
    std::int64_t m_rendered = 0;
    std::vector<float> m_last;
};

class SdlAudioDevice final : public AudioDevice {
public:
    // Null, with the reason in `error`, when no device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
    ~SdlAudioDevice() override;
    void Step(double) override {}

private:
    explicit SdlAudioDevice(std::uint32_t id) : m_id(id) {}
    static void Callback(void* user, std::uint8_t* stream, int bytes);

    std::uint32_t m_id;
};

} // namespace engine::audio
