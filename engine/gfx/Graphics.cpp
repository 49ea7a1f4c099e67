#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/InsertionSort.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/platform/StartupTimeline.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gfx {

namespace {
// Frames are drawn into a framebuffer of our own and, with a window, blitted
// to it: the last frame can then always be read back (screenshots at exit).
struct State {
    bool ready = false;
    bool offscreen = true;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0, colour = 0, depth = 0;
    std::string pendingScreenshot;
    std::thread building;
    std::function<void(bool)> bind;
    bool built = true;
};
State g;

void CreateFramebuffer()
{
    if (!g.framebuffer) {
        glGenFramebuffers(1, &g.framebuffer);
        glGenRenderbuffers(1, &g.colour);
        glGenRenderbuffers(1, &g.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, g.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, g.width, g.height);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Frame buffer is incomplete");
}

bool BuildObjects()
{
    if (!SceneRenderer::Init() || !SpriteRenderer::Init()) return false;
    CreateFramebuffer();
    glFrontFace(GL_CW);
    return true;
}

// A first copy into the window costs the software driver tens of
// milliseconds; paid here it is not paid by the first frame seen.
void WarmWindowCopy()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFinish();
}

// Waits for the background build, if any, and takes the context back. A
// build that failed there (a context the thread could not make current) is
// tried once more here.
void Settle()
{
    if (!g.building.joinable()) return;
    g.building.join();
    g.bind(true);
    g.bind = nullptr;
    if (!g.built) g.built = BuildObjects();
    if (!g.built) Log::Error("renderer: built-in shaders failed to build; nothing can be drawn");
}

void DrawView(RenderView& view)
{
    int w = g.width, h = g.height;
    if (view.target) {
        Device::BindRenderTarget(*view.target);
        w = view.target->width();
        h = view.target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    }
    const float aspect = (view.viewport.z * static_cast<float>(w)) / std::max(1.f, view.viewport.w * static_cast<float>(h));
    view.PrepareView(aspect);
    SceneRenderer::Draw(view, w, h);
}
// Both ways of starting: a GLES context must be current; the frame's size.
bool TakeContext(int width, int height, bool offscreen, std::string* error)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || !std::strstr(version, "OpenGL ES")) {
        if (error) *error = "no OpenGL ES context is current";
        return false;
    }
    g.offscreen = offscreen;
    g.width = std::max(1, width);
    g.height = std::max(1, height);
    return true;
}
} // namespace

bool Graphics::Initialize(int width, int height, bool offscreen, std::string* error)
{
    if (g.ready) return true;
    if (!TakeContext(width, height, offscreen, error)) return false;
    if (!BuildObjects()) {
        if (error) *error = "built-in shaders failed to build";
        return false;
    }
    platform::Screen::SetSize(g.width, g.height);
    g.ready = true;
    return true;
}

bool Graphics::InitializeInBackground(int width, int height, std::function<void(bool)> bind, std::string* error)
{
    if (g.ready) return true;
    if (!TakeContext(width, height, false, error)) return false;
    platform::Screen::SetSize(g.width, g.height);
    if constexpr (!kHasThreads) {
        // Built here, on the context the window just made current.
        g.built = BuildObjects();
        if (g.built) WarmWindowCopy();
        else Log::Error("renderer: built-in shaders failed to build; nothing can be drawn");
        platform::StartupTimeline::Mark("renderer");
        g.ready = true;
        return true;
    }
    g.bind = std::move(bind);
    g.bind(false);
    g.building = std::thread([] {
        g.bind(true);
        g.built = BuildObjects();
        if (g.built) WarmWindowCopy();
        g.bind(false);
        platform::StartupTimeline::Mark("renderer");
    });
    g.ready = true;
    return true;
}

void Graphics::Shutdown()
{
    if (!g.ready) return;
    Settle();
    SceneRenderer::Shutdown();
    SpriteRenderer::Shutdown();
    glDeleteFramebuffers(1, &g.framebuffer);
    glDeleteRenderbuffers(1, &g.colour);
    glDeleteRenderbuffers(1, &g.depth);
    Device::FlushDeletes();
    g = State{};
}

bool Graphics::isInitialized() { return g.ready; }

void Graphics::Resize(int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (!g.ready || (width == g.width && height == g.height)) return;
    Settle();
    g.width = width;
    g.height = height;
    CreateFramebuffer();
    platform::Screen::SetSize(width, height);
}

int Graphics::width() { return g.width; }
int Graphics::height() { return g.height; }

void Graphics::RenderFrame()
{
    if (!g.ready) return;
    Settle();
    if (!g.built) return;
    const auto start = std::chrono::steady_clock::now();
    Device::mutableStats() = FrameStats{};
    Device::FlushDeletes();
    SceneRenderer::Prepare();
    // Kept across frames: the frame allocates nothing once it has reached its size.
    static std::vector<RenderView*> views;
    views.assign(detail::Views().begin(), detail::Views().end());
    InsertionSort(views.begin(), views.end(), [](const RenderView* a, const RenderView* b) { return a->depth < b->depth; });
    bool screenDrawn = false;
    for (RenderView* v : views) {
        if (!v->renderEveryFrame) continue;
        DrawView(*v);
        screenDrawn = screenDrawn || !v->target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    if (!screenDrawn) {
        glViewport(0, 0, g.width, g.height);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (SpriteBatch* b : Overlays()) SpriteRenderer::Draw(*b, g.width, g.height);
    if (!g.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    }
    const auto end = std::chrono::steady_clock::now();
    Device::mutableStats().cpuMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    if (!g.pendingScreenshot.empty()) {
        std::string path;
        path.swap(g.pendingScreenshot);
        if (WriteScreenshot(path)) Log::Info("Screenshot written to " + path);
    }
}

void Graphics::RenderOnce(RenderView& view)
{
    if (!g.ready) return;
    Settle();
    if (!g.built) return;
    SceneRenderer::Prepare();
    DrawView(view);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
}

bool Graphics::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (!g.ready) return false;
    Settle();
    width = g.width;
    height = g.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

bool Graphics::WriteScreenshot(const std::string& pngPath)
{
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ENGINE_FAIL_IF_V(!ReadLastFrame(px, w, h), false, "No frame to write to " + pngPath);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return WritePng(pngPath, w, h, px);
}

void Graphics::RequestScreenshot(const std::string& pngPath) { g.pendingScreenshot = pngPath; }

const FrameStats& Graphics::stats() { return Device::mutableStats(); }

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    ENGINE_FAIL_IF_V(width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
                     false, "Invalid image for " + path);
    ENGINE_FAIL_IF_V(!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), false, "Could not write " + path);
    return true;
}

} // namespace engine::gfx
