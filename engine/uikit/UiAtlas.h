#pragma once
// UiAtlas: the one texture every UI draw samples: generated sprites (RGBA)
// and the font's signed-distance glyphs (distance in alpha, white colour)
// side by side, so images and text batch by mode only. Regions are reserved
// at registration; pixels are painted lazily when first drawn.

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
    static constexpr int kHeight = 2048;

    static UiAtlas& Get();

    // Reserves a region and remembers how to paint it. A name already
    // registered returns the existing sprite unchanged.
    const Sprite* AddSprite(const std::string& name, int width, int height, glm::vec4 border, SpritePainter painter,
                            glm::vec4 padding = glm::vec4(0.f));
    const Sprite* Find(std::string_view name) const;
    // An opaque white sprite for images without one.
    const Sprite* white();

    // Top-left of a free w x h region (with a gutter), or {-1, -1} when full.
    glm::ivec2 Reserve(int width, int height);
    // Paints the sprite's region now if it has not been painted.
    void Ensure(const Sprite& sprite);
    void Write(int x, int y, int width, int height, const uint8_t* rgba);

    const gfx::Texture& texture() const { return *m_texture; }
    // Fraction of the atlas rows used so far.
    float usage() const;

private:
    UiAtlas();
    std::unique_ptr<gfx::Texture> m_texture;
    std::deque<Sprite> m_sprites;
    std::unordered_map<std::string, const Sprite*> m_byName;
    int m_penX = 0, m_penY = 0, m_rowHeight = 0;
    const Sprite* m_white = nullptr;
};

} // namespace engine::ui
