/*
 * Draws the skybox material of the render settings with one three-vertex call and no vertex data
 * of its own. Without a material whose shader is of the skybox kind it returns before touching GL.
 * Depth test and depth writes are on again afterwards, while blending and culling stay off.
 */
#include "engine/gfx/SceneRendererParts.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/Device.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderView.h"

namespace engine::gfx::scene {

namespace {
struct SkyIds {
    int top = PropertyToID("_TopColor");
    int horizon = PropertyToID("_HorizonColor");
    int bottom = PropertyToID("_BottomColor");
    int exponent = PropertyToID("_Exponent");
    int sun = PropertyToID("_SunColor");
};
const SkyIds& skyIds()
{
    // The names are turned into ids once, on the first call.
    static const SkyIds ids;
    return ids;
}
} // namespace

void DrawSky(const RenderView& view, const glm::mat4& viewProj)
{
    State& s = S();
    const auto& sky = RenderSettings::Get().skybox;
    if (!sky || sky->shader()->kind() != ShaderKind::Skybox) return;
    glUseProgram(s.sky);
    const glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(s.skyInvViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const SkyIds& ids = skyIds();
    glUniform4fv(s.skyTop, 1, glm::value_ptr(sky->GetVector(ids.top)));
    glUniform4fv(s.skyHorizon, 1, glm::value_ptr(sky->GetVector(ids.horizon)));
    glUniform4fv(s.skyBottom, 1, glm::value_ptr(sky->GetVector(ids.bottom)));
    glUniform1f(s.skyExponent, sky->GetFloat(ids.exponent));
    // lightDirection points the way the light travels, so its negative points towards the sun.
    glUniform4fv(s.skySunDir, 1, glm::value_ptr(-glm::vec4(RenderSettings::Get().lightDirection, 0.f)));
    glUniform4fv(s.skySunColor, 1, glm::value_ptr(sky->GetVector(ids.sun)));
    (void)view;
    glDisable(GL_DEPTH_TEST);
    // The sky leaves no depth behind, so it can't hide anything drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Device::CountDraw(3, true);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

} // namespace engine::gfx::scene
