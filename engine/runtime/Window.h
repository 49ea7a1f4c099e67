#pragma once
// Window: the SDL2 window with its OpenGL ES 3.0 context. Portrait 540 x 960
// by default, resizable and high-DPI aware, opened hidden so that nothing is
// seen before the first frame worth showing; F11 toggles fullscreen and F12
// writes a screenshot into screenshotDirectory. Every other SDL event goes to
// the handler (input and lifecycle hang there).

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine::platform {

struct WindowDef {
    std::string title = "Shardfall";
    int width = 540;
    int height = 960;
    bool resizable = true;
    std::string screenshotDirectory = ".";
};

class Window {
public:
    // Null with a one-line reason in *error when no window can be opened
    // (for example no display): run with --headless then.
    static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    using EventHandler = std::function<void(const SDL_Event&)>;
    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    // Drains the event queue; keeps the drawable size and Graphics in step.
    void PollEvents();
    // Sleeps until an event arrives or the seconds pass, then drains the queue.
    void WaitEvents(double seconds);
    // Presents the frame; applies QualitySettings::vSyncCount when it changed.
    void SwapBuffers();
    // Maps the window (once); before it nothing is on screen.
    void Show();
    bool shown() const { return m_shown; }

    int drawableWidth() const { return m_drawableWidth; }
    int drawableHeight() const { return m_drawableHeight; }
    bool fullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool on);
    // The path an F12 screenshot goes to (a time-stamped name).
    std::string NextScreenshotPath() const;

private:
    Window() = default;
    void RefreshSize();
    void* m_window = nullptr;
    void* m_context = nullptr;
    EventHandler m_handler;
    std::string m_screenshotDirectory;
    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    int m_swapInterval = -1;
    bool m_fullscreen = false;
    bool m_shown = false;
};

} // namespace engine::platform
