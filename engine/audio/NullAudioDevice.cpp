#include "engine/audio/AudioDevice.h"

#include <cmath>

namespace engine::audio {

void NullAudioDevice::Step(double seconds)
{
    if (!(seconds > 0.0)) return;
    const double exact = seconds * m_mixer.outputRate() + m_carry;
    const double whole = std::floor(exact);
    m_carry = exact - whole;
    const int frames = static_cast<int>(whole);
    m_rendered += frames;
    if (!m_mixer.metering()) {
        // Nobody listens: the voices move on, the samples are never made.
        m_last.clear();
        m_mixer.Advance(frames);
        return;
    }
    m_last.resize(static_cast<std::size_t>(2 * frames));
    if (frames > 0) m_mixer.Render(m_last.data(), frames);
}

} // namespace engine::audio
