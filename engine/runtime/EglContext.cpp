/*
 * Builds an OpenGL ES 3 context that needs no window or surface, and takes it down again. Creation
 * goes from the client extensions to a display, then a context, then making it current, and each
 * step relies on the one before. A failure undoes what was set up so far and reports one reason,
 * so an object exists only with a working display and context.
 */
#include "engine/runtime/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

namespace engine::platform {

namespace {
void SetError(std::string* error, const char* text)
{
    if (error) *error = text;
}

// Matches whole names in a space-separated list. A plain substring search would find EGL_KHR_image
// inside EGL_KHR_image_base; here the character after the match is '_', so the search moves on. A
// null list holds nothing.
bool HasExtension(const char* list, const char* name)
{
    if (!list) return false;
    size_t len = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0')) return true;
    return false;
}
} // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error)
{
    // Asked without a display, this lists the client extensions; a null answer counts as the
    // platform being absent.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        SetError(error, "EGL surfaceless platform not available");
        return nullptr;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        SetError(error, "eglGetPlatformDisplayEXT missing");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        SetError(error, "EGL display could not be initialised");
        return nullptr;
    }
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !eglBindAPI(EGL_OPENGL_ES_API)) {
        // From here on the display is initialised, so every failure path must terminate it.
        eglTerminate(display);
        SetError(error, "EGL surfaceless GLES contexts not supported");
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // If no config matches, count stays 0 and the context is requested without a config; a driver
    // that refuses that ends in the check below.
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        SetError(error, "EGL could not create an OpenGL ES 3.0 context");
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        SetError(error, "EGL could not make the context current");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The handles are stored only
    // after everything succeeded, and the destructor relies on that.
    std::unique_ptr<EglContext> out(new EglContext());
    out->m_display = display;
    out->m_context = context;
    return out;
}

EglContext::~EglContext()
{
    auto display = static_cast<EGLDisplay>(m_display);
    // Released first, because EGL defers destroying a context that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(m_context));
    eglTerminate(display);
}

void EglContext::MakeCurrent()
{
    // EGL tracks the current context per thread, so this binds it for the calling thread only.
    eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(m_context));
}

} // namespace engine::platform
