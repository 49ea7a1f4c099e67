/*
 * Draws the depth of the shadow casters, seen along the light direction, into one square texture
 * held in the shared scene state. RenderShadowMap drives the rest: it checks the settings, asks
 * ShadowBounds for the area to cover, has EnsureShadowMap provide the texture and then draws the
 * batches. Its results are the matrix and the shadowsThisFrame flag in that state. The matrix is
 * left as it was on an early return, so it counts only while the flag is true.
 */
#include "engine/gfx/SceneRendererParts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/Device.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/platform/QualitySettings.h"

namespace engine::gfx::scene {

void EnsureShadowMap(int size)
{
    State& s = S();
    // A changed size keeps the texture name and only gives it new storage.
    if (s.shadowSize == size && s.shadowTexture) return;
    if (!s.shadowTexture) glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Depth is counted as 4 bytes a texel, so a 2048 map is 16 MiB; the 4LL makes the product
    // 64-bit.
    detail::TrackGpuMemory("shadow map", detail::GpuKind::Texture, s.shadowTexture, 4LL * size * size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison instead of the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!s.shadowFramebuffer) glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so nothing may be drawn to or read from one.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    s.shadowSize = size;
}

// With shadows off (low quality, or the player's switch) the map's memory goes back.
void ReleaseShadowMap()
{
    State& s = S();
    if (!s.shadowTexture) return;
    detail::TrackGpuMemory(nullptr, detail::GpuKind::Texture, s.shadowTexture, 0);
    // The framebuffer object stays; the zeroed name and size make EnsureShadowMap create and
    // attach a new texture.
    glDeleteTextures(1, &s.shadowTexture);
    s.shadowTexture = 0;
    s.shadowSize = 0;
}

// World bounds of the shadow casters (gathered with the object records);
// receivers beyond them only need depth range.
bool ShadowBounds(glm::vec3& lo, glm::vec3& hi)
{
    // While this is false, lo and hi are unset, so callers must not read them after a false
    // return.
    bool any = false;
    for (auto& b : S().batches) {
        if (!b->castsShadows || !b->hasBounds) continue;
        lo = any ? glm::min(lo, b->boundsLo) : b->boundsLo;
        hi = any ? glm::max(hi, b->boundsHi) : b->boundsHi;
        any = true;
    }
    return any;
}

void RenderShadowMap()
{
    State& s = S();
    const int quality = platform::QualitySettings::GetQualityLevel();
    // Cleared first, so that each early return below leaves shadows off for the frame.
    s.shadowsThisFrame = false;
    if (quality < 1 || !RenderSettings::Get().shadows) {
        ReleaseShadowMap();
        return;
    }
    glm::vec3 lo, hi;
    if (!ShadowBounds(lo, hi)) return;
    EnsureShadowMap(platform::QualitySettings::shadowMapSize());
    const glm::vec3 center = (lo + hi) * 0.5f;
    // Half the box diagonal is the radius of a sphere around it, so the fit holds for any light
    // angle. A 6 x 8 x 0 box has diagonal 10, giving 5 * 1.3 = 6.5; the floor keeps a point-sized
    // box from collapsing the projection.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f) * 1.3f;
    const glm::vec3 dir = glm::normalize(RenderSettings::Get().lightDirection);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
    const glm::mat4 lightView = glm::lookAt(center - dir * radius * 3.f, center, up);
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.f, radius * 8.f);
    const glm::mat4 lightViewProj = lightProj * lightView;
    // Scales first, then moves: clip range -1..1 becomes the 0..1 of texture coordinates and
    // depth.
    const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
    s.shadowMatrix = bias * lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glViewport(0, 0, s.shadowSize, s.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    Device::CountClear();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    ForgetAppliedState();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, to keep surfaces from
    // shadowing themselves.
    glPolygonOffset(2.f, 4.f);
    const ToonProgram& p = s.toon[kShadow];
    glUseProgram(p.id);
    glUniform1i(p.objects, 0);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (auto& b : s.batches) {
        if (!b->key.cast || b->live == 0 || b->material->transparent()) continue;
        ApplyCull(b->material->cull(), false);
        DrawBatch(p, *b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    ForgetAppliedState();
    s.shadowsThisFrame = true;
}

} // namespace engine::gfx::scene
