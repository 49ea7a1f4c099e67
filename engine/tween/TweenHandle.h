#pragma once
// TweenHandle: a small value that names a tween or a sequence in the
// manager's pool. It carries the slot's generation, so once the tween is
// killed or completed (and recycled) the handle reads as inactive and every
// call on it is a no-op instead of touching another tween.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine::tween {

class AnimationCurve;

enum class LoopType : std::uint8_t {
    Restart,     // every loop plays from the start value
    Yoyo,        // odd loops play the eased curve backwards in time
    Incremental, // every loop starts where the previous one ended
};

enum class UpdateMode : std::uint8_t {
    GameTime, // advanced by the scaled frame time (stops at time scale 0)
    RealTime, // advanced by the unscaled frame time
};

class TweenHandle {
public:
    constexpr TweenHandle() = default;

    bool IsActive() const;
    // Active, not paused, not completed.
    bool IsPlaying() const;
    // Length of one loop in seconds (a sequence's timeline); 0 when inactive.
    float Duration() const;

    // Settings, meant for the frame the tween is created in. They return the
    // handle for chaining. Timing settings (delay, loops, update mode) are
    // ignored on a tween that belongs to a sequence.
    TweenHandle SetEase(Ease ease) const;
    // The curve is evaluated on normalised time [0, 1]; its value is the
    // fraction of the way from start to end.
    TweenHandle SetEase(const AnimationCurve& curve) const;
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops forever; 0 is treated as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetUpdate(UpdateMode mode) const;
    TweenHandle SetTarget(const void* target) const;
    // Off: a completed tween stays alive (paused at its end) until killed,
    // so it can be restarted.
    TweenHandle SetAutoKill(bool autoKill) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    // With complete, the tween first jumps to its end (running OnComplete).
    void Kill(bool complete = false) const;
    // Jumps to the end (endless loops: the end of the current loop), runs
    // OnComplete, then kills unless auto-kill is off.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start (delay included) and playing.
    void Restart() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    constexpr TweenHandle(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}

    std::uint32_t m_index = UINT32_MAX;
    std::uint32_t m_generation = 0;
};

} // namespace engine::tween
