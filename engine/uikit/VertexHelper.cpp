/*
 * Converts colours between float channels and bytes.
 */
#include "engine/uikit/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

glm::u8vec4 ToColor32(const glm::vec4& c)
{
    // Clamping first keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
    auto ch = [](float v) { return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

glm::vec4 FromColor32(const glm::u8vec4& c) { return glm::vec4(c) / 255.f; }

} // namespace engine::ui
