#pragma once
// RenderSettings: the scene-wide look that a theme sets: the skybox material,
// linear distance fog, and the key light the toon shading is lit by.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/gfx/Material.h"

namespace engine::gfx {

struct RenderSettings {
    // A "Skybox/Gradient" material (see MakeGradientSkybox); null clears to fogColor.
    static inline std::shared_ptr<Material> skybox;
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.f, 0.f, 0.f, 1.f};
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;
    // Direction the key light travels (towards the scene), and its colour.
    static inline glm::vec3 lightDirection{0.45f, -0.75f, 0.5f};
    static inline glm::vec4 lightColor{1.f, 0.97f, 0.92f, 1.f};
    static inline glm::vec4 ambientColor{0.36f, 0.38f, 0.48f, 1.f};
    // The player's settings; quality level 0 has no shadows whatever this says.
    static inline bool shadows = true;
    static inline bool outlines = true;
};

// A vertical three-colour gradient: top at the zenith, horizon at eye level,
// bottom below; exponent > 1 keeps the horizon band narrower.
std::shared_ptr<Material> MakeGradientSkybox(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom, float exponent = 1.2f);

} // namespace engine::gfx
