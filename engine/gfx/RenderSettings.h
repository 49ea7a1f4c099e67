#pragma once
// RenderSettings: the scene-wide look that a theme sets: the skybox material,
// linear distance fog, and the key light the toon shading is lit by. One set
// per engine context, reached through Get().

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/ContextState.h"
#include "engine/gfx/Material.h"

namespace engine::gfx {

struct RenderSettings {
    // A "Skybox/Gradient" material (see MakeGradientSkybox); null clears to fogColor.
    std::shared_ptr<Material> skybox;
    bool fog = false;
    glm::vec4 fogColor{0.f, 0.f, 0.f, 1.f};
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    // Direction the key light travels (towards the scene), and its colour.
    glm::vec3 lightDirection{0.45f, -0.75f, 0.5f};
    glm::vec4 lightColor{1.f, 0.97f, 0.92f, 1.f};
    glm::vec4 ambientColor{0.36f, 0.38f, 0.48f, 1.f};
    // The player's settings; quality level 0 has no shadows whatever this says.
    bool shadows = true;
    bool outlines = true;

    static RenderSettings& Get() { return ContextState::State<RenderSettings>(); }
};

// A vertical three-colour gradient: top at the zenith, horizon at eye level,
// bottom below; exponent > 1 keeps the horizon band narrower.
std::shared_ptr<Material> MakeGradientSkybox(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom, float exponent = 1.2f);

} // namespace engine::gfx
