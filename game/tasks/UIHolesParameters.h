#pragma once
// One hole of the tutorial modal: fixed at a screen point, or following a
// world object (its radius reaching the projected edge object).

#include <glm/vec2.hpp>

#include "engine/core/Node.h"

namespace Nimbo::Tasking {

struct UIHolesParameters {
    glm::vec2 screenPos{0.f};
    engine::Weak<engine::Node> target;
    engine::Weak<engine::Node> edge;
    float pixelSize = 0.f;
    float hardEdgeMultiplier = 1.f;

    UIHolesParameters(glm::vec2 _screenPos, float _pixelSize, float _hardEdgeMultiplier)
        : screenPos(_screenPos), pixelSize(_pixelSize), hardEdgeMultiplier(_hardEdgeMultiplier)
    {
    }
    UIHolesParameters(engine::Node* _target, engine::Node* _edge, float _additionalPixelSize, float _hardEdgeMultiplier)
        : target(_target), edge(_edge), pixelSize(_additionalPixelSize), hardEdgeMultiplier(_hardEdgeMultiplier)
    {
    }
};

} // namespace Nimbo::Tasking
