/*
 * Turns playing voices into stereo blocks, or only moves them on in time. Setters find a voice by
 * its id under the lock and change its fields; the next block reads them. Render cuts a request
 * into blocks, and in each one voices add into their group's buffer or the output, groups fold
 * into their parents, and the sum is metered and clamped. Advance takes the same path through
 * delays, cursors and ends but makes no samples. The private helpers expect the lock to be held
 * already, and it is not recursive.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::audio {
namespace {

using Lock = std::lock_guard<std::mutex>;

// Minus 20 dB gives 0.1 and plus 20 dB gives 10. At the silence floor the result is exactly 0, not
// the 0.0001 the formula would give.
float DbToGain(float dB)
{
    return dB <= Mixer::kSilenceDb ? 0.f : std::pow(10.f, dB / 20.f);
}

// A voice's cursor over the frames [start, frames) of a block: mixing and
// advancing walk it the same way, so times and ends match either way. Calls
// sample(frame, cursor) for each frame played; false when a one-shot clip ran
// out (its cursor is back at 0).
template <class Sample>
bool WalkCursor(double& cursor, double step, double end, bool loop, int start, int frames, Sample&& sample)
{
    for (int f = start; f < frames; ++f) {
        // Tested before sampling, so the callback only sees cursors below the end. A one-shot clip
        // that runs out on the last frame of a block is therefore reported by the next walk.
        if (cursor >= end) {
            if (!loop) {
                cursor = 0.0;
                return false;
            }
            // Keeps the overshoot, so a loop stays in time even when a step spans several lengths:
            // with an end of 100, a cursor of 250.5 becomes 50.5. The end must be above 0, which
            // FirstFrameToPlay ensures by stopping empty clips.
            cursor = std::fmod(cursor, end);
        }
        sample(f, cursor);
        cursor += step;
    }
    return true;
}

} // namespace

float DistanceAttenuation(const SpatialSettings& spatial, float distance)
{
    // The floor keeps the division below away from zero, and a maximum under the minimum is raised
    // to it.
    const float minD = std::max(spatial.minDistance, 1e-4f);
    const float maxD = std::max(spatial.maxDistance, minD);
    if (distance <= minD) return 1.f;
    if (spatial.rolloff == RolloffMode::Linear) {
        if (maxD <= minD) return 0.f;
        // With a minimum of 1 and a maximum of 11, a distance of 6 gives 0.5 and anything from 11
        // on gives 0.
        return std::clamp((maxD - distance) / (maxD - minD), 0.f, 1.f);
    }
    // Inverse distance, held at its value from the maximum distance on.
    return minD / std::min(distance, maxD);
}

Mixer::Mixer(int outputRate, int blockFrames)
    : m_outputRate(outputRate), m_blockFrames(blockFrames)
{
    ENGINE_ASSERT(outputRate > 0 && blockFrames > 0, "a mixer needs a positive rate and block size");
    m_outBuffer.assign(static_cast<std::size_t>(2 * blockFrames), 0.f);
    // More than 64 voices make CreateVoice grow the vector and move its elements, so a Voice
    // pointer must not be kept once the lock is released.
    m_voices.reserve(64);
    m_freeVoices.reserve(64);
}

int Mixer::outputRate() const
{
    Lock lock(m_lock);
    return m_outputRate;
}

void Mixer::SetOutputRate(int rate)
{
    ENGINE_ASSERT(rate > 0, "the output rate must be positive");
    Lock lock(m_lock);
    m_outputRate = rate;
}

GroupId Mixer::CreateGroup(std::string name, GroupId parent)
{
    Lock lock(m_lock);
    // A parent must already exist, so a child's index is higher than its parent's. The backward
    // walk in RenderBlock relies on that order.
    ENGINE_ASSERT(!parent.valid() || parent.index < static_cast<int>(m_groups.size()), "unknown parent group");
    Group group;
    group.name = std::move(name);
    group.parent = parent.index;
    group.buffer.assign(static_cast<std::size_t>(2 * m_blockFrames), 0.f);
    m_groups.push_back(std::move(group));
    return GroupId{static_cast<int>(m_groups.size()) - 1};
}

GroupId Mixer::FindGroup(std::string_view name) const
{
    Lock lock(m_lock);
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name == name) return GroupId{static_cast<int>(i)};
    return {};
}

// Reads m_groups without locking, so callers hold the lock. Groups are never removed, which keeps
// a valid index valid.
bool Mixer::ValidGroup(GroupId group) const
{
    return group.valid() && group.index < static_cast<int>(m_groups.size());
}

GroupId Mixer::GroupParent(GroupId group) const
{
    Lock lock(m_lock);
    return ValidGroup(group) ? GroupId{m_groups[static_cast<std::size_t>(group.index)].parent} : GroupId{};
}

void Mixer::SetGroupVolumeDb(GroupId group, float dB)
{
    // std::clamp lets NaN through, and it would then spread from the gain into every sample of the
    // group.
    if (std::isnan(dB)) return;
    Lock lock(m_lock);
    if (!ValidGroup(group)) return;
    Group& g = m_groups[static_cast<std::size_t>(group.index)];
    g.volumeDb = std::clamp(dB, kSilenceDb, kMaxDb);
    // Only the target changes here; the gain in use ramps to it over the next rendered block, so a
    // volume change does not click.
    g.targetGain = DbToGain(g.volumeDb);
}

bool Mixer::ExposeParameter(std::string name, GroupId group)
{
    Lock lock(m_lock);
    if (!ValidGroup(group)) return false;
    for (Parameter& p : m_parameters) {
        if (p.name == name) {
            // A name already exposed is bound to the new group instead of being added twice.
            p.group = group.index;
            return true;
        }
    }
    m_parameters.push_back({std::move(name), group.index});
    return true;
}

bool Mixer::SetFloat(std::string_view name, float dB)
{
    if (std::isnan(dB)) return false;
    GroupId group;
    {
        Lock lock(m_lock);
        for (const Parameter& p : m_parameters)
            if (p.name == name) group.index = p.group;
    }
    if (!group.valid()) return false;
    SetGroupVolumeDb(group, dB);
    return true;
}

bool Mixer::GetFloat(std::string_view name, float& dB) const
{
    Lock lock(m_lock);
    for (const Parameter& p : m_parameters) {
        if (p.name == name) {
            // Gives the clamped value: after setting -100 this reads -80.
            dB = m_groups[static_cast<std::size_t>(p.group)].volumeDb;
            return true;
        }
    }
    return false;
}

VoiceId Mixer::CreateVoice()
{
    Lock lock(m_lock);
    std::uint32_t index;
    if (!m_freeVoices.empty()) {
        index = m_freeVoices.back();
        m_freeVoices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_voices.size());
        m_voices.emplace_back();
    }
    Voice& v = m_voices[index];
    // The generation survives the wipe of a reused slot, so ids from its earlier owners still fail
    // to match.
    const std::uint32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.alive = true;
    return VoiceId{index, generation};
}

void Mixer::DestroyVoice(VoiceId voice)
{
    Lock lock(m_lock);
    Voice* v = Find(voice);
    if (!v) return;
    v->alive = false;
    v->clip.reset();
    // An id of slot 3, generation 0, stops matching once the slot is at generation 1. A second
    // destroy with that id finds nothing, so the slot cannot enter the free list twice.
    ++v->generation;
    m_freeVoices.push_back(voice.index);
}

// Callers hold the lock, and the pointer is good only while they do. A default VoiceId fails the
// range check.
Mixer::Voice* Mixer::Find(VoiceId voice)
{
    if (voice.index >= m_voices.size()) return nullptr;
    Voice& v = m_voices[voice.index];
    return v.alive && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const
{
    return const_cast<Mixer*>(this)->Find(voice);
}

bool Mixer::IsValid(VoiceId voice) const
{
    Lock lock(m_lock);
    return Find(voice) != nullptr;
}

int Mixer::liveVoiceCount() const
{
    Lock lock(m_lock);
    // Each slot is either alive or in the free list, so the difference is the live count.
    return static_cast<int>(m_voices.size() - m_freeVoices.size());
}

void Mixer::SetClip(VoiceId voice, ClipPtr clip)
{
    // A clip still in the making is not waited for: its voice stays silent
    // and still until it is made, and the audio callback never waits for it.
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        v->state = State::Stopped;
        v->cursor = 0.0;
    }
}

void Mixer::SetVolume(VoiceId voice, float volume)
{
    if (std::isnan(volume)) return;
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void Mixer::SetPitch(VoiceId voice, float pitch)
{
    if (std::isnan(pitch)) return;
    Lock lock(m_lock);
    // Negative pitch becomes 0, so a cursor never runs backwards. At 0 the cursor holds its place
    // while the voice still counts as playing.
    if (Voice* v = Find(voice)) v->pitch = std::clamp(pitch, 0.f, 3.f);
}

void Mixer::SetPanStereo(VoiceId voice, float pan)
{
    if (std::isnan(pan)) return;
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) v->pan = std::clamp(pan, -1.f, 1.f);
}

void Mixer::SetLoop(VoiceId voice, bool loop)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetMute(VoiceId voice, bool mute)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) v->mute = mute;
}

void Mixer::SetOutput(VoiceId voice, GroupId group)
{
    Lock lock(m_lock);
    // Anything but a known group becomes -1, which lets RenderBlock use every index from 0 up
    // without checking it.
    if (Voice* v = Find(voice)) v->group = ValidGroup(group) ? group.index : -1;
}

void Mixer::SetSpatial(VoiceId voice, const SpatialSettings& spatial)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) {
        v->spatial = spatial;
        v->spatial.blend = std::clamp(spatial.blend, 0.f, 1.f);
    }
}

void Mixer::SetPosition(VoiceId voice, glm::vec3 position)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) v->position = position;
}

void Mixer::Play(VoiceId voice, double delaySeconds)
{
    Lock lock(m_lock);
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // A resumed voice ignores the new delay and waits out what was left of its old one, if any.
    if (v->state == State::Paused) {
        v->state = State::Playing;
        return;
    }
    v->state = State::Playing;
    v->cursor = 0.0;
    // Makes the first block start at its target gain instead of ramping from the gains of the
    // previous playback.
    v->fresh = true;
    // Counted in output frames and rounded to the nearest: 0.5 s at 48000 is 24000 frames.
    v->delayFrames = delaySeconds > 0.0 ? static_cast<std::int64_t>(delaySeconds * m_outputRate + 0.5) : 0;
}

void Mixer::Pause(VoiceId voice)
{
    Lock lock(m_lock);
    // The rest of a delay freezes too, since rendering and advancing skip voices that are not
    // Playing.
    if (Voice* v = Find(voice); v && v->state == State::Playing) v->state = State::Paused;
}

void Mixer::UnPause(VoiceId voice)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice); v && v->state == State::Paused) v->state = State::Playing;
}

void Mixer::Stop(VoiceId voice)
{
    Lock lock(m_lock);
    if (Voice* v = Find(voice)) {
        v->state = State::Stopped;
        v->cursor = 0.0;
        v->delayFrames = 0;
    }
}

bool Mixer::IsPlaying(VoiceId voice) const
{
    Lock lock(m_lock);
    const Voice* v = Find(voice);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId voice) const
{
    Lock lock(m_lock);
    const Voice* v = Find(voice);
    return v && v->state == State::Paused;
}

float Mixer::GetTime(VoiceId voice) const
{
    Lock lock(m_lock);
    const Voice* v = Find(voice);
    if (!v || !v->clip || !v->clip->ready()) return 0.f;
    // Seconds within the clip, not time heard: at pitch 2 this moves two seconds for each second
    // of output.
    return static_cast<float>(v->cursor / v->clip->frequency());
}

void Mixer::SetTime(VoiceId voice, float seconds)
{
    if (std::isnan(seconds)) return;
    // Placing the cursor needs the clip's length: one in the making is
    // finished here, outside the lock the audio callback takes.
    ClipPtr clip;
    {
        Lock lock(m_lock);
        if (const Voice* v = Find(voice)) clip = v->clip;
    }
    // Called for its side effect: the count is dropped, but asking for it finishes the clip.
    if (clip) clip->samples();
    Lock lock(m_lock);
    // Looked up again, as the voice may have changed or gone while the lock was free.
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    const double frames = static_cast<double>(v->clip->samples());
    // The last frame is the furthest position, so 100 frames allow up to 99. The inner max keeps
    // the upper bound at 0 for an empty clip.
    v->cursor = std::clamp(static_cast<double>(seconds) * v->clip->frequency(), 0.0, std::max(frames - 1.0, 0.0));
}

void Mixer::SetListenerPosition(glm::vec3 position)
{
    Lock lock(m_lock);
    m_listener = position;
}

void Mixer::Render(float* out, int frames)
{
    while (frames > 0) {
        // The buffers hold one block, so 1200 frames at a block size of 512 go as 512, 512 and
        // 176. Other threads can take the lock between blocks.
        const int n = std::min(frames, m_blockFrames);
        {
            Lock lock(m_lock);
            RenderBlock(out, n);
        }
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::RenderBlock(float* out, int frames)
{
    const std::size_t samples = static_cast<std::size_t>(2 * frames);
    std::fill_n(m_outBuffer.begin(), samples, 0.f);
    for (Group& g : m_groups) std::fill_n(g.buffer.begin(), samples, 0.f);

    for (Voice& v : m_voices) {
        // The ready test must come before any other use of the clip, which would wait for it. A
        // skipped voice keeps its delay and cursor.
        if (!v.alive || v.state != State::Playing || !v.clip || !v.clip->ready()) continue;
        float* dst = v.group >= 0 ? m_groups[static_cast<std::size_t>(v.group)].buffer.data() : m_outBuffer.data();
        MixVoice(v, dst, frames);
    }

    // Children are created after their parents, so walking backwards folds
    // every subtree into its parent before the parent itself is processed.
    for (std::size_t i = m_groups.size(); i-- > 0;) {
        Group& g = m_groups[i];
        // Going from gain 1 to 0.1 over 512 frames changes it by about -0.00176 a frame. The frame
        // count must be above 0.
        const float step = (g.targetGain - g.gain) / static_cast<float>(frames);
        float gain = g.gain;
        for (int f = 0; f < frames; ++f) {
            gain += step;
            g.buffer[static_cast<std::size_t>(2 * f)] *= gain;
            g.buffer[static_cast<std::size_t>(2 * f + 1)] *= gain;
        }
        // Set to the target itself, so rounding in the ramp does not build up from block to block.
        g.gain = g.targetGain;
        Accumulate(g.meter, g.buffer.data(), frames);
        float* dst = g.parent >= 0 ? m_groups[static_cast<std::size_t>(g.parent)].buffer.data() : m_outBuffer.data();
        for (std::size_t s = 0; s < samples; ++s) dst[s] += g.buffer[s];
    }

    // Metered before the clamp, so the peak can exceed 1 when the mix is too loud.
    Accumulate(m_outMeter, m_outBuffer.data(), frames);
    for (std::size_t s = 0; s < samples; ++s) out[s] = std::clamp(m_outBuffer[s], -1.f, 1.f);
}

int Mixer::FirstFrameToPlay(Voice& v, int frames)
{
    if (v.clip->samples() == 0) {
        v.state = State::Stopped;
        return -1;
    }
    if (v.delayFrames <= 0) return 0;
    const std::int64_t wait = std::min<std::int64_t>(v.delayFrames, frames);
    v.delayFrames -= wait;
    // A delay of 700 in blocks of 512 returns -1 and leaves 188, then returns 188, then 0. A delay
    // that fills the block exactly also gives -1, so a returned frame is always inside the block.
    return wait == frames ? -1 : static_cast<int>(wait);
}

void Mixer::MixVoice(Voice& v, float* dst, int frames)
{
    const AudioClip& clip = *v.clip;
    const int length = clip.samples();
    const int start = FirstFrameToPlay(v, frames);
    if (start < 0) return;

    float targetL;
    float targetR;
    TargetGains(v, targetL, targetR);
    if (v.fresh) {
        v.gainL = targetL;
        v.gainR = targetR;
        v.fresh = false;
    }
    // Above 0, because the start lies inside the block; the gain ramp covers only the frames that
    // can sound.
    const float span = static_cast<float>(frames - start);
    const float stepL = (targetL - v.gainL) / span;
    const float stepR = (targetR - v.gainR) / span;
    float gl = v.gainL;
    float gr = v.gainR;

    // Clip frames per output frame: a 44100 clip at pitch 1 on a 48000 output moves 0.91875 each
    // time.
    const double step = static_cast<double>(v.pitch) * clip.frequency() / m_outputRate;
    const double end = static_cast<double>(length);
    const float* data = clip.data();
    const bool stereo = clip.channels() == 2;
    const auto mix = [&](int f, double cursor) {
        const int i0 = static_cast<int>(cursor);
        // The last frame has no successor: a loop blends into frame 0, a one-shot clip holds its
        // own value.
        const int i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
        const float frac = static_cast<float>(cursor - i0);
        float left;
        float right;
        if (stereo) {
            const float* a = data + 2 * i0;
            const float* b = data + 2 * i1;
            left = a[0] + (b[0] - a[0]) * frac;
            right = a[1] + (b[1] - a[1]) * frac;
        } else {
            // Linear interpolation: a cursor of 2.25 takes three quarters of frame 2 and one
            // quarter of frame 3.
            left = right = data[i0] + (data[i1] - data[i0]) * frac;
        }
        gl += stepL;
        gr += stepR;
        dst[2 * f] += left * gl;
        dst[2 * f + 1] += right * gr;
    };
    if (!WalkCursor(v.cursor, step, end, v.loop, start, frames, mix)) v.state = State::Stopped;
    v.gainL = targetL;
    v.gainR = targetR;
}

void Mixer::TargetGains(const Voice& v, float& left, float& right) const
{
    float gain = v.mute ? 0.f : v.volume;
    if (v.spatial.blend > 0.f) {
        const float attenuation = DistanceAttenuation(v.spatial, glm::distance(v.position, m_listener));
        // Blends between flat and attenuated gain: a blend of 0.5 with an attenuation of 0.25
        // gives 0.625.
        gain *= 1.f + v.spatial.blend * (attenuation - 1.f);
    }
    // Panning only lowers the far side: at 0.5 the left gets half and the right stays full, and in
    // the centre both are full.
    left = gain * std::min(1.f, 1.f - v.pan);
    right = gain * std::min(1.f, 1.f + v.pan);
}

void Mixer::Advance(int frames)
{
    Lock lock(m_lock);
    if (frames <= 0) return;
    for (Voice& v : m_voices)
        if (v.alive && v.state == State::Playing && v.clip && v.clip->ready()) AdvanceVoice(v, frames);
    // With no samples to ramp over, gains jump to their targets, so a later Render does not replay
    // an old volume change.
    for (Group& g : m_groups) g.gain = g.targetGain;
}

void Mixer::AdvanceVoice(Voice& v, int frames)
{
    const int length = v.clip->samples();
    const int start = FirstFrameToPlay(v, frames);
    if (start < 0) return;
    // Written straight into the current gains, leaving the voice where a rendered block would have
    // left it.
    TargetGains(v, v.gainL, v.gainR);
    v.fresh = false;
    const double step = static_cast<double>(v.pitch) * v.clip->frequency() / m_outputRate;
    const double end = static_cast<double>(length);
    if (!WalkCursor(v.cursor, step, end, v.loop, start, frames, [](int, double) {})) v.state = State::Stopped;
}

void Mixer::Accumulate(Meter& meter, const float* buffer, int frames)
{
    double sum = 0.0;
    float peak = meter.peak;
    for (int s = 0; s < 2 * frames; ++s) {
        // Summed in double, because a long run of small squares would lose precision in a float.
        // Both channels share one sum, which is why MeanSquare divides by twice the frames.
        sum += static_cast<double>(buffer[s]) * buffer[s];
        peak = std::max(peak, std::fabs(buffer[s]));
    }
    meter.sumSquares += sum;
    meter.frames += frames;
    meter.peak = peak;
}

Meter Mixer::ReadMeter(GroupId group) const
{
    Lock lock(m_lock);
    // An unknown group reads as an empty meter, whose mean square is 0.
    return ValidGroup(group) ? m_groups[static_cast<std::size_t>(group.index)].meter : Meter{};
}

bool Mixer::metering() const
{
    Lock lock(m_lock);
    return m_metering;
}

Meter Mixer::ReadOutputMeter() const
{
    Lock lock(m_lock);
    return m_outMeter;
}

void Mixer::ResetMeters()
{
    Lock lock(m_lock);
    for (Group& g : m_groups) g.meter = Meter{};
    m_outMeter = Meter{};
    m_metering = true;
}

void Mixer::ResetGroupVolumes()
{
    Lock lock(m_lock);
    for (Group& g : m_groups) {
        g.volumeDb = 0.f;
        g.targetGain = 1.f;
        // The current gain is reset along with the target, so the next block starts at 0 dB
        // without a ramp from the old volume.
        g.gain = 1.f;
    }
}

} // namespace engine::audio
