/*
 * Checks that shading settings reach the shaders as global floats. Setters on ShadingSettingsInfo
 * write their global at once, Init writes the whole set, and ShadingManager does so for the
 * settings selected on it. The globals are static state that outlives a single settings object, so
 * each test first writes the values it reads or relies on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gfx/Shader.h"
#include "game/render/ShadingManager.h"
#include "game/render/ShadingSettingsInfo.h"
#include "support/EngineFixture.h"

using engine::gfx::Shader;
using Nimbo::ShadingSettingsInfo;

TEST(RenderShadingSettingsInfo, RimOperationGlobalIsRoundedTiesToEven)
{
    // What is passed to the setter, and what the global must then hold.
    struct Case {
        float set;
        float global;
    };
    // A tie goes to the even neighbour: 0.5 gives 0 while 1.5 and 2.5 both give 2. Rounding half
    // away from zero would turn 0.5 into 1 and 2.5 into 3.
    for (Case c : {Case{0.5f, 0.f}, Case{1.5f, 2.f}, Case{0.7f, 1.f}, Case{2.5f, 2.f}, Case{-0.5f, -0.f}}) {
        ShadingSettingsInfo s;
        s.RimOperationAdd_Blend(c.set);
        EXPECT_EQ(Shader::GetGlobalFloat("Global_RimOperationAdd_Blend"), c.global) << c.set;
        // Only the global is rounded; the settings object keeps the raw value.
        EXPECT_EQ(s.RimOperationAdd_Blend(), c.set);
    }
}

TEST(RenderShadingSettingsInfo, InitWritesEveryGlobalAndSettersWriteAtOnce)
{
    ShadingSettingsInfo s;
    s.Init();
    const std::pair<const char*, float> defaults[] = {
        {"Global_RampThreshold", 0.f},       {"Global_RampSmooth", 1.f},        {"Global_CastedShadowIntensity", 1.f},
        {"Global_ShadowIntensity", 0.3f},    {"Global_SpecularDistance", 0.f},  {"Global_SpecularPower", 8.f},
        {"Global_SpecularSmoothness", 0.f},  {"Global_SpecularIntensity", 0.f}, {"Global_RimThreshold", 0.f},
        {"Global_RimPower", 5.f},            {"Global_RimSmoothness", 0.f},     {"Global_RimShadowOffset", 1.f},
        {"Global_RimShadowPower", 1.f},      {"Global_RimIntensity", 0.15f},    {"Global_RimOperationAdd_Blend", 0.f},
        {"Global_Contrast", 1.f},            {"Global_Brightness", 0.f},        {"Global_Saturation", 1.f},
        {"Global_Gamma", 1.f},
    };
    for (auto [name, value] : defaults) EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(name), value) << name;

    // The setter writes 1 to the global, and the Init that follows replaces it with the stored
    // 0.7.
    s.RimOperationAdd_Blend(0.7f);
    s.Init(); // unrounded from Init
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_RimOperationAdd_Blend"), 0.7f);
    s.Saturation(1.3f);
    s.ShadowRampSmooth(0.25f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_Saturation"), 1.3f);
    // The setter is called ShadowRampSmooth, but its global has no "Shadow" in the name.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_RampSmooth"), 0.25f);
}

class RenderShadingManager : public testsupport::EngineFixture {};

TEST_F(RenderShadingManager, WithoutSettingsLogsAndLeavesGlobals)
{
    // A marker unlike the default of 1, so that an unwanted write by the manager would show.
    Shader::SetGlobalFloat("Global_Gamma", 0.5f);
    engine::LogCapture log;
    // Adding the component is enough to start it, which logs the error for the empty selection.
    engine::Node::Create("shading")->AddComponent<Nimbo::ShadingManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "No shading settings have been selected on the manager. Please consider choosing one by opening the "
                             "Shading Editor Window. \n More information on the official Documentation"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_Gamma"), 0.5f);

    auto* manager = engine::Node::Create("shading2")->AddComponent<Nimbo::ShadingManager>();
    manager->selectedShadingSetting = std::make_shared<ShadingSettingsInfo>(ShadingSettingsInfo::GameLook());
    // The manager has already started without settings, so choosing some later needs this explicit
    // call.
    manager->InitGlobalSettings();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_Gamma"), 1.f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Global_ShadowIntensity"), ShadingSettingsInfo::GameLook().ShadowIntensity());
}
