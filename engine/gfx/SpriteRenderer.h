#pragma once
// SpriteRenderer: draws recorded sprite batches over the frame. Internal to gfx.

namespace engine::gfx {

class SpriteBatch;

class SpriteRenderer {
public:
    static bool Init();
    static void Shutdown();
    // Draws into the bound framebuffer of the given pixel size.
    static void Draw(const SpriteBatch& batch, int framebufferWidth, int framebufferHeight);
};

} // namespace engine::gfx
