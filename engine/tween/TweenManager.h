#pragma once
// TweenManager: owns every running tween in a pool of recycled slots and
// advances them twice per frame (game time, then real time). Tweens are
// linked per target, so kill and pause by target touch only that target's
// tweens. Anything may be killed or created from a tween callback: update
// walks indices, a created tween first moves on the next update, and killed
// slots are recycled only once no update or callback is running.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TargetIndex.h"
#include "engine/tween/TweenHandle.h"

namespace engine::tween {

// What a tween does with its values. Values travel as glm::vec4; a
// quaternion as (x, y, z, w), Euler angles and punch offsets in degrees.
enum class Motion : std::uint8_t {
    Lerp,          // start + (end - start) * f
    Slerp,         // shortest arc between two rotations
    RotateBy,      // start rotation times an Euler turn of end * f (whole turns kept)
    Punch,         // start + punch offset
    PunchRotation, // start rotation times an Euler punch offset
    Shake,
    ShakeRotation,
    Sequence,
};

// Creation record filled by the typed front-ends of Tween.h.
struct TweenDef {
    Motion motion = Motion::Lerp;
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f}; // end value, Euler turn, punch vector or shake strength
    float duration = 0.0f;
    bool captureStart = true; // read the start value when the tween starts
    Ease ease = Ease::OutQuad;
    int vibrato = 10;
    float elasticity = 1.0f;
    std::function<glm::vec4()> read;
    std::function<void(const glm::vec4&)> write;
};

class TweenManager {
public:
    static TweenManager& Get();

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The engine's frame calls these once each: game time after the
    // routines, real time after LateUpdate. Not re-entrant.
    void UpdateGameTime(float scaledDt) { Update(UpdateMode::GameTime, scaledDt); }
    void UpdateRealTime(float unscaledDt) { Update(UpdateMode::RealTime, unscaledDt); }

    // Each returns how many tweens (sequences count as one, plus any of
    // their tweens with that target) it affected.
    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;
    // Live tweens and sequences, not counting those inside sequences.
    int ActiveCount() const;
    // Top-level tweens and sequences moving now that end (playing, past their
    // delay, not from a value to the same value). Endless loops (idle pulses,
    // shines) do not count: the frame pacing draws them slowly.
    int endingTweensMoving() const;

    TweenHandle Create(TweenDef&& def);
    Sequence CreateSequence();

private:
    friend class TweenHandle;
    friend class Sequence;

    struct Slot;
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    Slot& At(std::uint32_t index) const;
    Slot* Resolve(TweenHandle h) const; // null when stale
    std::uint32_t Allocate();
    void Release(std::uint32_t index);
    void Compact();
    void CompactIfIdle();
    void Link(std::uint32_t index, const void* target);
    void Unlink(std::uint32_t index);

    void Update(UpdateMode mode, float dt);
    void Advance(std::uint32_t index, float dt);
    void AdvanceTween(std::uint32_t index, float dt);
    void AdvanceSequence(std::uint32_t index, float dt, bool finishAtLoopEnd);
    void PlaySegment(std::uint32_t index, float from, float to);
    void DriveChild(std::uint32_t index, float time);
    void RewindChildren(std::uint32_t index);
    void Begin(Slot& s);
    void Apply(Slot& s);
    void Finish(std::uint32_t index, std::uint32_t epoch);
    bool Still(std::uint32_t index, std::uint32_t epoch) const;
    void Invoke(std::function<void()>& callback);
    void Write(Slot& s, const glm::vec4& value);

    bool KillSlot(std::uint32_t index, bool complete);
    void CompleteSlot(std::uint32_t index);
    void RestartSlot(std::uint32_t index);
    enum class Placement : std::uint8_t { Append, Join, Insert };
    bool CanBuild(const Slot& sequence) const;
    void AddToSequence(TweenHandle sequence, TweenHandle tween, Placement placement, float time);
    void AddCallback(TweenHandle sequence, std::function<void()> callback, Placement placement, float time);
    void AddInterval(TweenHandle sequence, float seconds);
    // Snapshot of a target's tweens into m_scratch; returns where it starts.
    std::size_t CollectTarget(const void* target);

    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_active; // top-level tweens, in creation order
    std::vector<TweenHandle> m_scratch;
    TargetIndex m_targets;
    int m_busy = 0; // callbacks and writes running
    bool m_updating = false;
    bool m_needsCompaction = false;
};

} // namespace engine::tween
