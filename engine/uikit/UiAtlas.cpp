/*
 * Packs sprites and glyphs into shared textures and fills in sprite pixels on demand. AddSprite
 * reserves a region through a Shelf and, once graphics are initialised, starts painting into a
 * memory buffer in the background. Ensure uploads that buffer, or runs the painter itself when
 * there is none, and does so once per sprite. FrameDrawn tracks how long the item page has gone
 * unseen and releases its GPU copy.
 */
#include "engine/uikit/UiAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Graphics.h"
#include "engine/uikit/Font.h"

namespace engine::ui {

namespace {
// Applied on all four sides, so neighbouring regions lie at least 4 pixels apart and linear
// filtering does not blend them.
constexpr int kGutter = 2;
}

glm::vec4 Sprite::outerUV() const
{
    // Pixel rows count down from the top while v counts up, hence the flip. The result is left,
    // bottom, right, top: a 4 x 4 sprite at y 2 spans v from 1 - 6/896 to 1 - 2/896.
    const float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
    return {static_cast<float>(x) / w, 1.f - static_cast<float>(y + height) / h, static_cast<float>(x + width) / w,
            1.f - static_cast<float>(y) / h};
}

glm::vec4 Sprite::innerUV() const
{
    const float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
    // The border is read as left, bottom, right, top, each moving its edge inward.
    return {(static_cast<float>(x) + border.x) / w, 1.f - (static_cast<float>(y + height) - border.y) / h,
            (static_cast<float>(x + width) - border.z) / w, 1.f - (static_cast<float>(y) + border.w) / h};
}

UiAtlas& UiAtlas::Get()
{
    static UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas()
{
    m_texture = std::make_unique<gfx::Texture>(kWidth, kHeight, gfx::TextureFilter::Linear, gfx::TextureWrap::Clamp);
    m_texture->label("UI atlas");
    m_glyphs = std::make_unique<gfx::Texture>(kGlyphWidth, kGlyphHeight, gfx::TextureFilter::Linear, gfx::TextureWrap::Clamp,
                                              gfx::TextureFormat::R8);
    m_glyphs->label("UI glyph atlas");
    m_items = std::make_unique<gfx::Texture>(kItemWidth, kItemHeight, gfx::TextureFilter::Linear, gfx::TextureWrap::Clamp);
    m_items->label("UI item atlas");
}

glm::ivec2 UiAtlas::Shelf::Reserve(int width, int height, const char* what)
{
    const int w = width + kGutter * 2, h = height + kGutter * 2;
    if (w > this->width) return {-1, -1};
    // A 100 x 50 request takes 104 x 54. With the pen at 2000 in a 2048-wide page it opens a new
    // row below the tallest region so far; the space left in the old row is not used again.
    if (penX + w > this->width) {
        penX = 0;
        penY += rowHeight;
        rowHeight = 0;
    }
    ENGINE_FAIL_IF_V(penY + h > this->height, (glm::ivec2{-1, -1}), std::string(what) + " is full");
    const glm::ivec2 at{penX + kGutter, penY + kGutter};
    penX += w;
    rowHeight = std::max(rowHeight, h);
    return at;
}

glm::ivec2 UiAtlas::Reserve(int width, int height) { return m_shelf.Reserve(width, height, "UI atlas"); }
glm::ivec2 UiAtlas::ReserveGlyph(int width, int height) { return m_glyphShelf.Reserve(width, height, "UI glyph atlas"); }

void UiAtlas::WriteGlyph(int x, int y, int width, int height, const uint8_t* distances)
{
    m_glyphs->SetPixels(x, y, width, height, distances);
}

const Sprite* UiAtlas::AddSprite(const std::string& name, int width, int height, glm::vec4 border, SpritePainter painter,
                                 glm::vec4 padding, Page page)
{
    if (auto it = m_byName.find(name); it != m_byName.end()) return it->second;
    const bool items = page == Page::Items;
    const glm::ivec2 at = items ? m_itemShelf.Reserve(width, height, "UI item atlas") : Reserve(width, height);
    // When there is no room the caller gets the white sprite, and the name stays unregistered, so
    // Find returns null for it.
    if (at.x < 0) return white();
    // A deque keeps its elements in place as it grows at the end, so the pointers in m_byName and
    // those handed out stay valid.
    Sprite& s = m_sprites.emplace_back();
    s.name = name;
    s.x = at.x;
    s.y = at.y;
    s.width = width;
    s.height = height;
    s.border = border;
    s.padding = padding;
    s.atlasWidth = items ? kItemWidth : kWidth;
    s.atlasHeight = items ? kItemHeight : kHeight;
    s.page = items ? m_items.get() : nullptr;
    s.painter = std::move(painter);
    m_byName[name] = &s;
    if (gfx::Graphics::isInitialized() && s.painter) {
        Font::Default(); // a painter may stamp glyphs: the font is made here, never on a worker
        // The task captures copies of the painter and size, not the sprite, so it shares no sprite
        // state with the main thread.
        s.paintedAhead = Deferred<std::vector<uint8_t>>::StartSoon([painter = s.painter, width, height] {
            std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
            painter(px, width, height);
            return px;
        });
    }
    return &s;
}

const Sprite* UiAtlas::Find(std::string_view name) const
{
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const Sprite* UiAtlas::white()
{
    if (!m_white)
        m_white = AddSprite("UI/White", 4, 4, glm::vec4(0.f), [](std::span<uint8_t> px, int, int) {
            std::fill(px.begin(), px.end(), uint8_t{255});
        });
    return m_white;
}

void UiAtlas::Ensure(const Sprite& sprite)
{
    if (sprite.painted) return;
    // Set before any painting, so a sprite with no painter is also marked and not looked at again.
    sprite.painted = true;
    gfx::Texture& page = sprite.page ? *m_items : *m_texture;
    if (sprite.paintedAhead.valid()) {
        page.SetPixels(sprite.x, sprite.y, sprite.width, sprite.height, sprite.paintedAhead.Get().data());
        sprite.paintedAhead = {};
        return;
    }
    if (!sprite.painter) return;
    std::vector<uint8_t> px(static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4, 0);
    sprite.painter(px, sprite.width, sprite.height);
    page.SetPixels(sprite.x, sprite.y, sprite.width, sprite.height, px.data());
}


// Counts whole rows, including the one being filled: penY 54 plus a row of 54 gives 108/896, about
// 0.12.
float UiAtlas::usage() const { return static_cast<float>(m_shelf.penY + m_shelf.rowHeight) / static_cast<float>(kHeight); }

void UiAtlas::FrameDrawn(bool itemsShown)
{
    constexpr int kUnseenFrames = 180;
    m_framesWithoutItems = itemsShown ? 0 : m_framesWithoutItems + 1;
    // Equality makes the release happen once per unseen spell; showing an item resets the count.
    if (m_framesWithoutItems == kUnseenFrames) m_items->ReleaseGpuCopy();
}

float UiAtlas::itemUsage() const
{
    return static_cast<float>(m_itemShelf.penY + m_itemShelf.rowHeight) / static_cast<float>(kItemHeight);
}

float UiAtlas::glyphUsage() const
{
    return static_cast<float>(m_glyphShelf.penY + m_glyphShelf.rowHeight) / static_cast<float>(kGlyphHeight);
}

} // namespace engine::ui
