#pragma once
// Sequence: a timeline of tweens and callbacks played as one tween. Build it
// in the frame it is created; a tween placed in it belongs to it from then on
// (its timing and play controls are the sequence's; Kill still stops it
// alone). Sequences do not nest and have no ease of their own; Incremental
// loops replay them like Restart.

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine::tween {

class Sequence : public TweenHandle {
public:
    constexpr Sequence() = default;
    static Sequence Create();

    // At the current end. A tween's delay becomes an offset from that point.
    Sequence Append(TweenHandle tween) const;
    // At the start of the last item placed by Append or Insert.
    Sequence Join(TweenHandle tween) const;
    Sequence Insert(float time, TweenHandle tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float time, std::function<void()> callback) const;

private:
    friend class TweenManager;
    constexpr explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
};

} // namespace engine::tween
