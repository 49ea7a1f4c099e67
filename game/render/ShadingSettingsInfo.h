/*
 * Holds one set of scene-wide shading values together with the property names used for per-object
 * shading. Getters read the stored field, and the setter overloads of the same name store a value
 * and send it to the shaders at once. A fresh object or the result of GameLook holds values only,
 * and needs Init to make them visible. The per-object names are plain constants that the setters
 * and Init do not touch; callers such as Visual pass them to an InstancedRenderer.
 */
#pragma once
// The scene-wide toon look: nineteen values, each mirrored into a global
// shader value the moment it is set. The static names are the per-object
// shader properties every toon material declares.

#include <string_view>

namespace Nimbo {

// A plain copyable value with no link back to the shaders. Several instances may exist, but they
// all write the same globals, so a getter can differ from what is on screen once another instance
// has written. No range is enforced: values are stored as given.
class ShadingSettingsInfo {
public:
    // The text must match the property name in the shader exactly. These are views, so code that
    // needs a std::string has to build one, as Visual does.
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view OpacityProperty = "_Opacity";
    static constexpr std::string_view ShadowColorProperty = "_ShadowColor";
    // This name has a scene-wide counterpart, Global_RampThreshold, but the two are separate
    // shader values: the setter below writes only the global one.
    static constexpr std::string_view RampThresholdProperty = "_RampThreshold";
    static constexpr std::string_view RampSmoothProperty = "_RampSmooth";
    static constexpr std::string_view CastedShadowIntensityProperty = "_CastedShadowIntensity";
    static constexpr std::string_view ShadowIntensityProperty = "_ShadowIntensity";
    static constexpr std::string_view SpecularColorProperty = "_SpecularColor";
    static constexpr std::string_view SpecularDistanceProperty = "_SpecularDistance";
    static constexpr std::string_view SpecularPowerProperty = "_SpecularPower";
    static constexpr std::string_view SpecularSmoothnessProperty = "_SpecularSmoothness";
    static constexpr std::string_view RimColorProperty = "_RimColor";
    static constexpr std::string_view RimOperationAdd_BlendProperty = "_RimOperationAdd_Blend";
    static constexpr std::string_view RimThresholdProperty = "_RimThreshold";
    static constexpr std::string_view RimPowerProperty = "_RimPower";
    static constexpr std::string_view RimSmoothnessProperty = "_RimSmoothness";
    static constexpr std::string_view RimShadowOffsetProperty = "_RimShadowOffset";
    static constexpr std::string_view RimShadowPowerProperty = "_RimShadowPower";
    static constexpr std::string_view RimIntensityProperty = "_RimIntensity";
    // The highlight group has no scene-wide field in this class, so it is set per object only.
    // Visual animates two of them, the value and the power, for its highlight and hit effects.
    static constexpr std::string_view HighlightColorProperty = "_HighlightColor";
    static constexpr std::string_view HighlightOperationProperty = "_HighlightOperation";
    static constexpr std::string_view HighlightScaleProperty = "_HighlightScale";
    static constexpr std::string_view HighlightPowerProperty = "_HighlightPower";
    static constexpr std::string_view HighlightSpeedProperty = "_HighlightSpeed";
    static constexpr std::string_view HighlightRotationProperty = "_HighlightRotation";
    static constexpr std::string_view HighlightTilingProperty = "_HighlightTiling";
    static constexpr std::string_view HighlightContrastProperty = "_HighlightContrast";
    static constexpr std::string_view HighlightSaturationProperty = "_HighlightSaturation";
    static constexpr std::string_view HighlightGammaProperty = "_HighlightGamma";
    static constexpr std::string_view HighlightValueProperty = "_HighlightValue";
    static constexpr std::string_view ContrastProperty = "_Contrast";
    static constexpr std::string_view BrightnessProperty = "_Brightness";
    static constexpr std::string_view SaturationProperty = "_Saturation";
    static constexpr std::string_view GammaProperty = "_Gamma";
    // Hue shift, the outline pair and world tiling also lack a scene-wide field here.
    static constexpr std::string_view HueShiftProperty = "_HueShift";
    static constexpr std::string_view OutlineColorProperty = "_OutlineColor";
    static constexpr std::string_view OutlineWidthProperty = "_OutlineWidth";
    static constexpr std::string_view WorldTilingProperty = "_WorldTiling";
    // The index equals the number in the name, so NewLineProperty[10] is "_NewLine10"; valid
    // indices run from 0 to 15.
    static constexpr std::string_view NewLineProperty[16] = {
        "_NewLine0", "_NewLine1", "_NewLine2",  "_NewLine3",  "_NewLine4",  "_NewLine5",  "_NewLine6",  "_NewLine7",
        "_NewLine8", "_NewLine9", "_NewLine10", "_NewLine11", "_NewLine12", "_NewLine13", "_NewLine14", "_NewLine15"};

    // The look the game ships with: soft ramp, a touch of specular, a clear rim.
    static ShadingSettingsInfo GameLook();

    // Writes all nineteen global values, in table order (the rim operation unrounded).
    void Init() const;

    // Getter and setter share one name and differ by the argument: ShadowRampThreshold() reads the
    // field, ShadowRampThreshold(0.1f) stores it and updates the global value.
    float ShadowRampThreshold() const { return m_shadowRampThreshold; }
    void ShadowRampThreshold(float v);
    float ShadowRampSmooth() const { return m_shadowRampSmooth; }
    void ShadowRampSmooth(float v);
    float CastedShadowIntensity() const { return m_castedShadowIntensity; }
    void CastedShadowIntensity(float v);
    float ShadowIntensity() const { return m_shadowIntensity; }
    void ShadowIntensity(float v);
    float SpecularDistance() const { return m_specularDistance; }
    void SpecularDistance(float v);
    float SpecularPower() const { return m_specularPower; }
    void SpecularPower(float v);
    float SpecularSmoothness() const { return m_specularSmoothness; }
    void SpecularSmoothness(float v);
    float SpecularIntensity() const { return m_specularIntensity; }
    void SpecularIntensity(float v);
    float RimThreshold() const { return m_rimThreshold; }
    void RimThreshold(float v);
    float RimPower() const { return m_rimPower; }
    void RimPower(float v);
    float RimSmoothness() const { return m_rimSmoothness; }
    void RimSmoothness(float v);
    float RimShadowOffset() const { return m_rimShadowOffset; }
    void RimShadowOffset(float v);
    float RimShadowPower() const { return m_rimShadowPower; }
    void RimShadowPower(float v);
    float RimIntensity() const { return m_rimIntensity; }
    void RimIntensity(float v);
    // Stored as given; the global value gets it rounded to the nearest integer, ties to even.
    float RimOperationAdd_Blend() const { return m_rimOperationAddBlend; }
    void RimOperationAdd_Blend(float v);
    float Contrast() const { return m_contrast; }
    void Contrast(float v);
    float Brightness() const { return m_brightness; }
    void Brightness(float v);
    float Saturation() const { return m_saturation; }
    void Saturation(float v);
    float Gamma() const { return m_gamma; }
    void Gamma(float v);

private:
    // These defaults reach the shaders only through Init. A new field also needs a line in Init
    // and a setter that uses the same global name.
    float m_shadowRampThreshold = 0.f;
    float m_shadowRampSmooth = 1.f;
    float m_castedShadowIntensity = 1.f;
    // GameLook raises this to 0.8, so a default object gives a different look from the shipped
    // one.
    float m_shadowIntensity = 0.3f;
    float m_specularDistance = 0.f;
    float m_specularPower = 8.f;
    float m_specularSmoothness = 0.f;
    float m_specularIntensity = 0.f;
    float m_rimThreshold = 0.f;
    float m_rimPower = 5.f;
    float m_rimSmoothness = 0.f;
    // GameLook does not set this or the rim shadow power, so changing either default changes the
    // shipped look too.
    float m_rimShadowOffset = 1.f;
    float m_rimShadowPower = 1.f;
    float m_rimIntensity = 0.15f;
    // May hold a fraction; only the setter rounds, and only the copy it sends.
    float m_rimOperationAddBlend = 0.f;
    float m_contrast = 1.f;
    float m_brightness = 0.f;
    float m_saturation = 1.f;
    // Also left alone by GameLook, unlike contrast, brightness and saturation above.
    float m_gamma = 1.f;
};

} // namespace Nimbo
