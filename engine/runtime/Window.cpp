/*
 * Brings up SDL video, a hidden window, its GL context and then the renderer, and takes them down
 * in the reverse order. Create hands back a complete window, or undoes what it opened and reports
 * why. From then on the owner pumps events through PollEvents or WaitEvents and ends each drawn
 * frame with SwapBuffers. Size changes go through RefreshSize, which keeps the window's own
 * fields, Screen and Graphics on one pixel size.
 */
#include "engine/runtime/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/platform/DeviceQuality.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/platform/StartupTimeline.h"

namespace engine::platform {

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server SDL would fall back to its offscreen driver and
    // run an invisible game; asking for a driver explicitly still works.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return fail("no display found");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display available (") + SDL_GetError() + ")");
    StartupTimeline::Mark("sdlVideo");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL can also settle on an invisible driver by itself, so the driver it picked is checked
    // after the init; the subsystem it started is closed again before failing.
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display found");
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
    if (!window) {
        // The reason is copied before the clean-up, because later SDL calls may replace the text
        // SDL_GetError returns.
        std::string why = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    StartupTimeline::Mark("window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    StartupTimeline::Mark("glContext");
    if (!context) {
        std::string why = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    std::unique_ptr<Window> w(new Window());
    w->m_window = window;
    w->m_context = context;
    w->m_screenshotDirectory = def.screenshotDirectory.empty() ? "." : def.screenshotDirectory;
    // The renderer's start below takes the drawable size, so it is measured first; on a high-DPI
    // screen it can be larger than def.width by def.height.
    w->RefreshSize();
    std::string gfxError;
    // A GL context is current on one thread at a time; this lets the renderer's start-up claim it
    // on the calling thread (true) or let go of it (false).
    const auto bind = [window, context](bool current) { SDL_GL_MakeCurrent(window, current ? context : nullptr); };
    // From here w owns the window and context, so a plain return is enough: ~Window releases them.
    if (!gfx::Graphics::InitializeInBackground(w->m_drawableWidth, w->m_drawableHeight, bind, &gfxError))
        return fail("renderer: " + gfxError);
    float ddpi = 0.f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    DeviceReport device;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0) {
        device.screenWidth = mode.w;
        device.screenHeight = mode.h;
    }
    // Density is relative to 160 dpi: a 320 dpi screen gives 2. When the dpi query failed ddpi is
    // still 0 and the density falls back to 1.
    device.density = ddpi > 0.f ? ddpi / 160.f : 1.f;
    device.renderer = gfx::Graphics::rendererName();
    device.memoryMiB = SDL_GetSystemRAM();
    DeviceQuality::Report(device);
    return w;
}

// The renderer goes first, while its context still exists, and the context goes before the window
// it was made for.
Window::~Window()
{
    gfx::Graphics::Shutdown();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize()
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &w, &h);
    // An empty size is ignored, so the last usable size stays in force everywhere.
    if (w <= 0 || h <= 0) return;
    m_drawableWidth = w;
    m_drawableHeight = h;
    Screen::SetSize(w, h);
    gfx::Graphics::Resize(w, h);
}

void Window::SetFullscreen(bool on)
{
    // The flag follows only a switch that succeeded, so the next F11 toggles from the real state.
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(m_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
    RefreshSize();
}

std::string Window::NextScreenshotPath() const
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[64];
    std::strftime(name, sizeof(name), "screenshot-%Y%m%d-%H%M%S.png", &tm);
    return m_screenshotDirectory + "/" + name;
}

void Window::PollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Key repeats are skipped, so holding F11 toggles once. The handler never sees this press.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11) {
            SetFullscreen(!m_fullscreen);
            continue;
        }
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F12) {
            gfx::Graphics::RequestScreenshot(NextScreenshotPath());
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            RefreshSize();
        // Resize events get here too, after the new size is in place, so the handler already reads
        // the updated one.
        if (m_handler) m_handler(e);
    }
}

void Window::Show()
{
    if (m_shown) return;
    SDL_ShowWindow(static_cast<SDL_Window*>(m_window));
    m_shown = true;
}

void Window::WaitEvents(double seconds)
{
    // Rounded up so the wait does not end just short of the due time: 0.0042 s waits 5 ms, not 4.
    // Zero or a negative time skips the wait and only drains the queue.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    // With a null event SDL leaves what woke it in the queue, and PollEvents then handles it.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    PollEvents();
}

void Window::SwapBuffers()
{
    const int interval = QualitySettings::vSyncCount() > 0 ? 1 : 0;
    // m_swapInterval starts at -1, so the first swap sets the interval. It is stored even when the
    // driver refuses, which keeps the warning from repeating every frame.
    if (interval != m_swapInterval) {
        if (SDL_GL_SetSwapInterval(interval) != 0) Log::Warning("Vertical sync could not be changed");
        m_swapInterval = interval;
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}

} // namespace engine::platform
