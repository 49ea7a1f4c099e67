/*
 * Passes each building step to the TweenManager singleton, which holds the timeline itself. A
 * Sequence is only a handle, so the builders can be const and return a copy that names the same
 * timeline, which lets calls be chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine::tween {

Sequence Sequence::Create() { return TweenManager::Get().CreateSequence(); }

Sequence Sequence::Append(TweenHandle tween) const
{
    TweenManager::Get().AddToSequence(*this, tween, TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const
{
    // The time argument goes unread for Join: the start comes from the last tween placed by Append
    // or Insert.
    TweenManager::Get().AddToSequence(*this, tween, TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence Sequence::Insert(float time, TweenHandle tween) const
{
    TweenManager::Get().AddToSequence(*this, tween, TweenManager::Placement::Insert, time);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const
{
    TweenManager::Get().AddInterval(*this, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const
{
    TweenManager::Get().AddCallback(*this, std::move(callback), TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const
{
    TweenManager::Get().AddCallback(*this, std::move(callback), TweenManager::Placement::Insert, time);
    return *this;
}

} // namespace engine::tween
