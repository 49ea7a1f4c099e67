#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/FramePacing.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/Window.h"
#include "engine/runtime/WindowedFrame.h"

namespace engine::platform {
namespace {
// Desktop focus and minimise stand in for the phone's background; the SDL
// application events are what Android sends.
void HandleLifecycle(Engine& engine, const SDL_Event& e)
{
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

// Input brings the rate up at once; a mouse moving with no button held (a
// desktop hover) does not.
bool IsInput(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.state != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP: return true;
    default: return false;
    }
}
} // namespace

bool RunWindowed(Engine& engine, const LoopLimits& limits, const WindowedOptions& options, std::string* error)
{
    WindowDef def;
    def.screenshotDirectory = options.screenshotDirectory;
    def.width = options.width;
    def.height = options.height;
    std::unique_ptr<Window> window = Window::Create(def, error);
    if (!window) return false;
    bool input = false;
    bool redraw = false;
    window->SetEventHandler([&](const SDL_Event& e) {
        HandleLifecycle(engine, e);
        input = input || IsInput(e);
        redraw = redraw || e.type == SDL_WINDOWEVENT;
        int w = 0;
        int h = 0;
        if (SDL_Window* current = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(current, &w, &h);
        input::FeedSdlEvent(e, w, h);
    });
    FramePacing::Reset();
    if (options.onWindowReady) options.onWindowReady();
    engine.systems()->SetRendering(true);

    using clock = std::chrono::steady_clock;
    WindowReveal reveal;
    const auto origin = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - origin).count(); };
    auto last = origin;
    std::optional<FrameStepper> stepper;
    long frames = 0;
    double elapsed = 0.0;
    while (!engine.quitRequested() && !QuitSignalled()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && elapsed + 1e-9 >= *limits.seconds) break;
        // Waiting on the events, not sleeping blind: a touch wakes the loop at once.
        if (stepper) window->WaitEvents(stepper->SecondsUntilDue(seconds()));
        else window->PollEvents();
        if (engine.quitRequested()) break;
        if (!stepper) {
            // The boot runs unseen and unpaced, on real time, until the game
            // has its first screen; pacing starts with the first frame shown.
            const auto now = clock::now();
            const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
            StepWindowedFrame(engine, dt);
            elapsed += dt;
            if (engine.applicationPaused()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            if (!reveal.Show(engine, std::chrono::duration<double>(now - origin).count())) continue;
            window->Show();
            stepper.emplace(engine, seconds());
        } else {
            if (redraw) stepper->Redraw();
            if (input) stepper->Wake();
            input = redraw = false;
            const FrameStepper::Pass pass = stepper->Run(seconds());
            elapsed += pass.steps * FrameStepper::kStep;
            if (!pass.present) continue;
        }
        window->SwapBuffers();
        if (options.onFramePresented) options.onFramePresented();
        ++frames;
    }
    engine.Quit();
    engine.systems()->SetRendering(false);
    if (options.beforeClose) options.beforeClose();
    return true;
}

} // namespace engine::platform
