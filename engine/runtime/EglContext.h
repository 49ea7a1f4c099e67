#pragma once
// EglContext: an offscreen OpenGL ES 3.0 context without any window system
// (EGL surfaceless on Mesa), for --headless rendering and rendering tests.
// The renderer draws into its own framebuffer object there.

#include <memory>
#include <string>

namespace engine::platform {

class EglContext {
public:
    // Null with a one-line reason in *error when no such context can be made.
    static std::unique_ptr<EglContext> Create(std::string* error = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    void MakeCurrent();

private:
    EglContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

} // namespace engine::platform
