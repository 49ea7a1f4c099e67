#pragma once
// Device: the GL side shared by the scene, billboard and sprite renderers:
// program building, lazy texture and render-target uploads, deferred
// deletes and draw statistics. Internal to gfx.

#include <initializer_list>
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
    // Counted in the frame's stats: data sent to the GPU, full-target clears
    // and copies.
    static void CountUpload(long bytes, bool texture);
    static void CountClear();
    static void CountCopy();
    // The attachments of the bound framebuffer whose contents no later pass
    // reads: a tile-based GPU then never writes them out to memory.
    static void Invalidate(std::initializer_list<GLenum> attachments);
    // Allocates a renderbuffer's storage and files its bytes under `kind`.
    static void RenderbufferStorage(GLuint renderbuffer, GLenum format, int width, int height, const char* kind);
    static FrameStats& mutableStats();
};

} // namespace engine::gfx
