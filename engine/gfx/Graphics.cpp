#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuResource.h"
#include "engine/gfx/InsertionSort.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ScreenInfo.h"
#include "engine/platform/StartupTimeline.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gfx {

namespace {
// With a window, frames are drawn straight into its framebuffer: a copy from
// a framebuffer of our own would cost a tile-based GPU a full write-out and
// read-back of the frame each time. Offscreen (headless) frames go into a
// framebuffer of our own, which screenshots read back. A scene drawn smaller
// than the window (a low quality's render scale) has a target of its own,
// scaled up into the frame before the UI is drawn over it at full size.
struct State {
    bool ready = false;
    bool offscreen = true;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0, colour = 0, depth = 0;
    GLuint sceneFramebuffer = 0, sceneColour = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    float sceneScale = 1.f;
    std::string pendingScreenshot;
    std::string renderer;
    std::thread building;
    std::function<void(bool)> bind;
    // Written by the build thread and read elsewhere only after the join, so a plain bool is
    // enough. It starts true because Initialize reports a failed build itself and never touches
    // it.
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
    Device::RenderbufferStorage(g.colour, GL_RGBA8, g.width, g.height, "frame colour");
    Device::RenderbufferStorage(g.depth, GL_DEPTH_COMPONENT24, g.width, g.height, "frame depth");
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Frame buffer is incomplete");
}

// The framebuffer the frame ends in: the window's (0) or our offscreen one.
GLuint FrameFramebuffer() { return g.offscreen ? g.framebuffer : 0; }

void ReleaseSceneTarget()
{
    if (!g.sceneFramebuffer) return;
    detail::TrackGpuMemory(nullptr, detail::GpuKind::Renderbuffer, g.sceneColour, 0);
    detail::TrackGpuMemory(nullptr, detail::GpuKind::Renderbuffer, g.sceneDepth, 0);
    glDeleteFramebuffers(1, &g.sceneFramebuffer);
    glDeleteRenderbuffers(1, &g.sceneColour);
    glDeleteRenderbuffers(1, &g.sceneDepth);
    g.sceneFramebuffer = g.sceneColour = g.sceneDepth = 0;
    g.sceneWidth = g.sceneHeight = 0;
}

// 16-bit depth is plenty for the scene's short depth range at a reduced size.
void EnsureSceneTarget(int width, int height)
{
    if (g.sceneFramebuffer && g.sceneWidth == width && g.sceneHeight == height) return;
    ReleaseSceneTarget();
    glGenFramebuffers(1, &g.sceneFramebuffer);
    glGenRenderbuffers(1, &g.sceneColour);
    glGenRenderbuffers(1, &g.sceneDepth);
    Device::RenderbufferStorage(g.sceneColour, GL_RGBA8, width, height, "scaled scene colour");
    Device::RenderbufferStorage(g.sceneDepth, GL_DEPTH_COMPONENT16, width, height, "scaled scene depth");
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.sceneColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Scene framebuffer is incomplete");
    g.sceneWidth = width;
    g.sceneHeight = height;
}

bool BuildObjects()
{
    if (!SceneRenderer::Init() || !SpriteRenderer::Init()) return false;
    if (g.offscreen) CreateFramebuffer();
    glFrontFace(GL_CW);
    return true;
}

// The first frame into the window costs the software driver tens of
// milliseconds (its buffers are made then); paid here it is not paid by the
// first frame seen.
void WarmWindow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, g.width, g.height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

// Waits for the background build, if any, and takes the context back. A
// build that failed there (a context the thread could not make current) is
// tried once more here.
void Settle()
{
    // Not joinable means that no thread was started or that it was already joined, so calling this
    // every frame costs next to nothing.
    if (!g.building.joinable()) return;
    g.building.join();
    // Must follow the join: the thread releases the context as its last GL step, and a context can
    // be current on only one thread at a time.
    g.bind(true);
    g.bind = nullptr;
    if (!g.built) g.built = BuildObjects();
    if (!g.built) Log::Error("renderer: built-in shaders failed to build; nothing can be drawn");
}

// A view drawn into the screen goes to `screen` (w x h); one drawn into a
// render target leaves only its colour there for the UI to show.
void DrawView(RenderView& view, GLuint screen, int w, int h)
{
    if (view.target) {
        Device::BindRenderTarget(*view.target);
        w = view.target->width();
        h = view.target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }
    const float aspect = (view.viewport.z * static_cast<float>(w)) / std::max(1.f, view.viewport.w * static_cast<float>(h));
    view.PrepareView(aspect);
    SceneRenderer::Draw(view, w, h);
    if (view.target) Device::Invalidate({GL_DEPTH_ATTACHMENT});
}

// Every view, the scene scaled up when drawn smaller, then the UI; what no
// later pass reads is invalidated (depth always; the scaled scene once copied).
void DrawFrame()
{
    Device::FlushDeletes();
    SceneRenderer::Prepare();
    const float scale = std::clamp(platform::QualitySettings::renderScale(g.width), 0.25f, 1.f);
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(g.width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(g.height) * scale)));
    const bool scaled = sw < g.width || sh < g.height;
    if (scaled) EnsureSceneTarget(sw, sh);
    else ReleaseSceneTarget();
    g.sceneScale = scaled ? scale : 1.f;
    const GLuint frame = FrameFramebuffer();
    const GLuint screen = scaled ? g.sceneFramebuffer : frame;
    // Kept across frames: the frame allocates nothing once it has reached its size.
    static std::vector<RenderView*> views;
    views.assign(detail::Views().begin(), detail::Views().end());
    InsertionSort(views.begin(), views.end(), [](const RenderView* a, const RenderView* b) { return a->depth < b->depth; });
    bool screenDrawn = false;
    for (RenderView* v : views) {
        if (!v->renderEveryFrame) continue;
        DrawView(*v, screen, scaled ? sw : g.width, scaled ? sh : g.height);
        screenDrawn = screenDrawn || !v->target;
    }
    if (scaled && screenDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFramebuffer);
        Device::Invalidate({GL_DEPTH_ATTACHMENT});
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        Device::CountCopy();
        glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFramebuffer);
        Device::Invalidate({GL_COLOR_ATTACHMENT0});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    if (!screenDrawn || scaled) glViewport(0, 0, g.width, g.height);
    if (!screenDrawn) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Device::CountClear();
    }
    for (SpriteBatch* b : Overlays()) SpriteRenderer::Draw(*b, g.width, g.height);
    // The frame's colour is presented (or read back); its depth never is.
    if (frame == 0) Device::Invalidate({GL_DEPTH, GL_STENCIL});
    else Device::Invalidate({GL_DEPTH_ATTACHMENT});
}

bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    width = g.width;
    height = g.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, FrameFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

bool WriteFrame(const std::string& pngPath)
{
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ReadFrame(px, w, h);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return WritePng(pngPath, w, h, px);
}
// Both ways of starting: a GLES context must be current; the frame's size.
bool TakeContext(int width, int height, bool offscreen, std::string* error)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || !std::strstr(version, "OpenGL ES")) {
        if (error) *error = "no OpenGL ES context is current";
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    g.renderer = renderer ? renderer : "";
    g.offscreen = offscreen;
    g.width = std::max(1, width);
    g.height = std::max(1, height);
    return true;
}
} // namespace

bool Graphics::Initialize(int width, int height, bool offscreen, std::string* error)
{
    // A repeated call succeeds without looking at its arguments; a different mode needs Shutdown
    // first.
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
        if (g.built) WarmWindow();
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
        if (g.built) WarmWindow();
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
    ReleaseSceneTarget();
    if (g.framebuffer) {
        glDeleteFramebuffers(1, &g.framebuffer);
        glDeleteRenderbuffers(1, &g.colour);
        glDeleteRenderbuffers(1, &g.depth);
    }
    Device::FlushDeletes();
    detail::ForgetAllGpuMemory();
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
    if (g.offscreen) CreateFramebuffer();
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
    const long calls = detail::g_glCalls;
    Device::mutableStats() = FrameStats{};
    DrawFrame();
    const auto end = std::chrono::steady_clock::now();
    Device::mutableStats().cpuMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    Device::mutableStats().glCalls = detail::g_glCalls - calls;
    if (!g.pendingScreenshot.empty()) {
        std::string path;
        path.swap(g.pendingScreenshot);
        if (WriteFrame(path)) Log::Info("Screenshot written to " + path);
    }
}

void Graphics::RenderOnce(RenderView& view)
{
    if (!g.ready) return;
    Settle();
    if (!g.built) return;
    SceneRenderer::Prepare();
    DrawView(view, FrameFramebuffer(), g.width, g.height);
    glBindFramebuffer(GL_FRAMEBUFFER, FrameFramebuffer());
}

bool Graphics::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (!g.ready) return false;
    Settle();
    // The window's buffer holds nothing defined once presented: the same frame is drawn again.
    if (!g.offscreen && g.built) DrawFrame();
    return ReadFrame(rgba, width, height);
}

bool Graphics::WriteScreenshot(const std::string& pngPath)
{
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ENGINE_FAIL_IF_V(!ReadLastFrame(px, w, h), false, "No frame to write to " + pngPath);
    // Alpha in the framebuffer is whatever drawing left there; forcing it to opaque keeps the
    // picture from showing see-through areas.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return WritePng(pngPath, w, h, px);
}

void Graphics::RequestScreenshot(const std::string& pngPath) { g.pendingScreenshot = pngPath; }

const FrameStats& Graphics::stats() { return Device::mutableStats(); }

float Graphics::sceneScale() { return g.sceneScale; }

const std::string& Graphics::rendererName() { return g.renderer; }

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The signs are tested first, so a negative size never reaches the cast, where it would become
    // a huge number.
    ENGINE_FAIL_IF_V(width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
                     false, "Invalid image for " + path);
    ENGINE_FAIL_IF_V(!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), false, "Could not write " + path);
    return true;
}

} // namespace engine::gfx
