#pragma once
// Tween: the engine's tweening library.
//
// A tween animates a value (float, glm::vec2/vec3/vec4 such as RGBA colours,
// glm::quat rotations, Euler angles as vec3) from its current value to an end
// through a getter/setter pair, over a duration, with a delay, a Penner ease
// or an AnimationCurve, loops (Restart, Yoyo, Incremental) and OnUpdate /
// OnComplete / OnKill callbacks. Punch and Shake swing a value about its
// start and settle back on it. Sequences place tweens and callbacks on one
// timeline. NodeTweens.h has the node shorthands (move, scale, rotate,
// punch, shake), each with the node as its target.
//
// Key decisions:
// - All tweens live in TweenManager's pool and are named by generation
//   handles: a killed or finished tween's handle reads inactive instead of
//   reaching a recycled slot. Steady play allocates nothing; setters that
//   capture no more than two pointers are stored without allocating either.
// - Tweens are linked per target (a const void*), so Kill/Pause/Play by
//   target are cheap and safe from inside any tween callback. A tween holds
//   plain pointers, so who kills a target's tweens matters: the engine kills
//   them when it frees a node or component that is their target (a
//   destroyed object, a scene load), and kills every tween when it ends.
//   The node and UI shorthands (NodeTweens.h, uikit/UiTweens.h) set that
//   target themselves; a tween of anything else (a plain value, or a
//   sequence targeted at its owner) is killed by its owner before the values
//   it writes go away. Nodes that survive a scene load keep their tweens.
// - The start value is read when the tween starts (after its delay, or when
//   its sequence reaches it); From sets the from value at once.
//
// The engine's frame (platform::EngineSystems::Frame) advances them once per
// frame: game time after the routines,
//   engine::tween::TweenManager::Get().UpdateGameTime(Time::deltaTime());
// and real time after LateUpdate,
//   engine::tween::TweenManager::Get().UpdateRealTime(Time::unscaledDeltaTime());
// Tests without an engine drive the manager the same way and reset with
// TweenManager::Get().KillAll().

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace detail {

// How each value type travels in the manager's glm::vec4 storage.
template <class T> struct Value;
template <> struct Value<float> {
    static constexpr bool rotation = false;
    static glm::vec4 Store(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Load(const glm::vec4& v) { return v.x; }
};
template <> struct Value<glm::vec2> {
    static constexpr bool rotation = false;
    static glm::vec4 Store(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
    static glm::vec2 Load(const glm::vec4& v) { return glm::vec2(v); }
};
template <> struct Value<glm::vec3> {
    static constexpr bool rotation = false;
    static glm::vec4 Store(const glm::vec3& v) { return {v, 0.0f}; }
    static glm::vec3 Load(const glm::vec4& v) { return glm::vec3(v); }
};
template <> struct Value<glm::vec4> {
    static constexpr bool rotation = false;
    static glm::vec4 Store(const glm::vec4& v) { return v; }
    static glm::vec4 Load(const glm::vec4& v) { return v; }
};
template <> struct Value<glm::quat> {
    static constexpr bool rotation = true;
    static glm::vec4 Store(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Load(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

template <class Getter> using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
// Punch and shake offsets of a rotation are Euler angles in degrees.
template <class T> using OffsetOf = std::conditional_t<Value<T>::rotation, glm::vec3, T>;

template <class T, class Getter> std::function<glm::vec4()> Reader(Getter&& get)
{
    return [get = std::forward<Getter>(get)]() mutable { return Value<T>::Store(get()); };
}

template <class T, class Setter> std::function<void(const glm::vec4&)> Writer(Setter&& set)
{
    return [set = std::forward<Setter>(set)](const glm::vec4& v) mutable { set(Value<T>::Load(v)); };
}

template <class Getter, class Setter>
TweenDef Bind(Motion motion, Getter&& get, Setter&& set, const glm::vec4& end, float duration)
{
    using T = ValueOf<Getter>;
    TweenDef def;
    def.motion = motion;
    def.end = end;
    def.duration = duration;
    def.read = Reader<T>(std::forward<Getter>(get));
    def.write = Writer<T>(std::forward<Setter>(set));
    return def;
}

} // namespace detail

template <class T>
concept Tweenable = requires { detail::Value<T>::rotation; };

// From the current value to end. Rotations take the shortest arc.
template <class Getter, class Setter>
    requires Tweenable<detail::ValueOf<Getter>>
TweenHandle To(Getter get, Setter set, detail::ValueOf<Getter> end, float duration)
{
    using V = detail::Value<detail::ValueOf<Getter>>;
    const Motion motion = V::rotation ? Motion::Slerp : Motion::Lerp;
    return TweenManager::Get().Create(detail::Bind(motion, std::move(get), std::move(set), V::Store(end), duration));
}

// Sets from at once, then tweens back to the value it had.
template <class Getter, class Setter>
    requires Tweenable<detail::ValueOf<Getter>>
TweenHandle From(Getter get, Setter set, detail::ValueOf<Getter> from, float duration)
{
    using V = detail::Value<detail::ValueOf<Getter>>;
    const glm::vec4 current = V::Store(get());
    set(from);
    TweenDef def = detail::Bind(V::rotation ? Motion::Slerp : Motion::Lerp, std::move(get), std::move(set), current,
                                duration);
    def.start = V::Store(from);
    def.captureStart = false;
    return TweenManager::Get().Create(std::move(def));
}

// A value with no getter: from -> to, handed to set on every update.
template <Tweenable T, class Setter>
TweenHandle Animate(T from, std::type_identity_t<T> to, float duration, Setter set)
{
    using V = detail::Value<T>;
    TweenDef def;
    def.motion = V::rotation ? Motion::Slerp : Motion::Lerp;
    def.start = V::Store(from);
    def.end = V::Store(to);
    def.duration = duration;
    def.captureStart = false;
    def.write = detail::Writer<T>(std::move(set));
    return TweenManager::Get().Create(std::move(def));
}

// Turns a rotation by Euler degrees relative to its start, about its own
// axes, keeping whole turns (a 280 degree turn goes the long way round).
template <class Getter, class Setter>
    requires std::is_same_v<detail::ValueOf<Getter>, glm::quat>
TweenHandle RotateBy(Getter get, Setter set, const glm::vec3& eulerDegrees, float duration)
{
    return TweenManager::Get().Create(
        detail::Bind(Motion::RotateBy, std::move(get), std::move(set), glm::vec4(eulerDegrees, 0.0f), duration));
}

// Swings of N = max(2, int(vibrato * duration)): first to punch, then
// alternately against it (scaled by elasticity in [0, 1]) and with it, the
// strength falling by |punch| / N each swing, the last back to the start.
// The ease (OutQuad by default) shapes each swing.
template <class Getter, class Setter>
    requires Tweenable<detail::ValueOf<Getter>>
TweenHandle Punch(Getter get, Setter set, detail::OffsetOf<detail::ValueOf<Getter>> punch, float duration,
                  int vibrato = 10, float elasticity = 1.0f)
{
    using T = detail::ValueOf<Getter>;
    const Motion motion = detail::Value<T>::rotation ? Motion::PunchRotation : Motion::Punch;
    const glm::vec4 amount = detail::Value<detail::OffsetOf<T>>::Store(punch);
    TweenDef def = detail::Bind(motion, std::move(get), std::move(set), amount, duration);
    def.vibrato = vibrato;
    def.elasticity = elasticity;
    return TweenManager::Get().Create(std::move(def));
}

// The punch's swing count and decay with random directions (on the axes
// strength uses) and linear swings; ends on the start value.
template <class Getter, class Setter>
    requires Tweenable<detail::ValueOf<Getter>>
TweenHandle Shake(Getter get, Setter set, detail::OffsetOf<detail::ValueOf<Getter>> strength, float duration,
                  int vibrato = 10)
{
    using T = detail::ValueOf<Getter>;
    const Motion motion = detail::Value<T>::rotation ? Motion::ShakeRotation : Motion::Shake;
    const glm::vec4 amount = detail::Value<detail::OffsetOf<T>>::Store(strength);
    TweenDef def = detail::Bind(motion, std::move(get), std::move(set), amount, duration);
    def.vibrato = vibrato;
    def.ease = Ease::Linear;
    return TweenManager::Get().Create(std::move(def));
}

} // namespace engine::tween
