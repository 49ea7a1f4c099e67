#include "engine/uikit/UiAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Graphics.h"
#include "engine/uikit/Font.h"

namespace engine::ui {

namespace {
constexpr int kGutter = 2;
}

glm::vec4 Sprite::outerUV() const
{
    const float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
    return {static_cast<float>(x) / w, 1.f - static_cast<float>(y + height) / h, static_cast<float>(x + width) / w,
            1.f - static_cast<float>(y) / h};
}

glm::vec4 Sprite::innerUV() const
{
    const float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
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
}

glm::ivec2 UiAtlas::Reserve(int width, int height)
{
    const int w = width + kGutter * 2, h = height + kGutter * 2;
    if (w > kWidth) return {-1, -1};
    if (m_penX + w > kWidth) {
        m_penX = 0;
        m_penY += m_rowHeight;
        m_rowHeight = 0;
    }
    ENGINE_FAIL_IF_V(m_penY + h > kHeight, (glm::ivec2{-1, -1}), "UI atlas is full");
    const glm::ivec2 at{m_penX + kGutter, m_penY + kGutter};
    m_penX += w;
    m_rowHeight = std::max(m_rowHeight, h);
    return at;
}

const Sprite* UiAtlas::AddSprite(const std::string& name, int width, int height, glm::vec4 border, SpritePainter painter,
                                 glm::vec4 padding)
{
    if (auto it = m_byName.find(name); it != m_byName.end()) return it->second;
    const glm::ivec2 at = Reserve(width, height);
    if (at.x < 0) return white();
    Sprite& s = m_sprites.emplace_back();
    s.name = name;
    s.x = at.x;
    s.y = at.y;
    s.width = width;
    s.height = height;
    s.border = border;
    s.padding = padding;
    s.atlasWidth = kWidth;
    s.atlasHeight = kHeight;
    s.painter = std::move(painter);
    m_byName[name] = &s;
    if (gfx::Graphics::isInitialized() && s.painter) {
        Font::Default(); // a painter may stamp glyphs: the font is made here, never on a worker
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
    sprite.painted = true;
    if (sprite.paintedAhead.valid()) {
        Write(sprite.x, sprite.y, sprite.width, sprite.height, sprite.paintedAhead.Get().data());
        sprite.paintedAhead = {};
        return;
    }
    if (!sprite.painter) return;
    std::vector<uint8_t> px(static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4, 0);
    sprite.painter(px, sprite.width, sprite.height);
    Write(sprite.x, sprite.y, sprite.width, sprite.height, px.data());
}

void UiAtlas::Write(int x, int y, int width, int height, const uint8_t* rgba)
{
    m_texture->SetPixels(x, y, width, height, rgba);
}

float UiAtlas::usage() const { return static_cast<float>(m_penY + m_rowHeight) / static_cast<float>(kHeight); }

} // namespace engine::ui
