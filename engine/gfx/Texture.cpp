/*
 * Keeps a texture's pixels in CPU memory and tracks which rows the GPU copy still lacks. Edits
 * write to the pixel buffer and widen one dirty row span; no upload happens here. Dropping the GPU
 * copy marks every row dirty again, so the CPU pixels can rebuild it.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/gfx/GpuResource.h"

namespace engine::gfx {

Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap, TextureFormat format)
    : m_width(width), m_height(height), m_filter(filter), m_wrap(wrap), m_format(format)
{
    ENGINE_ASSERT(width > 0 && height > 0 && width <= 8192 && height <= 8192, "texture size out of range");
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel()), 0);
    // The top starts at 0, so the zeroed image counts as wholly dirty from the start.
    m_dirtyBottom = height;
}

Texture::~Texture()
{
    if (m_gl) detail::QueueGpuDelete(detail::GpuKind::Texture, m_gl);
}

void Texture::ReleaseGpuCopy()
{
    // With no CPU pixels there would be nothing to upload again, so the GPU copy stays.
    if (!m_gl || m_pixels.empty()) return;
    detail::QueueGpuDelete(detail::GpuKind::Texture, m_gl);
    m_gl = 0;
    m_dirtyTop = 0;
    m_dirtyBottom = m_height;
}

void Texture::SetPixels(const uint8_t* pixels)
{
    std::memcpy(m_pixels.data(), pixels, m_pixels.size());
    m_dirtyTop = 0;
    m_dirtyBottom = m_height;
}

void Texture::SetPixels(int x, int y, int w, int h, const uint8_t* pixels)
{
    const auto bpp = static_cast<size_t>(bytesPerPixel());
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        // The source keeps its full row width w even when clipped: x = -2, w = 5 skips two source
        // pixels and copies three to column 0.
        const uint8_t* src = pixels + (static_cast<size_t>(row - y) * static_cast<size_t>(w) + static_cast<size_t>(x0 - x)) * bpp;
        uint8_t* dst = m_pixels.data() + (static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(x0)) * bpp;
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * bpp);
    }
    // An empty span is replaced, not merged, or its stale bounds would widen the new one.
    if (m_dirtyTop >= m_dirtyBottom) {
        m_dirtyTop = y0;
        m_dirtyBottom = y1;
    } else {
        m_dirtyTop = std::min(m_dirtyTop, y0);
        m_dirtyBottom = std::max(m_dirtyBottom, y1);
    }
}

} // namespace engine::gfx
