#pragma once
// Recolours a set of particle effects: a new start colour, or the hue of a
// colour carried over their start and over-lifetime colours.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::gfx {
class ParticleSystem;
}

namespace Nimbo {

class FXColorChanger final : public engine::Component {
public:
    // Authored
    glm::vec4 m_targetColor{1.f};
    std::vector<engine::gfx::ParticleSystem*> m_fxList;

    void Play(int index);
    // Every start colour becomes the colour, keeping its own alpha.
    void ChangeColor(const glm::vec4& color);
    // Start colours and over-lifetime keys take the colour's hue, keeping their
    // saturation and value (and the start colour's alpha).
    void ShiftHue(const glm::vec4& color);
    void ShiftHue() { ShiftHue(m_targetColor); }
};

} // namespace Nimbo
