/*
 * Turns what is happening in the game into a presentation rate and keeps statistics on the frames
 * shown. Gather reads the engine's state and the game's own requests into signals, Decide maps
 * those to a rate and a reason, StepsPerFrame converts the rate to simulation steps, and Count
 * records the result. The requests and the statistics share one state that Reset clears.
 */
#include "engine/runtime/FramePacing.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"

namespace engine::platform {

// The first condition that holds wins, so the order is the priority. A cap lowers the rate but
// keeps the reason: a touch under a cap of 30 gives 30 with Input.
PaceDecision FramePacing::Decide(const PacingSignals& s, int cap)
{
    PaceDecision d;
    if (s.background) return {0, PaceReason::Background};
    if (s.touching || s.sinceInput < kInputLinger) d = {kFast, PaceReason::Input};
    else if (s.boosted) d = {kFast, PaceReason::Boost};
    else if (s.endingTweens > 0) d = {kFast, PaceReason::Tweens};
    else if (s.burstParticles && !s.playRunning) d = {kFast, PaceReason::Particles};
    else if (s.playRunning) d = {kPlay, PaceReason::Play};
    else d = {kIdle, PaceReason::Idle};
    if (cap > 0) d.rate = std::min(d.rate, cap);
    return d;
}

// Divides rounding up: 45 gives (60 + 44) / 45 = 2 steps, shown 30 times a second. Rates above 60
// still give 1 step, and 0 gives none.
int FramePacing::StepsPerFrame(int rate)
{
    if (rate <= 0) return 0;
    // A cap that does not divide the step rate rounds down to one that does.
    return (kStepsPerSecond + rate - 1) / rate;
}

PacingSignals FramePacing::Gather(const Engine& engine, double now, double lastInput)
{
    PacingSignals s;
    s.background = engine.applicationPaused();
    s.touching = input::Input::active();
    s.sinceInput = now - lastInput;
    s.endingTweens = tween::TweenManager::Get().endingTweensMoving();
    s.burstParticles = gfx::ParticleSystem::burstAliveThisFrame();
    // now must be on the same clock as Boost, which stores an end in unscaled time.
    s.boosted = now < S().boostUntil;
    s.playRunning = S().playRunning;
    return s;
}

void FramePacing::Boost(double seconds)
{
    // A shorter boost never cuts a longer one: with an end at 12, asking for 1 second at 10 leaves
    // 12.
    S().boostUntil = std::max(S().boostUntil, Time::unscaledTimeAsDouble() + seconds);
}

void FramePacing::Count(const PaceDecision& decision, int steps, double loopNow, double lastInput)
{
    ++S().stats.byReason[static_cast<int>(decision.reason)];
    // A changed input time starts a new untouched stretch, and this frame is its first.
    if (lastInput != S().countedInput) {
        S().countedInput = lastInput;
        S().stats.sinceInput = 0;
        S().stats.askedSinceInput = 0.0;
    }
    ++S().stats.sinceInput;
    // At rate 30 a frame is due 2 steps, so one that came late with 4 counts as 2 asked frames.
    // The max keeps a rate of 0 from dividing by zero.
    const double asked = static_cast<double>(steps) / std::max(1, StepsPerFrame(decision.rate));
    S().stats.asked += asked;
    S().stats.askedSinceInput += asked;
    // Before any input the stretch starts with the loop.
    S().stats.secondsSinceInput = loopNow - std::max(0.0, lastInput);
}

void FramePacing::Reset()
{
    S() = {};
}

const char* PaceReasonName(PaceReason reason)
{
    switch (reason) {
    case PaceReason::Background: return "background";
    case PaceReason::Input: return "input";
    case PaceReason::Boost: return "boost";
    case PaceReason::Tweens: return "tweens";
    case PaceReason::Particles: return "particles";
    case PaceReason::Play: return "play";
    case PaceReason::Idle: return "idle";
    case PaceReason::Window: return "window";
    case PaceReason::Count: break;
    }
    return "?";
}

} // namespace engine::platform
