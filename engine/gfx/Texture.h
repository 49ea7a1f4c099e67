#pragma once
// Texture: RGBA8 pixels kept on the CPU and uploaded lazily by the device
// (only the changed rows), so UI atlases can be edited at any time, also
// headless without GL.

#include <cstdint>
#include <vector>

namespace engine::gfx {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFilter filter() const { return m_filter; }
    TextureWrap wrap() const { return m_wrap; }

    // Whole image, width * height * 4 bytes, rows top to bottom.
    void SetPixels(const uint8_t* rgba);
    // A sub-rectangle, w * h * 4 bytes tightly packed; clipped to the texture.
    void SetPixels(int x, int y, int w, int h, const uint8_t* rgba);
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

private:
    friend class Device;
    int m_width;
    int m_height;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    std::vector<uint8_t> m_pixels;
    // Device side: GL name and the dirty row span still to upload.
    uint32_t m_gl = 0;
    int m_dirtyTop = 0;
    int m_dirtyBottom = 0;
};

} // namespace engine::gfx
