#pragma once
// Device: the GL side shared by the scene, billboard and sprite renderers:
// program building, lazy texture and render-target uploads, deferred
// deletes and draw statistics. Internal to gfx.

#include <string>

#include "engine/gfx/GL.h"

namespace engine::gfx {

class Texture;
class RenderTarget;
struct FrameStats;

class Device {
public:
    // Prepends the version line and `defines`; 0 (and a log line) on failure.
    static GLuint BuildProgram(const char* vertex, const char* fragment, const std::string& defines, const char* name);
    // Uploads pending pixels and binds the texture to `unit`.
    static void BindTexture(const Texture& texture, int unit);
    // A render target's colour lives on the GPU only.
    static void DropPixels(Texture& texture);
    static bool IsRenderTargetTexture(const Texture& texture);
    // Creates the target's buffers on first use and binds its framebuffer.
    static void BindRenderTarget(RenderTarget& target);
    static void FlushDeletes();
    static void CountDraw(GLsizei indexCount, bool scene);
    static FrameStats& mutableStats();
};

} // namespace engine::gfx
