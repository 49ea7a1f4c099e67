#pragma once
// gfx: the renderer. Meshes, shared materials with per-object property
// blocks, global shader values, cameras (views) drawing into the screen or
// render targets, particles and world text as billboards, and the UI's
// sprite batches on top.
//
// Two decisions shape it. Everything on the CPU side (materials, blocks,
// meshes, textures, sprite batches) is plain data that works without GL;
// only Graphics touches the GPU, lazily. And objects are batched by material,
// not by mesh: every registered object's per-object values live in one float
// texture the vertex shader reads, so a planet of 2,500 different fragment
// meshes, or turrets of mixed models, cost one draw call per material.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::gfx {

class RenderView;

struct FrameStats {
    int drawCalls = 0;      // everything, UI included
    int sceneDrawCalls = 0; // the 3D part (shadows, sky, batches, outlines, billboards)
    int triangles = 0;
    int objects = 0;        // batched renderables drawn
    double cpuMilliseconds = 0.0;   // the whole frame call, GL driver work included
    double buildMilliseconds = 0.0; // our own CPU work: batches, object tables, billboards, sorting
    // What the frame asks of the GPU's memory bandwidth (a tile-based GPU pays
    // a full write-out for each full-screen copy, and for every attachment
    // left valid at a pass end).
    long glCalls = 0;
    long uploadedBufferBytes = 0;  // vertex and index data
    long uploadedTextureBytes = 0; // texels (atlases, object tables)
    int fullScreenClears = 0;      // clears of a whole target (frame, render target, shadow map)
    int fullScreenCopies = 0;      // whole-frame blits between framebuffers
    int invalidatedAttachments = 0;
};

class Graphics {
public:
    // Needs a current OpenGL ES 3.0 context. Offscreen, frames go into a
    // framebuffer of our own (headless); otherwise into the window's.
    static bool Initialize(int width, int height, bool offscreen, std::string* error = nullptr);
    // The same for a window, with the GL work (building the shaders, the
    // first copy to the window, which the driver prepares slowly) on a thread
    // of its own while the caller goes on booting without GL. bind(true)
    // makes the context current on the calling thread, bind(false) releases
    // it; the first Graphics call that needs GL waits for that thread and
    // takes the context back.
    static bool InitializeInBackground(int width, int height, std::function<void(bool)> bind, std::string* error = nullptr);
    static void Shutdown();
    static bool isInitialized();

    // Drawable size in pixels.
    static void Resize(int width, int height);
    static int width();
    static int height();

    // Draws every registered view by depth, then the overlays.
    static void RenderFrame();
    // Draws one view at once (a render-target camera shown on demand).
    static void RenderOnce(RenderView& view);

    // The last frame's pixels, RGBA rows top to bottom.
    static bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    static bool WriteScreenshot(const std::string& pngPath);
    // Writes a PNG right after the next frame is drawn (F12 in the window).
    static void RequestScreenshot(const std::string& pngPath);
    static const FrameStats& stats();
    // Share of the window's pixels the scene is drawn at (the quality level's
    // render scale); the UI is always drawn at full size.
    static float sceneScale();
    // The driver's GL_RENDERER string (empty before Initialize).
    static const std::string& rendererName();
};

// Writes RGBA rows (top to bottom) as a PNG; false (and a log line) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace engine::gfx
