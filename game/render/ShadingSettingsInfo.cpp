/*
 * Keeps the toon look's fields and the matching global shader floats in step. Init pushes every
 * field at once, while each setter stores its value and pushes just that one. Building or copying
 * a settings object changes nothing on screen until one of these runs. The globals are shared by
 * all instances, so the last write wins.
 */
#include "game/render/ShadingSettingsInfo.h"

#include <cmath>

#include "engine/gfx/Shader.h"

namespace Nimbo {

namespace {
void Global(const char* name, float v) { engine::gfx::Shader::SetGlobalFloat(name, v); }
} // namespace

// Overrides fifteen of the nineteen fields. Rim shadow offset, rim shadow power, rim operation and
// gamma keep their member defaults of 1, 1, 0 and 1. Nothing reaches the shaders until the caller
// runs Init on the result.
ShadingSettingsInfo ShadingSettingsInfo::GameLook()
{
    ShadingSettingsInfo s;
    s.m_shadowRampThreshold = 0.05f;
    s.m_shadowRampSmooth = 1.4f;
    s.m_castedShadowIntensity = 0.8f;
    s.m_shadowIntensity = 0.8f;
    s.m_specularDistance = 0.1f;
    s.m_specularPower = 24.f;
    s.m_specularSmoothness = 0.08f;
    s.m_specularIntensity = 0.35f;
    s.m_rimThreshold = 0.15f;
    s.m_rimPower = 3.f;
    s.m_rimSmoothness = 0.12f;
    s.m_rimIntensity = 0.45f;
    s.m_contrast = 1.05f;
    s.m_brightness = 0.02f;
    s.m_saturation = 1.12f;
    return s;
}

void ShadingSettingsInfo::Init() const
{
    Global("Global_RampThreshold", m_shadowRampThreshold);
    Global("Global_RampSmooth", m_shadowRampSmooth);
    Global("Global_CastedShadowIntensity", m_castedShadowIntensity);
    Global("Global_ShadowIntensity", m_shadowIntensity);
    Global("Global_SpecularDistance", m_specularDistance);
    Global("Global_SpecularPower", m_specularPower);
    Global("Global_SpecularSmoothness", m_specularSmoothness);
    Global("Global_SpecularIntensity", m_specularIntensity);
    Global("Global_RimThreshold", m_rimThreshold);
    Global("Global_RimPower", m_rimPower);
    Global("Global_RimSmoothness", m_rimSmoothness);
    Global("Global_RimShadowOffset", m_rimShadowOffset);
    Global("Global_RimShadowPower", m_rimShadowPower);
    Global("Global_RimIntensity", m_rimIntensity);
    Global("Global_RimOperationAdd_Blend", m_rimOperationAddBlend);
    Global("Global_Contrast", m_contrast);
    Global("Global_Brightness", m_brightness);
    Global("Global_Saturation", m_saturation);
    Global("Global_Gamma", m_gamma);
}

// Generates the setters that store and forward a value unchanged. The rim operation is written by
// hand below because it rounds what it forwards.
#define NIMBO_SHADING_SETTER(Name, field, global) \
    void ShadingSettingsInfo::Name(float v)       \
    {                                             \
        field = v;                                \
        Global(global, v);                        \
    }
// The global name in each row must match the one Init uses for the same field, or the two would
// feed different shader values.
NIMBO_SHADING_SETTER(ShadowRampThreshold, m_shadowRampThreshold, "Global_RampThreshold")
NIMBO_SHADING_SETTER(ShadowRampSmooth, m_shadowRampSmooth, "Global_RampSmooth")
NIMBO_SHADING_SETTER(CastedShadowIntensity, m_castedShadowIntensity, "Global_CastedShadowIntensity")
NIMBO_SHADING_SETTER(ShadowIntensity, m_shadowIntensity, "Global_ShadowIntensity")
NIMBO_SHADING_SETTER(SpecularDistance, m_specularDistance, "Global_SpecularDistance")
NIMBO_SHADING_SETTER(SpecularPower, m_specularPower, "Global_SpecularPower")
NIMBO_SHADING_SETTER(SpecularSmoothness, m_specularSmoothness, "Global_SpecularSmoothness")
NIMBO_SHADING_SETTER(SpecularIntensity, m_specularIntensity, "Global_SpecularIntensity")
NIMBO_SHADING_SETTER(RimThreshold, m_rimThreshold, "Global_RimThreshold")
NIMBO_SHADING_SETTER(RimPower, m_rimPower, "Global_RimPower")
NIMBO_SHADING_SETTER(RimSmoothness, m_rimSmoothness, "Global_RimSmoothness")
NIMBO_SHADING_SETTER(RimShadowOffset, m_rimShadowOffset, "Global_RimShadowOffset")
NIMBO_SHADING_SETTER(RimShadowPower, m_rimShadowPower, "Global_RimShadowPower")
NIMBO_SHADING_SETTER(RimIntensity, m_rimIntensity, "Global_RimIntensity")
NIMBO_SHADING_SETTER(Contrast, m_contrast, "Global_Contrast")
NIMBO_SHADING_SETTER(Brightness, m_brightness, "Global_Brightness")
NIMBO_SHADING_SETTER(Saturation, m_saturation, "Global_Saturation")
NIMBO_SHADING_SETTER(Gamma, m_gamma, "Global_Gamma")
#undef NIMBO_SHADING_SETTER

void ShadingSettingsInfo::RimOperationAdd_Blend(float v)
{
    // The field keeps the exact value so the getter returns what was set: 0.6 is stored as 0.6 but
    // sent as 1. In the default rounding mode 0.5 is sent as 0 and 1.5 as 2.
    m_rimOperationAddBlend = v;
    Global("Global_RimOperationAdd_Blend", std::nearbyint(v));
}

} // namespace Nimbo
