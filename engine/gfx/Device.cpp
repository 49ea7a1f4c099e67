/*
 * Keeps GL objects in step with the CPU-side textures and render targets they belong to. A GL name
 * is made at the first bind, and a later bind sends just the rows changed since. Destruction
 * issues no GL call: names are queued, and FlushDeletes frees them, so it must run with the
 * context current. Storage sizes go to the GPU memory ledger, while draws, uploads, clears and
 * copies add up in one FrameStats that RenderFrame resets before drawing.
 */
#include "engine/gfx/Device.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/GpuResource.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

namespace engine::gfx {

namespace {
struct PendingDelete {
    detail::GpuKind kind;
    uint32_t name;
};
std::vector<PendingDelete>& pending()
{
    // Never destroyed: objects freed by static destructors at exit still reach it.
    static auto* list = new std::vector<PendingDelete>;
    return *list;
}
FrameStats g_stats;

GLuint CompileStage(GLenum stage, const std::string& source, const char* name)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("Shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " failed to compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

namespace detail {
void QueueGpuDelete(GpuKind kind, uint32_t name)
{
    // Name 0 means the GL object was never created, so an owner can queue its names without
    // checking them.
    if (name) pending().push_back({kind, name});
}
} // namespace detail

GLuint Device::BuildProgram(const char* vertex, const char* fragment, const std::string& defines, const char* name)
{
    // GLSL ES wants the version line first. The defines run straight into the shader source, so a
    // non-empty block must end with its own newline.
    const std::string head = "#version 300 es\n" + defines;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertex, name);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragment, name);
    // Both stages are compiled before this check, so one run logs the errors of both; whichever
    // did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just flags it: GL keeps it until the program itself goes, so the
    // program needs no separate clean-up of its stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        Log::Error(std::string("Shader ") + name + " failed to link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void Device::DropPixels(Texture& texture)
{
    texture.m_pixels.clear();
    // clear() alone keeps the capacity; this asks for the memory back as well.
    texture.m_pixels.shrink_to_fit();
}

// Empty pixels are the sole mark of a render target's texture, so dropping the pixels of an
// ordinary texture would make it count as one.
bool Device::IsRenderTargetTexture(const Texture& texture) { return texture.m_pixels.empty(); }

void Device::BindTexture(const Texture& constTexture, int unit)
{
    // Binding a const texture still has to store its new GL name and reset its dirty rows.
    auto& t = const_cast<Texture&>(constTexture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    const bool r8 = t.m_format == TextureFormat::R8;
    const GLenum format = r8 ? GL_RED : GL_RGBA;
    const long bpp = t.bytesPerPixel();
    if (!t.m_gl) {
        glGenTextures(1, &t.m_gl);
        glBindTexture(GL_TEXTURE_2D, t.m_gl);
        GLint filter = t.m_filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        GLint wrap = t.m_wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Rows are tightly packed. Under GL's default alignment of 4, an R8 row 5 texels wide
        // would be read as 8 bytes and the image would skew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t.m_width, t.m_height, 0, format, GL_UNSIGNED_BYTE,
                     t.m_pixels.empty() ? nullptr : t.m_pixels.data());
        const long bytes = static_cast<long>(t.m_width) * t.m_height * bpp;
        detail::TrackGpuMemory(t.m_label, detail::GpuKind::Texture, t.m_gl, bytes);
        if (!t.m_pixels.empty()) CountUpload(bytes, true);
        // The whole image has just been sent, so rows marked dirty before the first bind need no
        // second upload.
        t.m_dirtyTop = t.m_dirtyBottom = 0;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t.m_gl);
    // Dirty rows are the half-open range from top to bottom; equal values mean nothing to send.
    // With rows 10 to 14 of a 256-wide texture at 4 bytes a pixel, the upload starts at byte 10240
    // and sends 4 rows, 4096 bytes.
    if (t.m_dirtyTop < t.m_dirtyBottom && !t.m_pixels.empty()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, t.m_dirtyTop, t.m_width, t.m_dirtyBottom - t.m_dirtyTop, format,
                        GL_UNSIGNED_BYTE,
                        t.m_pixels.data() + static_cast<size_t>(t.m_dirtyTop) * static_cast<size_t>(t.m_width) * static_cast<size_t>(bpp));
        CountUpload(static_cast<long>(t.m_width) * (t.m_dirtyBottom - t.m_dirtyTop) * bpp, true);
        t.m_dirtyTop = t.m_dirtyBottom = 0;
    }
}

void Device::BindRenderTarget(RenderTarget& target)
{
    if (!target.m_framebuffer) {
        Texture& colour = *target.m_texture;
        // Creates the colour texture's storage and GL name, which the attachment below needs. It
        // also replaces whatever was bound to texture unit 0.
        BindTexture(colour, 0);
        glGenRenderbuffers(1, &target.m_depth);
        RenderbufferStorage(target.m_depth, GL_DEPTH_COMPONENT24, target.m_width, target.m_height, "render target depth");
        glGenFramebuffers(1, &target.m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.m_gl, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.m_depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Render target is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.m_framebuffer);
}

void Device::FlushDeletes()
{
    for (const auto& d : pending()) {
        // Zero bytes drops the ledger entry. GL may hand the same name out again after the delete,
        // and a stale entry would then be taken for the new object. Kinds that were never tracked
        // are simply not found.
        detail::TrackGpuMemory(nullptr, d.kind, d.name, 0);
        switch (d.kind) {
        case detail::GpuKind::Texture: glDeleteTextures(1, &d.name); break;
        case detail::GpuKind::Buffer: glDeleteBuffers(1, &d.name); break;
        case detail::GpuKind::VertexArray: glDeleteVertexArrays(1, &d.name); break;
        case detail::GpuKind::Framebuffer: glDeleteFramebuffers(1, &d.name); break;
        case detail::GpuKind::Renderbuffer: glDeleteRenderbuffers(1, &d.name); break;
        }
    }
    pending().clear();
}

void Device::CountDraw(GLsizei indexCount, bool scene)
{
    ++g_stats.drawCalls;
    if (scene) ++g_stats.sceneDrawCalls;
    // Assumes triangle lists: 36 indices count as 12 triangles.
    g_stats.triangles += indexCount / 3;
}

void Device::CountUpload(long bytes, bool texture)
{
    if (texture) g_stats.uploadedTextureBytes += bytes;
    else g_stats.uploadedBufferBytes += bytes;
}

void Device::CountClear() { ++g_stats.fullScreenClears; }
void Device::CountCopy() { ++g_stats.fullScreenCopies; }

void Device::Invalidate(std::initializer_list<GLenum> attachments)
{
    // Acts on the framebuffer bound now, so call it before binding another. The window's
    // framebuffer takes GL_DEPTH, one of our own GL_DEPTH_ATTACHMENT.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, static_cast<GLsizei>(attachments.size()), attachments.begin());
    g_stats.invalidatedAttachments += static_cast<int>(attachments.size());
}

void Device::RenderbufferStorage(GLuint renderbuffer, GLenum format, int width, int height, const char* kind)
{
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    // long long keeps the byte product below from overflowing int. A 1024 x 512 target takes
    // 1,048,576 bytes at 16-bit depth and twice that at 24-bit.
    const long long bpp = format == GL_DEPTH_COMPONENT16 || format == GL_RGB565 ? 2 : 4;
    detail::TrackGpuMemory(kind, detail::GpuKind::Renderbuffer, renderbuffer, bpp * width * height);
}

FrameStats& Device::mutableStats() { return g_stats; }

// RenderTarget lives here: its lifetime is all about GL names.
RenderTarget::RenderTarget(int width, int height) : m_width(width), m_height(height)
{
    m_texture = std::make_unique<Texture>(width, height);
    m_texture->label("render target colour");
    // With no pixels, the first bind allocates storage without uploading or counting anything.
    Device::DropPixels(*m_texture);
}

RenderTarget::~RenderTarget()
{
    // The colour texture is not queued here, as m_texture owns it.
    detail::QueueGpuDelete(detail::GpuKind::Framebuffer, m_framebuffer);
    detail::QueueGpuDelete(detail::GpuKind::Renderbuffer, m_depth);
}

} // namespace engine::gfx
