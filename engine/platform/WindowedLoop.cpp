/*
 * Runs the game in a window until it asks to quit, a quit signal arrives or a limit is reached.
 * Each pass pumps the window's events, steps the engine by the measured time, then either presents
 * the frame and sleeps to the frame rate or skips presenting because the game is paused or still
 * unrevealed. The event handler sits between SDL and the engine: it turns lifecycle events into
 * pause and quit calls and passes the same event on to input.
 */
#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedFrame.h"

namespace engine::platform {
namespace {
// Desktop focus and minimise stand in for the phone's background; the SDL
// application events are what Android sends.
void HandleLifecycle(Engine& engine, const SDL_Event& e)
{
    // One change can arrive as several events (will and did enter background, minimise and focus
    // loss), so the same pause value may be set repeatedly.
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: engine.Quit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: engine.SetApplicationPaused(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(false); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationPaused(false); break;
        case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
        default: break;
        }
        break;
    default: break;
    }
}
} // namespace

// Returns false only when the window cannot be created; a loop ended by a limit, a signal or the
// game returns true.
bool RunWindowed(Engine& engine, const LoopLimits& limits, const WindowedOptions& options, std::string* error)
{
    WindowDef def;
    def.screenshotDirectory = options.screenshotDirectory;
    std::unique_ptr<Window> window = Window::Create(def, error);
    if (!window) return false;
    window->SetEventHandler([&](const SDL_Event& e) {
        HandleLifecycle(engine, e);
        int w = 0;
        int h = 0;
        // With no current GL window the size stays 0 by 0 and the event is still fed.
        if (SDL_Window* current = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(current, &w, &h);
        input::FeedSdlEvent(e, w, h);
    });
    if (options.onWindowReady) options.onWindowReady();
    engine.systems()->SetRendering(true);

    using clock = std::chrono::steady_clock;
    WindowReveal reveal;
    const auto opened = clock::now();
    auto last = opened;
    long frames = 0;
    double elapsed = 0.0;
    while (!engine.quitRequested() && !QuitSignalled()) {
        // Both limits count presented frames alone: passes spent paused or before the reveal add
        // to neither.
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsed >= *limits.seconds) break;
        window->PollEvents();
        // A quit that came in with the events ends the run before another step.
        if (engine.quitRequested()) break;
        const auto now = clock::now();
        // A long stall (debugger, drag of the window) must not become one huge step.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        // Updated before the skips below, so paused or unrevealed passes do not pile up into the
        // next step.
        last = now;
        StepWindowedFrame(engine, dt);
        // Tested after the step, which has delivered the pause by then; the sleep keeps a
        // background game from spinning.
        if (engine.applicationPaused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // The boot runs unseen and unpaced until the game has its first screen.
        if (!reveal.Show(engine, std::chrono::duration<double>(now - opened).count())) continue;
        window->Show();
        window->SwapBuffers();
        if (options.onFramePresented) options.onFramePresented();
        elapsed += dt;
        ++frames;
        // The deadline counts from the start of the pass, so work is included: at a target of 16
        // ms, 10 ms of work leaves 6 ms of sleep. A late frame does not sleep, and its delay is
        // not carried over.
        const double target = FrameRate::frameSeconds();
        if (target > 0.0) {
            const auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(target));
            if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    // Reached however the loop ended, so the engine is told to quit after a limit or signal too.
    // beforeClose runs while the window still exists, as it is destroyed on return.
    engine.Quit();
    engine.systems()->SetRendering(false);
    if (options.beforeClose) options.beforeClose();
    return true;
}

} // namespace engine::platform
