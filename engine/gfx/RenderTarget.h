#pragma once
// RenderTarget: an offscreen colour + depth buffer a camera can draw into.
// Its colour is a Texture, so the UI can show it (rows come out bottom-up;
// the sprite batch flips them).

#include <memory>

#include "engine/gfx/Texture.h"

namespace engine::gfx {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const Texture& texture() const { return *m_texture; }

private:
    friend class Device;
    int m_width;
    int m_height;
    std::unique_ptr<Texture> m_texture;
    uint32_t m_framebuffer = 0;
    uint32_t m_depth = 0;
};

} // namespace engine::gfx
