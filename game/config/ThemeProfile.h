#pragma once
// A visual theme: skybox and distance fog.

#include <memory>

#include <glm/vec4.hpp>

#include "engine/gfx/Material.h"

namespace Nimbo {

struct ThemeProfile {
    std::shared_ptr<engine::gfx::Material> skybox;
    bool enableFog = false;
    glm::vec4 fogColor{0.f, 0.f, 0.f, 1.f};
    float fogStartDistance = 0.f;
    float fogEndDistance = 0.f;
};

} // namespace Nimbo
