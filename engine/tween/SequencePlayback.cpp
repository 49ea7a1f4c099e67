// The sequence half of TweenManager: building timelines and playing them.

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine::tween {
namespace {

// An endless sequence that falls this many loops behind (a huge frame time)
// skips whole loops, keeping the yoyo parity, instead of replaying each.
constexpr double kCatchUpLoops = 1000.0;
// One skip stays far from int64 overflow.
constexpr double kMaxSkipLoops = 1e15;

} // namespace

// Moves the sequence on by dt, one loop at a time. With duration 2, local 1.5 and dt 1, it plays
// 1.5 to 2, then starts the next loop and plays 0 to 0.5. With toEnd it plays the remaining loops
// of a finite sequence to their end, but just the current loop of an endless one. Callbacks may
// kill the sequence, so the epoch is checked after them before the slot is used again.
void TweenManager::AdvanceSequence(std::uint32_t index, float dt, bool toEnd)
{
    Slot& s = At(index);
    const std::uint32_t epoch = s.epoch;
    double target = static_cast<double>(s.local) + dt;
    for (;;) {
        const float to = toEnd ? s.duration : static_cast<float>(std::min<double>(target, s.duration));
        PlaySegment(index, s.local, to);
        if (!Still(index, epoch)) return;
        s.local = to;
        if (to < s.duration) break;
        // A zero-length sequence must count as finished whatever its loop count, since to <
        // s.duration cannot hold for it and the for loop would not end.
        const bool last = s.duration <= 0.0f || (s.loops >= 0 && s.loop + 1 >= s.loops) || (toEnd && s.loops < 0);
        if (last) {
            Invoke(s.onUpdate);
            if (Still(index, epoch)) Finish(index, epoch);
            return;
        }
        target -= s.duration;
        ++s.loop;
        s.local = 0.0f;
        if (s.loops < 0 && target > kCatchUpLoops * s.duration) {
            // Skips an even number of loops and leaves one to three durations to play. With
            // duration 1 and target 1500.5, skip is 2 * floor(1499.5 / 2) = 1498 and target
            // becomes 2.5.
            const double skip = std::min(2.0 * std::floor((target - s.duration) / (2.0 * s.duration)), kMaxSkipLoops);
            s.loop += static_cast<std::int64_t>(skip);
            target = std::clamp(target - skip * s.duration, 0.0, 3.0 * s.duration);
        }
        // A yoyo keeps its tweens where they are, as the next loop runs back from there, and
        // leaves inclusiveStart off so that a callback at the turning point does not fire twice.
        // Other loop types start over, so callbacks at time 0 must fire again.
        if (s.loopType != LoopType::Yoyo) {
            RewindChildren(index);
            if (!Still(index, epoch)) return;
            s.inclusiveStart = true;
        }
    }
    Invoke(s.onUpdate);
}

// Plays the timeline of the current loop from time a to b (a <= b in loop
// time). Forward loops fire callbacks in (a, b], plus a itself at a loop's
// very start; a yoyo's backward loops fire them in [D - b, D - a). The span
// is cut at each callback so that tweens reach its time before it runs, and
// items placed at the same time run in the order they were added.
void TweenManager::PlaySegment(std::uint32_t index, float a, float b)
{
    Slot& s = At(index);
    const std::uint32_t epoch = s.epoch;
    const std::vector<SequenceEntry>& entries = s.entries; // frozen once the sequence has started
    bool inclusive = s.inclusiveStart;
    s.inclusiveStart = false;
    if (s.loopType != LoopType::Yoyo || (s.loop & 1) == 0) {
        for (float from = a;; inclusive = false) {
            float stop = b;
            bool hit = false;
            for (const SequenceEntry& e : entries) {
                if (e.start > b) break;
                if (e.child == kNone && (e.start > from || (inclusive && e.start == from))) {
                    stop = e.start;
                    hit = true;
                    break;
                }
            }
            // Brings the tweens to stop. Entries starting exactly at a callback's time are left to
            // the next pass, which runs them in stored order. For a span 0 to 1 with a callback at
            // 0.4, tweens go to 0.4, the callback runs, then the tweens go on to 1.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const SequenceEntry e = entries[i];
                if (e.start > stop || (hit && e.start == stop)) break;
                if (e.child != kNone && e.end >= from) DriveChild(e.child, std::min(stop, e.end) - e.start);
                if (!Still(index, epoch)) return;
            }
            if (!hit) return;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const SequenceEntry e = entries[i];
                if (e.start > stop) break;
                if (e.start < stop) continue;
                if (e.child == kNone) Invoke(s.callbacks[e.callback]);
                else DriveChild(e.child, 0.0f);
                if (!Still(index, epoch)) return;
            }
            from = stop;
        }
    }
    // Backward loops mirror the time: with duration 2, a = 0.5 and b = 1.25, the span runs from
    // position 1.5 down to 0.75.
    const float lo = s.duration - b;
    for (float hi = s.duration - a;;) {
        float stop = lo;
        bool hit = false;
        for (std::size_t i = entries.size(); i-- > 0;) {
            const SequenceEntry& e = entries[i];
            if (e.start < lo) break;
            if (e.child == kNone && e.start < hi) {
                stop = e.start;
                hit = true;
                break;
            }
        }
        for (std::size_t i = entries.size(); i-- > 0;) {
            const SequenceEntry e = entries[i];
            if (e.child != kNone && e.start <= hi && e.end >= stop) DriveChild(e.child, std::max(stop, e.start) - e.start);
            if (!Still(index, epoch)) return;
        }
        if (!hit) return;
        for (std::size_t i = entries.size(); i-- > 0;) {
            const SequenceEntry e = entries[i];
            if (e.child == kNone && e.start == stop) Invoke(s.callbacks[e.callback]);
            if (!Still(index, epoch)) return;
        }
        hi = stop;
    }
}

// Puts a child at a time measured from its entry's start, beginning it on the first visit. With
// duration 0.5 and 3 loops, time 1.2 gives loop 2 and local 0.2. A repeated time returns early, so
// a tween that is already in place fires no second onUpdate.
void TweenManager::DriveChild(std::uint32_t index, float time)
{
    Slot& c = At(index);
    if (c.state != SlotState::Active || (c.started && time == c.childTime)) return;
    const std::uint32_t epoch = c.epoch;
    if (!c.started) {
        Begin(c);
        if (!Still(index, epoch)) return;
    }
    const int loops = std::max(c.loops, 1);
    const float total = c.duration * static_cast<float>(loops);
    // True just when this step crosses the end from below, so onComplete runs once per forward
    // pass and again if a later loop replays the child.
    const bool reachesEnd = time >= total && c.childTime < total;
    c.childTime = time;
    if (c.duration <= 0.0f || time >= total) {
        c.loop = loops - 1;
        c.local = c.duration;
    } else {
        c.loop = std::min<std::int64_t>(static_cast<std::int64_t>(time / c.duration), loops - 1);
        c.local = std::max(0.0f, time - static_cast<float>(c.loop) * c.duration);
    }
    Apply(c);
    if (!Still(index, epoch)) return;
    Invoke(c.onUpdate);
    if (reachesEnd && Still(index, epoch)) Invoke(c.onComplete);
}

// A restarting loop puts its tweens back to their start values, latest
// first, so the earliest tween of a shared property has the last word.
void TweenManager::RewindChildren(std::uint32_t index)
{
    Slot& s = At(index);
    const std::uint32_t epoch = s.epoch;
    for (std::size_t i = s.entries.size(); i-- > 0;) {
        const std::uint32_t child = s.entries[i].child;
        if (child == kNone) continue;
        Slot& c = At(child);
        // Children that have not begun, or already sit at time 0, have nothing to restore.
        if (c.state != SlotState::Active || !c.started || c.childTime == 0.0f) continue;
        c.childTime = 0.0f;
        c.loop = 0;
        c.local = 0.0f;
        Apply(c);
        if (!Still(index, epoch)) return;
    }
}

// Keeps entries frozen after the start: PlaySegment holds a reference to the vector and indexes it
// while callbacks run.
bool TweenManager::CanBuild(const Slot& sequence) const
{
    ENGINE_FAIL_IF_V(sequence.motion != Motion::Sequence, false, "Sequence: the handle is not a sequence");
    ENGINE_FAIL_IF_V(sequence.touched, false, "Sequence: a sequence cannot change once it has started");
    return true;
}

void TweenManager::AddToSequence(TweenHandle sequence, TweenHandle tween, Placement placement, float time)
{
    Slot* s = Resolve(sequence);
    if (s == nullptr || !CanBuild(*s)) return;
    Slot* c = Resolve(tween);
    ENGINE_FAIL_IF(c == nullptr, "Sequence: the tween to add is not alive");
    ENGINE_FAIL_IF(c->motion == Motion::Sequence, "Sequence: sequences cannot be nested");
    ENGINE_FAIL_IF(c->parent != kNone || c->touched, "Sequence: the tween already plays on its own or in a sequence");
    if (c->loops < 0) {
        Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
        c->loops = 1;
    }
    float at = s->lastItemStart;
    if (placement == Placement::Append) at = s->duration;
    if (placement == Placement::Insert) at = time > 0.0f && std::isfinite(time) ? time : 0.0f;
    // The tween's own delay is left out here: a tween appended at 1 with delay 0.5 starts at 1.5,
    // yet one joined to it starts at 1.
    if (placement != Placement::Join) s->lastItemStart = at;

    SequenceEntry entry;
    entry.start = at + c->delay;
    entry.end = entry.start + c->duration * static_cast<float>(c->loops);
    entry.child = tween.m_index;
    c->delay = 0.0f;
    c->delayLeft = 0.0f;
    c->parent = sequence.m_index;
    s->duration = std::max(s->duration, entry.end);
    // upper_bound places the entry after those with an equal start, keeping the order of adding.
    // PlaySegment relies on the sort to stop its scans early.
    const auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), entry.start,
                                      [](float t, const SequenceEntry& e) { return t < e.start; });
    s->entries.insert(pos, entry);
    m_needsCompaction = true;
}

void TweenManager::AddCallback(TweenHandle sequence, std::function<void()> callback, Placement placement, float time)
{
    Slot* s = Resolve(sequence);
    if (s == nullptr || !CanBuild(*s)) return;
    SequenceEntry entry;
    // A negative, infinite or NaN insert time falls back to 0. lastItemStart is not moved, so a
    // later Join still lines up with the last tween.
    entry.start = placement == Placement::Insert ? (time > 0.0f && std::isfinite(time) ? time : 0.0f) : s->duration;
    entry.end = entry.start;
    entry.callback = static_cast<std::uint32_t>(s->callbacks.size());
    s->callbacks.push_back(std::move(callback));
    s->duration = std::max(s->duration, entry.start);
    const auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), entry.start,
                                      [](float t, const SequenceEntry& e) { return t < e.start; });
    s->entries.insert(pos, entry);
}

void TweenManager::AddInterval(TweenHandle sequence, float seconds)
{
    Slot* s = Resolve(sequence);
    if (s == nullptr || !CanBuild(*s)) return;
    // Only the length grows, so a trailing interval still holds back the next loop or the finish.
    if (seconds > 0.0f && std::isfinite(seconds)) s->duration += seconds;
}

} // namespace engine::tween
