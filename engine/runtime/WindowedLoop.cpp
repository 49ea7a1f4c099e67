#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <memory>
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

#ifdef __EMSCRIPTEN__
constexpr bool kBrowserPaced = true;
#else
constexpr bool kBrowserPaced = false;
#endif

// Everything one pass of the loop reads, so the desktop's while and the
// browser's animation frames run the same pass.
struct Loop {
    using clock = std::chrono::steady_clock;
    Loop(Engine& e, const LoopLimits& l, const WindowedOptions& o) : engine(e), limits(l), options(o) {}

    double seconds() const { return std::chrono::duration<double>(clock::now() - origin).count(); }
    bool Pass();
    void Close();

    Engine& engine;
    LoopLimits limits;
    WindowedOptions options;
    std::unique_ptr<Window> window;
    bool input = false;
    bool redraw = false;
    WindowReveal reveal;
    clock::time_point origin = clock::now();
    clock::time_point last = origin;
    std::optional<FrameStepper> stepper;
    long frames = 0;
    double elapsed = 0.0;
};

// One frame's worth of events, steps and the present; false once the run is over.
bool Loop::Pass()
{
    if (engine.quitRequested() || QuitSignalled()) return false;
    if (limits.frames && frames >= *limits.frames) return false;
    if (limits.seconds && elapsed + 1e-9 >= *limits.seconds) return false;
    // Waiting on the events, not sleeping blind: a touch wakes the loop at once.
    // The browser paces its animation frames itself.
    if (stepper && !kBrowserPaced) window->WaitEvents(stepper->SecondsUntilDue(seconds()));
    else window->PollEvents();
    if (engine.quitRequested()) return false;
    if (!stepper) {
        // The boot runs unseen and unpaced, on real time, until the game
        // has its first screen; pacing starts with the first frame shown.
        const auto now = clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        StepWindowedFrame(engine, dt);
        elapsed += dt;
        if (engine.applicationPaused()) {
            if (!kBrowserPaced) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return true;
        }
        if (!reveal.Show(engine, std::chrono::duration<double>(now - origin).count())) return true;
        window->Show();
        stepper.emplace(engine, seconds());
    } else {
        if (redraw) stepper->Redraw();
        if (input) stepper->Wake();
        input = redraw = false;
        const FrameStepper::Pass pass = stepper->Run(seconds());
        elapsed += pass.steps * FrameStepper::kStep;
        if (!pass.present) return true;
    }
    window->SwapBuffers();
    if (options.onFramePresented) options.onFramePresented();
    ++frames;
    return true;
}

void Loop::Close()
{
    engine.Quit();
    engine.systems()->SetRendering(false);
    if (options.beforeClose) options.beforeClose();
}

#ifdef __EMSCRIPTEN__
Loop* g_browserLoop = nullptr;
#endif
} // namespace

#ifdef __EMSCRIPTEN__
// The page calls this from its visibilitychange and pagehide events: a hidden
// page gets no more animation frames, so the pause (and the save it makes)
// is delivered here, inside the event, before the browser may end the tab.
extern "C" EMSCRIPTEN_KEEPALIVE void shardfall_page_visible(int visible)
{
    if (!g_browserLoop) return;
    Engine& engine = g_browserLoop->engine;
    engine.SetApplicationPaused(visible == 0);
    if (visible) return;
    engine.systems()->SetRendering(false);
    StepWindowedFrame(engine, 0.f);
    engine.systems()->SetRendering(true);
}
#endif

bool RunWindowed(Engine& engine, const LoopLimits& limits, const WindowedOptions& options, std::string* error)
{
    // On the web the loop outlives this call (the browser calls each pass), so it lives on the heap.
    auto loop = std::make_unique<Loop>(engine, limits, options);
    WindowDef def;
    def.screenshotDirectory = options.screenshotDirectory;
    def.width = options.width;
    def.height = options.height;
    loop->window = Window::Create(def, error);
    if (!loop->window) return false;
    Loop* l = loop.get();
    l->window->SetEventHandler([l](const SDL_Event& e) {
        HandleLifecycle(l->engine, e);
        l->input = l->input || IsInput(e);
        l->redraw = l->redraw || e.type == SDL_WINDOWEVENT;
        int w = 0;
        int h = 0;
        if (SDL_Window* current = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(current, &w, &h);
        input::FeedSdlEvent(e, w, h);
    });
    FramePacing::Reset();
    if (l->options.onWindowReady) l->options.onWindowReady();
    engine.systems()->SetRendering(true);
    l->origin = l->last = Loop::clock::now();
#ifdef __EMSCRIPTEN__
    g_browserLoop = loop.release();
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* self = static_cast<Loop*>(arg);
            if (self->Pass()) return;
            emscripten_cancel_main_loop();
            self->Close();
        },
        g_browserLoop, 0, 1);
#else
    while (l->Pass()) {}
    l->Close();
#endif
    return true;
}

} // namespace engine::platform
