#pragma once
// Texture: pixels kept on the CPU and uploaded lazily by the device (only
// the changed rows), so UI atlases can be edited at any time, also headless
// without GL. RGBA8, or one channel (R8) for masks such as glyph distances:
// the shaders that sample a one-channel texture read its red as alpha.

#include <cstdint>
#include <vector>

namespace engine::gfx {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };
enum class TextureFormat { Rgba8, R8 };

class Texture {
public:
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp,
            TextureFormat format = TextureFormat::Rgba8);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFilter filter() const { return m_filter; }
    TextureWrap wrap() const { return m_wrap; }
    TextureFormat format() const { return m_format; }
    int bytesPerPixel() const { return m_format == TextureFormat::R8 ? 1 : 4; }
    // What the GPU memory figures file it under ("UI atlas").
    const char* label() const { return m_label; }
    void label(const char* kind) { m_label = kind; }

    // Whole image, width * height * bytesPerPixel() bytes, rows top to bottom.
    void SetPixels(const uint8_t* pixels);
    // A sub-rectangle, w * h * bytesPerPixel() bytes tightly packed; clipped to the texture.
    void SetPixels(int x, int y, int w, int h, const uint8_t* pixels);
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // Frees the GPU copy; the next draw uploads the pixels again.
    void ReleaseGpuCopy();
    bool onGpu() const { return m_gl != 0; }

private:
    friend class Device;
    int m_width;
    int m_height;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    TextureFormat m_format;
    const char* m_label = "textures";
    std::vector<uint8_t> m_pixels;
    // Device side: GL name and the dirty row span still to upload.
    uint32_t m_gl = 0;
    int m_dirtyTop = 0;
    int m_dirtyBottom = 0;
};

} // namespace engine::gfx
