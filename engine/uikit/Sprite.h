#pragma once
// Sprite: a named region of the UI atlas, with nine-slice borders and
// padding in pixels. Its pixels are painted on first draw, so headless runs
// never pay for them; with a renderer they are painted ahead on a start-up
// worker, and the first draw only copies them in.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Deferred.h"

namespace engine::gfx {
class Texture;
}

namespace engine::ui {

// Paints a w x h RGBA image (straight alpha, rows top to bottom).
using SpritePainter = std::function<void(std::span<uint8_t> rgba, int width, int height)>;

struct Sprite {
    std::string name;
    int x = 0, y = 0;          // top-left in the atlas, pixels
    int width = 0, height = 0; // pixels
    glm::vec4 border{0.f};     // left, bottom, right, top
    glm::vec4 padding{0.f};    // left, bottom, right, top
    float pixelsPerUnit = 100.f;
    int atlasWidth = 1, atlasHeight = 1;
    // The atlas page holding it when not the screens' page (a draw call of its own).
    const gfx::Texture* page = nullptr;

    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool hasBorder() const { return border != glm::vec4(0.f); }
    // uMin, vMin, uMax, vMax with v up (0 at the atlas bottom).
    glm::vec4 outerUV() const;
    // The same inside the borders.
    glm::vec4 innerUV() const;

    SpritePainter painter;
    mutable bool painted = false;
    mutable Deferred<std::vector<uint8_t>> paintedAhead;
};

} // namespace engine::ui
