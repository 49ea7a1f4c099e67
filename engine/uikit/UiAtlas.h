#pragma once
// UiAtlas: the textures the UI draws from: generated sprites (RGBA) and the
// font's signed-distance glyphs (one channel, which the text shader reads). Images and text
// already batch apart by mode, so the glyphs' own texture costs no draw call
// and a quarter of the memory. The sprites of every screen share one page;
// the shop's item icons have a page of their own, which reaches the GPU only
// when a screen shows one. Each is sized to what its screens register, with
// room to spare. Regions are reserved at registration; pixels are painted
// lazily when first drawn.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gfx/Texture.h"
#include "engine/uikit/Sprite.h"

namespace engine::ui {

class UiAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 896;
    static constexpr int kItemWidth = 2048;
    static constexpr int kItemHeight = 768;
    static constexpr int kGlyphWidth = 2048;
    static constexpr int kGlyphHeight = 384;
    enum class Page { Screens, Items };

    static UiAtlas& Get();

    // Reserves a region and remembers how to paint it. A name already
    // registered returns the existing sprite unchanged.
    const Sprite* AddSprite(const std::string& name, int width, int height, glm::vec4 border, SpritePainter painter,
                            glm::vec4 padding = glm::vec4(0.f), Page page = Page::Screens);
    const Sprite* Find(std::string_view name) const;
    // An opaque white sprite for images without one.
    const Sprite* white();

    // Top-left of a free w x h region (with a gutter), or {-1, -1} when full.
    glm::ivec2 Reserve(int width, int height);
    // Paints the sprite's region now if it has not been painted.
    void Ensure(const Sprite& sprite);
    // The same for glyphs, in their one-channel texture.
    glm::ivec2 ReserveGlyph(int width, int height);
    void WriteGlyph(int x, int y, int width, int height, const uint8_t* distances);

    const gfx::Texture& texture() const { return *m_texture; }
    const gfx::Texture& glyphTexture() const { return *m_glyphs; }
    const gfx::Texture& itemTexture() const { return *m_items; }
    // Fraction of the atlas rows used so far (sprites; glyphs).
    float usage() const;
    float glyphUsage() const;
    float itemUsage() const;
    // Called once a frame: the item page leaves the GPU after a few seconds unseen.
    void FrameDrawn(bool itemsShown);

private:
    UiAtlas();
    // Rows of regions, left to right, top to bottom.
    struct Shelf {
        int width, height;
        int penX = 0, penY = 0, rowHeight = 0;
        glm::ivec2 Reserve(int w, int h, const char* what);
    };
    std::unique_ptr<gfx::Texture> m_texture;
    std::unique_ptr<gfx::Texture> m_glyphs;
    std::unique_ptr<gfx::Texture> m_items;
    std::deque<Sprite> m_sprites;
    std::unordered_map<std::string, const Sprite*> m_byName;
    Shelf m_shelf{kWidth, kHeight};
    Shelf m_glyphShelf{kGlyphWidth, kGlyphHeight};
    Shelf m_itemShelf{kItemWidth, kItemHeight};
    int m_framesWithoutItems = 0;
    const Sprite* m_white = nullptr;
};

} // namespace engine::ui
