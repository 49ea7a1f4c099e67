/*
 * Keeps tweens and sequences in a pool of reusable slots, advances them, writes their values
 * through setters and fires their callbacks. Update walks m_active and sends playing top-level
 * slots through Advance to AdvanceTween or AdvanceSequence, and Apply turns a slot's time into a
 * value. Setters and callbacks may re-enter the manager, so KillSlot marks a slot dead and leaves
 * its release to Compact, which CompactIfIdle holds back while m_updating is set or m_busy is
 * above zero. A method that carries on after user code asks Still whether the tween was killed,
 * completed or restarted meanwhile.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/quaternion_exponential.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ContextState.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSlot.h"

namespace engine::tween {
namespace {

// glm's constructor takes w first, while the vec4 storage keeps it last.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 AsVec(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

glm::quat EulerTurn(const glm::vec4& degrees) { return glm::quat(glm::radians(glm::vec3(degrees))); }

// Loops one update may add to a tween's counter, far from int64 overflow.
constexpr double kMaxLoopStep = 1e15;

} // namespace

// Prepares a slot for its next tween. The generation is left alone on purpose: setting it back
// could make a handle to an earlier tween in this slot match again.
void TweenManager::Slot::Reset()
{
    epoch = 0;
    state = SlotState::Active;
    motion = Motion::Lerp;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    mode = UpdateMode::GameTime;
    playing = true;
    touched = false;
    started = false;
    completed = false;
    autoKill = true;
    useCurve = false;
    captureStart = true;
    inclusiveStart = true;
    parent = kNone;
    loops = 1;
    loop = 0;
    duration = 0.0f;
    delay = 0.0f;
    delayLeft = 0.0f;
    local = 0.0f;
    childTime = -1.0f;
    start = glm::vec4(0.0f);
    end = glm::vec4(0.0f);
    swing = SwingShape{};
    target = nullptr;
    targetPrev = kNone;
    targetNext = kNone;
    lastItemStart = 0.0f;
}

TweenManager& TweenManager::Get()
{
    return ContextState::State<TweenManager>();
}

TweenManager::TweenManager() = default;
// A context that ends kills what it still runs, as a reset would.
TweenManager::~TweenManager() { KillAll(); }

// Splits the index into a chunk number and a position inside the chunk, which needs kChunkSize to
// be two to the power kChunkBits. Chunks are separate arrays, so a Slot reference stays valid when
// a callback creates tweens and the pool grows.
TweenManager::Slot& TweenManager::At(std::uint32_t index) const
{
    ENGINE_DEBUG_ASSERT(index < m_chunks.size() * kChunkSize, "Tween: slot index out of the pool");
    return m_chunks[index >> kChunkBits][index & (kChunkSize - 1)];
}

// Null for a default handle, whose index is past the pool, and for one whose tween was killed,
// since KillSlot raises the generation.
TweenManager::Slot* TweenManager::Resolve(TweenHandle h) const
{
    if (h.m_index >= m_chunks.size() * kChunkSize) return nullptr;
    Slot& s = At(h.m_index);
    return s.state == SlotState::Active && s.generation == h.m_generation ? &s : nullptr;
}

std::uint32_t TweenManager::Allocate()
{
    if (m_free.empty()) {
        const auto base = static_cast<std::uint32_t>(m_chunks.size() * kChunkSize);
        m_chunks.push_back(std::make_unique<Slot[]>(kChunkSize));
        const std::size_t capacity = m_chunks.size() * kChunkSize;
        // Room for one entry per slot, so that pushes during play need not allocate until another
        // chunk is added.
        m_free.reserve(capacity);
        m_active.reserve(capacity);
        // Pushed from high to low, so the lowest index of the new chunk is handed out first.
        for (std::uint32_t i = kChunkSize; i-- > 0;) m_free.push_back(base + i);
    }
    const std::uint32_t index = m_free.back();
    m_free.pop_back();
    ENGINE_DEBUG_ASSERT(At(index).state == SlotState::Free, "Tween: a slot on the free list is in use");
    At(index).Reset();
    m_active.push_back(index);
    return index;
}

// Frees a dead slot and, through its entries, the children of a sequence. KillSlot must have run
// first, because it unlinks the slot from its target.
void TweenManager::Release(std::uint32_t index)
{
    Slot& s = At(index);
    ENGINE_DEBUG_ASSERT(s.state != SlotState::Free, "Tween: a slot is released twice");
    ENGINE_DEBUG_ASSERT(s.target == nullptr, "Tween: a slot is released while still linked to its target");
    for (const SequenceEntry& e : s.entries)
        if (e.child != kNone) Release(e.child);
    s.entries.clear();
    s.callbacks.clear();
    s.curve.Clear();
    s.write = nullptr;
    s.read = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.onKill = nullptr;
    // Marked free and listed only after the closures are gone: a closure's destructor that creates
    // a tween cannot be given this half-cleared slot.
    s.state = SlotState::Free;
    m_free.push_back(index);
}

void TweenManager::Compact()
{
    // Closures destroyed here may call back into the manager.
    ++m_busy;
    // Cleared before the pass, so a kill made by a closure's destructor can request another one.
    m_needsCompaction = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const std::uint32_t index = m_active[i];
        Slot& s = At(index);
        // Children leave the list here; from then on their sequence advances, kills and releases
        // them.
        if (s.parent != kNone || s.state == SlotState::Free) continue;
        if (s.state == SlotState::Dead) {
            Release(index);
            continue;
        }
        m_active[kept++] = index;
    }
    m_active.resize(kept);
    --m_busy;
}

void TweenManager::CompactIfIdle()
{
    if (m_needsCompaction && !m_updating && m_busy == 0) Compact();
}

// Puts the slot at the head of its target's list, which keeps the list newest first.
void TweenManager::Link(std::uint32_t index, const void* target)
{
    if (target == nullptr) return;
    Slot& s = At(index);
    ENGINE_DEBUG_ASSERT(s.target == nullptr, "Tween: a slot is linked to two targets");
    const std::uint32_t head = m_targets.Find(target);
    s.target = target;
    s.targetPrev = kNone;
    s.targetNext = head;
    if (head != kNone) At(head).targetPrev = index;
    m_targets.Set(target, index);
}

// Removing the head moves the map entry to the next slot; removing the last slot erases the key,
// which is what makes IsTweening turn false.
void TweenManager::Unlink(std::uint32_t index)
{
    Slot& s = At(index);
    if (s.target == nullptr) return;
    if (s.targetNext != kNone) At(s.targetNext).targetPrev = s.targetPrev;
    if (s.targetPrev != kNone) At(s.targetPrev).targetNext = s.targetNext;
    else if (s.targetNext != kNone) m_targets.Set(s.target, s.targetNext);
    else m_targets.Erase(s.target);
    s.target = nullptr;
    s.targetPrev = kNone;
    s.targetNext = kNone;
}

TweenHandle TweenManager::Create(TweenDef&& def)
{
    ENGINE_FAIL_IF_V(!def.write, {}, "Tween: a tween needs a setter");
    const std::uint32_t index = Allocate();
    Slot& s = At(index);
    s.motion = def.motion;
    s.start = def.start;
    s.end = def.end;
    // Negative, NaN and infinite durations become 0, and such a tween finishes on its first
    // advance.
    s.duration = def.duration > 0.0f && std::isfinite(def.duration) ? def.duration : 0.0f;
    s.ease = def.ease;
    // Without a getter there is nothing to capture, so def.start stands.
    s.captureStart = def.captureStart && static_cast<bool>(def.read);
    s.read = std::move(def.read);
    s.write = std::move(def.write);
    const bool shake = def.motion == Motion::Shake || def.motion == Motion::ShakeRotation;
    if (shake || def.motion == Motion::Punch || def.motion == Motion::PunchRotation) {
        // For swings, end carries the punch vector or shake strength, not a destination. Vibrato
        // 10 over 0.5 s gives 5 swings.
        s.swing.amount = def.end;
        s.swing.count = SwingCount(def.vibrato, s.duration);
        s.swing.elasticity = std::clamp(def.elasticity, 0.0f, 1.0f);
        s.swing.shake = shake;
        // Drawn once per tween: SwingOffset recomputes its targets on every call and needs the
        // same seed to find the same directions.
        if (shake) s.swing.seed = (static_cast<std::uint64_t>(Random::NextUInt()) << 32) | Random::NextUInt();
    }
    return TweenHandle(index, s.generation);
}

Sequence TweenManager::CreateSequence()
{
    const std::uint32_t index = Allocate();
    Slot& s = At(index);
    s.motion = Motion::Sequence;
    s.captureStart = false;
    // A sequence has no start value of its own to read.
    s.started = true;
    return Sequence(TweenHandle(index, s.generation));
}

void TweenManager::Update(UpdateMode mode, float dt)
{
    ENGINE_ASSERT(!m_updating && m_busy == 0, "tween update called from inside a tween update or callback");
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    // Holds off compaction, which would shift entries of m_active under the loop below.
    m_updating = true;
    // Tweens created during this pass are appended and wait for the next one.
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_active[i];
        const Slot& s = At(index);
        if (s.state == SlotState::Active && s.playing && s.mode == mode && s.parent == kNone) Advance(index, dt);
    }
    m_updating = false;
    CompactIfIdle();
}

void TweenManager::Advance(std::uint32_t index, float dt)
{
    Slot& s = At(index);
    // The first pass goes through even with dt 0, so a new tween without delay shows its start
    // value while time stands still. Later passes with dt 0 do nothing.
    if (s.touched && dt <= 0.0f) return;
    s.touched = true;
    if (s.delayLeft > 0.0f) {
        if (dt < s.delayLeft) {
            s.delayLeft -= dt;
            return;
        }
        // Time left over from the delay goes to the tween: with 0.05 s of delay left and a dt of
        // 0.1, it advances by 0.05.
        dt -= s.delayLeft;
        s.delayLeft = 0.0f;
    }
    if (s.motion == Motion::Sequence) AdvanceSequence(index, dt, false);
    else AdvanceTween(index, dt);
}

void TweenManager::Begin(Slot& s)
{
    s.started = true;
    if (!s.captureStart) return;
    ++m_busy;
    s.start = s.read();
    --m_busy;
}

// m_busy keeps the slot from being released if the setter kills its own tween, which would destroy
// the closure while it runs.
void TweenManager::Write(Slot& s, const glm::vec4& value)
{
    ++m_busy;
    s.write(value);
    --m_busy;
}

void TweenManager::Invoke(std::function<void()>& callback)
{
    // Also the case when a callback triggers itself: its member is empty while it runs, so an
    // onUpdate that calls Complete is not entered a second time.
    if (!callback) return;
    // Run a moved-out copy so the callback may replace itself or kill its tween.
    std::function<void()> running;
    running.swap(callback);
    ++m_busy;
    running();
    --m_busy;
    // Put back only if the callback did not install a replacement.
    if (!callback) callback.swap(running);
}

// The epoch rises on kill, complete and restart. A caller that saved it before running user code
// must stop when it differs, as the tween has already been taken elsewhere.
bool TweenManager::Still(std::uint32_t index, std::uint32_t epoch) const
{
    const Slot& s = At(index);
    return s.state == SlotState::Active && s.epoch == epoch;
}

// Computes the value for the slot's current loop and local time and hands it to the setter. Zero
// duration counts as the end, which also avoids a division by zero.
void TweenManager::Apply(Slot& s)
{
    float t = s.duration > 0.0f ? s.local / s.duration : 1.0f;
    // Time is mirrored before easing, so a Yoyo tween with 2 loops ends at t = 0, on its start
    // value.
    if (s.loopType == LoopType::Yoyo && (s.loop & 1) != 0) t = 1.0f - t;
    // Whole loops already travelled. From 0 to 10 with linear ease, halfway through loop 2, gives
    // 10 * (0.5 + 2) = 25.
    const float k = s.loopType == LoopType::Incremental ? static_cast<float>(s.loop) : 0.0f;
    const AnimationCurve* curve = s.useCurve ? &s.curve : nullptr;
    const auto eased = [&] { return curve ? curve->Evaluate(t) : Evaluate(s.ease, t); };

    glm::vec4 value;
    switch (s.motion) {
    case Motion::Lerp:
        value = s.start + (s.end - s.start) * (eased() + k);
        break;
    case Motion::Slerp: {
        glm::quat q = glm::slerp(AsQuat(s.start), AsQuat(s.end), eased());
        if (k != 0.0f) {
            // The turn made by one loop, applied k times on top of the eased one. Negating a step
            // with negative w keeps the same rotation but makes pow follow the short arc, as slerp
            // does.
            glm::quat step = AsQuat(s.end) * glm::conjugate(AsQuat(s.start));
            if (step.w < 0.0f) step = -step;
            q = glm::pow(step, k) * q;
        }
        value = AsVec(glm::normalize(q));
        break;
    }
    case Motion::RotateBy:
        // Scales the angles before building the quaternion, so whole turns survive: 720 degrees at
        // an eased 0.25 is a 180 degree turn. Multiplying on the right turns about the object's
        // own axes.
        value = AsVec(AsQuat(s.start) * EulerTurn(s.end * (eased() + k)));
        break;
    case Motion::Punch:
    case Motion::Shake:
        value = s.start + SwingOffset(s.swing, t, s.ease, curve);
        break;
    case Motion::PunchRotation:
    case Motion::ShakeRotation:
        value = AsVec(AsQuat(s.start) * EulerTurn(SwingOffset(s.swing, t, s.ease, curve)));
        break;
    case Motion::Sequence:
        return;
    }
    Write(s, value);
}

void TweenManager::AdvanceTween(std::uint32_t index, float dt)
{
    Slot& s = At(index);
    const std::uint32_t epoch = s.epoch;
    if (!s.started) {
        Begin(s);
        if (!Still(index, epoch)) return;
    }
    // Zero duration ends at once, even with endless loops.
    bool finished = s.duration <= 0.0f;
    if (!finished) {
        s.local += dt;
        if (s.local >= s.duration) {
            // A long frame can cross several loops. With duration 1, loop 1 and local 2.5, wraps
            // is 2: a tween of 3 loops is finished, one of 4 goes on in loop 3 at 0.5.
            const double wraps = std::floor(static_cast<double>(s.local) / s.duration);
            if (s.loops >= 0 && wraps >= static_cast<double>(s.loops - s.loop)) {
                finished = true;
            } else {
                s.loop += static_cast<std::int64_t>(std::min(wraps, kMaxLoopStep));
                s.local = static_cast<float>(std::fmod(static_cast<double>(s.local), s.duration));
            }
        }
    }
    if (finished) {
        // Pinned to the end of the last loop, so the final write does not overshoot.
        s.loop = std::max(s.loops, 1) - 1;
        s.local = s.duration;
    }
    Apply(s);
    if (!Still(index, epoch)) return;
    Invoke(s.onUpdate);
    if (!Still(index, epoch)) return;
    if (finished) Finish(index, epoch);
}

void TweenManager::Finish(std::uint32_t index, std::uint32_t epoch)
{
    Slot& s = At(index);
    // Set before onComplete, so a callback may restart the tween; the changed epoch then spares it
    // from auto-kill.
    s.completed = true;
    s.playing = false;
    Invoke(s.onComplete);
    if (Still(index, epoch) && s.autoKill) KillSlot(index, false);
}

bool TweenManager::KillSlot(std::uint32_t index, bool complete)
{
    Slot& s = At(index);
    if (s.state != SlotState::Active) return false;
    if (complete) {
        CompleteSlot(index);
        // Does nothing if auto-kill already ended the tween; needed when auto-kill is off or a
        // callback restarted it.
        KillSlot(index, false);
        return true;
    }
    // State and generation change before any callback runs, so onKill sees an inactive handle and
    // a repeated kill returns false.
    s.state = SlotState::Dead;
    ++s.generation;
    ++s.epoch;
    s.playing = false;
    Unlink(index);
    // A child needs no pass of its own, as it is released with its sequence.
    if (s.parent == kNone) m_needsCompaction = true;
    for (std::size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].child != kNone) KillSlot(s.entries[i].child, false);
    Invoke(s.onKill);
    return true;
}

void TweenManager::CompleteSlot(std::uint32_t index)
{
    Slot& s = At(index);
    if (s.state != SlotState::Active) return;
    // Makes an advance that is already running for this tween stop, for instance when its onUpdate
    // calls Complete, so it does not finish twice.
    const std::uint32_t epoch = ++s.epoch;
    s.touched = true;
    s.delayLeft = 0.0f;
    if (s.parent != kNone) {
        // The time at which the child's last loop ends: 0.5 s with 3 loops gives 1.5. Endless
        // loops count as one.
        DriveChild(index, s.duration * static_cast<float>(std::max(s.loops, 1)));
        return;
    }
    // A tween kept alive after its end does not run onComplete again.
    if (s.completed) return;
    if (s.motion == Motion::Sequence) {
        AdvanceSequence(index, 0.0f, true);
        return;
    }
    if (!s.started) {
        Begin(s);
        if (!Still(index, epoch)) return;
    }
    // Endless tweens stay in their current loop and jump to its end.
    if (s.loops >= 0) s.loop = std::max(s.loops, 1) - 1;
    s.local = s.duration;
    Apply(s);
    if (!Still(index, epoch)) return;
    Invoke(s.onUpdate);
    if (Still(index, epoch)) Finish(index, epoch);
}

// Replays from the start value captured earlier; the getter is not called again. A started tween
// shows that value at once, even while its delay runs. One not yet started has no captured value
// to write.
void TweenManager::RestartSlot(std::uint32_t index)
{
    Slot& s = At(index);
    ++s.epoch;
    s.delayLeft = s.delay;
    s.loop = 0;
    s.local = 0.0f;
    s.completed = false;
    s.playing = true;
    s.inclusiveStart = true;
    if (s.motion == Motion::Sequence) RewindChildren(index);
    else if (s.started) Apply(s);
}

int TweenManager::KillAll(bool complete)
{
    int count = 0;
    // Also reaches tweens created by kill callbacks: nothing survives a reset.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        const std::uint32_t index = m_active[i];
        const Slot& s = At(index);
        // Children are skipped because killing their sequence kills them.
        if (s.state == SlotState::Active && s.parent == kNone && KillSlot(index, complete)) ++count;
    }
    CompactIfIdle();
    return count;
}

// Takes a snapshot as handles, because kill callbacks may relink or empty the list being walked.
// Returns where this snapshot begins, so nested Kill calls can stack theirs on top in m_scratch.
std::size_t TweenManager::CollectTarget(const void* target)
{
    const std::size_t base = m_scratch.size();
    for (std::uint32_t i = m_targets.Find(target); i != kNone; i = At(i).targetNext)
        m_scratch.push_back(TweenHandle(i, At(i).generation));
    return base;
}

int TweenManager::Kill(const void* target, bool complete)
{
    if (target == nullptr) return 0;
    const std::size_t base = CollectTarget(target);
    const std::size_t end = m_scratch.size();
    int count = 0;
    // Lists are newest first; kill oldest first.
    for (std::size_t i = end; i-- > base;) {
        // Copied, as a nested Kill may reallocate m_scratch. Resolve then skips tweens that an
        // earlier callback already killed.
        const TweenHandle h = m_scratch[i];
        if (Resolve(h) && KillSlot(h.m_index, complete)) ++count;
    }
    m_scratch.resize(base);
    CompactIfIdle();
    return count;
}

// Walks the list directly, since no user code runs here to change it. Children follow their
// sequence and are neither paused nor counted.
int TweenManager::Pause(const void* target)
{
    int count = 0;
    for (std::uint32_t i = m_targets.Find(target); i != kNone; i = At(i).targetNext) {
        Slot& s = At(i);
        if (s.parent != kNone) continue;
        s.playing = false;
        ++count;
    }
    return count;
}

int TweenManager::Play(const void* target)
{
    int count = 0;
    for (std::uint32_t i = m_targets.Find(target); i != kNone; i = At(i).targetNext) {
        Slot& s = At(i);
        if (s.parent != kNone) continue;
        // A completed tween stays stopped, though it is counted; it takes a restart to move again.
        s.playing = !s.completed;
        ++count;
    }
    return count;
}

// Pausing, or completing with auto-kill off, leaves the link in place, so such tweens count too.
bool TweenManager::IsTweening(const void* target) const { return m_targets.Find(target) != kNone; }

// A sequence counts as one, and dead slots still waiting for Compact are left out.
int TweenManager::ActiveCount() const
{
    int count = 0;
    for (const std::uint32_t index : m_active) {
        const Slot& s = At(index);
        if (s.state == SlotState::Active && s.parent == kNone) ++count;
    }
    return count;
}

// Counts playing top-level tweens that are past their delay and will end by themselves; endless
// loops are left out.
int TweenManager::endingTweensMoving() const
{
    int moving = 0;
    for (const std::uint32_t index : m_active) {
        const Slot& s = At(index);
        if (s.state != SlotState::Active || s.parent != kNone || !s.playing || s.delayLeft > 0.0f) continue;
        // Showing what already shows (a fade to the alpha it has) moves nothing.
        const bool still = (s.motion == Motion::Lerp || s.motion == Motion::Slerp) && s.started && s.start == s.end;
        if (!still && s.loops >= 0) ++moving;
    }
    return moving;
}

} // namespace engine::tween
