/*
 * Turns a handle into operations on the slot it names: a call first asks TweenManager to resolve
 * the index and generation, and does nothing or returns a default when that fails. Setters write
 * into the slot and hand back the same handle, so a chain carries on even when the tween is gone.
 * Kill, Complete and Restart go through the manager's slot functions, because they can run
 * callbacks or write values.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/tween/TweenSlot.h"

namespace engine::tween {

bool TweenHandle::IsActive() const { return TweenManager::Get().Resolve(*this) != nullptr; }

bool TweenHandle::IsPlaying() const
{
    const auto* s = TweenManager::Get().Resolve(*this);
    // A tween still waiting out its delay counts as playing, because the delay does not clear the
    // flag.
    return s != nullptr && s->playing && !s->completed;
}

float TweenHandle::Duration() const
{
    const auto* s = TweenManager::Get().Resolve(*this);
    return s != nullptr ? s->duration : 0.0f;
}

TweenHandle TweenHandle::SetEase(Ease ease) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) {
        s->ease = ease;
        // The last SetEase call wins; a curve set earlier stays stored but is ignored.
        s->useCurve = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) {
        s->curve = curve;
        s->useCurve = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const
{
    auto* s = TweenManager::Get().Resolve(*this);
    if (s == nullptr || s->parent != TweenManager::kNone) return *this;
    // NaN fails the comparison and infinity fails isfinite, so both give no delay.
    s->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    // Once an update has reached the tween, its countdown is left alone and the new delay applies
    // from the next restart.
    if (!s->touched) s->delayLeft = s->delay;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const
{
    auto* s = TweenManager::Get().Resolve(*this);
    if (s == nullptr || s->parent != TweenManager::kNone) return *this;
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdateMode mode) const
{
    auto* s = TweenManager::Get().Resolve(*this);
    if (s != nullptr && s->parent == TweenManager::kNone) s->mode = mode;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* target) const
{
    TweenManager& m = TweenManager::Get();
    if (m.Resolve(*this) != nullptr) {
        // Unlink must come first, since Link expects a slot without a target. A null target leaves
        // the slot unlinked.
        m.Unlink(m_index);
        m.Link(m_index, target);
    }
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) s->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) s->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const
{
    if (auto* s = TweenManager::Get().Resolve(*this)) s->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const
{
    TweenManager& m = TweenManager::Get();
    if (m.Resolve(*this) == nullptr) return;
    m.KillSlot(m_index, complete);
    // Recycles the slot at once when idle; inside an update or callback it does nothing and
    // recycling comes later.
    m.CompactIfIdle();
}

void TweenHandle::Complete() const
{
    TweenManager& m = TweenManager::Get();
    const auto* s = m.Resolve(*this);
    if (s == nullptr || s->parent != TweenManager::kNone) return;
    m.CompleteSlot(m_index);
    m.CompactIfIdle();
}

void TweenHandle::Pause() const
{
    auto* s = TweenManager::Get().Resolve(*this);
    if (s != nullptr && s->parent == TweenManager::kNone) s->playing = false;
}

void TweenHandle::Play() const
{
    auto* s = TweenManager::Get().Resolve(*this);
    // A completed tween stays stopped; it takes Restart to run it again.
    if (s != nullptr && s->parent == TweenManager::kNone) s->playing = !s->completed;
}

void TweenHandle::Restart() const
{
    TweenManager& m = TweenManager::Get();
    const auto* s = m.Resolve(*this);
    if (s != nullptr && s->parent == TweenManager::kNone) m.RestartSlot(m_index);
}

} // namespace engine::tween
