/*
 * Builds a gradient skybox material and hands it to the caller, who still has to store it in
 * RenderSettings::skybox.
 */
#include "engine/gfx/RenderSettings.h"

namespace engine::gfx {

std::shared_ptr<Material> MakeGradientSkybox(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom, float exponent)
{
    auto m = Material::Create("Skybox/Gradient", "Gradient Skybox");
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetFloat("_Exponent", exponent);
    return m;
}

} // namespace engine::gfx
