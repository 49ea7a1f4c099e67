/*
 * Turns real time into fixed engine steps and decides which frames reach the screen.
 * FrameStepper::Run adds the time since the last pass to m_accumulated, spends it in whole steps
 * through StepWindowedFrame, then takes from FramePacing the rate for the next frame. WindowReveal
 * holds back the earliest frames.
 */
#include "engine/runtime/WindowedFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/FrameRate.h"

namespace engine::platform {
namespace {
// Waking at most this long apart while in the background lets the loop see
// a quit signal; any event wakes it sooner.
constexpr double kBackgroundWait = 0.25;
} // namespace

bool StepWindowedFrame(Engine& engine, float dt)
{
    if (engine.applicationPaused() && !engine.pauseDeliveryPending()) return false;
    engine.Step(dt);
    return true;
}

bool WindowReveal::Show(Engine& engine, double secondsSinceWindowOpened)
{
    if (m_shown) return true;
    EngineSystems* systems = engine.systems();
    if (systems && !systems->presentable()) {
        if (secondsSinceWindowOpened < kLongestHiddenBootSeconds) return false;
        Log::Warning("The first screen is late; the window opens anyway");
        systems->SetPresentable(true);
        return false; // this frame was not drawn; the next one is
    }
    if (!m_drawnOnce) {
        m_drawnOnce = true;
        return false;
    }
    m_shown = true;
    return true;
}

FrameStepper::FrameStepper(Engine& engine, double now) : m_engine(engine), m_last(now) {}

void FrameStepper::Wake()
{
    // The input time is noted as well, since the decision after the next frame is made from it.
    m_decision = {FramePacing::kFast, PaceReason::Input};
    m_lastInput = Time::unscaledTimeAsDouble();
}

void FrameStepper::Redraw()
{
    // A decision already at the fast rate keeps its reason, so a redraw does not overwrite Input.
    if (m_decision.rate < FramePacing::kFast) m_decision = {FramePacing::kFast, PaceReason::Window};
}

double FrameStepper::SecondsUntilDue(double now) const
{
    if (Asleep()) return kBackgroundWait;
    const int wanted = std::max(1, FramePacing::StepsPerFrame(m_decision.rate));
    // At 30 per second two steps are wanted, 33.3 ms; with 5 ms accumulated and 10 ms since the
    // last pass, 18.3 ms remain.
    return wanted * kStep - (m_accumulated + (now - m_last));
}

FrameStepper::Pass FrameStepper::Run(double now)
{
    m_accumulated += std::max(0.0, now - m_last);
    m_last = now;
    Pass pass;
    // Kept because m_decision is replaced before this frame is counted.
    const PaceDecision governing = m_decision;
    if (Asleep()) {
        // Background time is no game time.
        m_accumulated = 0.0;
        return pass;
    }
    const int wanted = std::max(1, FramePacing::StepsPerFrame(m_decision.rate));
    // The small slack keeps a wake-up right on time from waiting a whole step more.
    const int due = static_cast<int>(std::floor(m_accumulated / kStep + 1e-6));
    if (due < wanted && !m_engine.pauseDeliveryPending()) return pass;
    // At least one step, since a pending pause delivery gets here before a step is due. After a
    // one second stall at 30 per second, 60 are due and 8 run.
    const int steps = std::clamp(due, 1, wanted + kCatchUpSteps);
    // When steps were dropped only the fraction of a step is kept.
    m_accumulated = due > steps ? std::fmod(m_accumulated, kStep) : std::max(0.0, m_accumulated - steps * kStep);
    EngineSystems& systems = *m_engine.systems();
    for (int i = 0; i < steps; ++i) {
        systems.SetRendering(i + 1 == steps);
        // A step can deliver the pause, after which the next one is refused.
        if (!StepWindowedFrame(m_engine, static_cast<float>(kStep))) break;
        ++pass.steps;
        if (input::Input::active()) m_lastInput = Time::unscaledTimeAsDouble();
    }
    // Leaving the loop early would otherwise leave rendering off.
    systems.SetRendering(true);
    const double loopNow = Time::unscaledTimeAsDouble();
    m_decision = FramePacing::Decide(FramePacing::Gather(m_engine, loopNow, m_lastInput), FrameRate::target());
    if (m_engine.applicationPaused() || pass.steps == 0) {
        m_accumulated = 0.0;
        return pass;
    }
    pass.present = true;
    FramePacing::Count(governing, pass.steps, loopNow, m_lastInput);
    return pass;
}

} // namespace engine::platform
