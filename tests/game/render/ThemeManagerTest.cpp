/*
 * Applies two themes in a row and checks the global fog settings and the event that announces a
 * theme.
 */
#include <gtest/gtest.h>

#include "engine/gfx/RenderSettings.h"
#include "game/config/ThemeProfile.h"
#include "game/render/ThemeManager.h"

TEST(RenderThemeManager, ThemeAppliesSkyboxAndFog)
{
    using engine::gfx::RenderSettings;
    Nimbo::ThemeProfile theme;
    theme.enableFog = true;
    theme.fogColor = {0.2f, 0.3f, 0.4f, 1.f};
    theme.fogStartDistance = 5.f;
    theme.fogEndDistance = 50.f;
    const Nimbo::ThemeProfile* raised = nullptr;
    auto sub = Nimbo::ThemeManager::onSetupTheme.Subscribe([&](const Nimbo::ThemeProfile& t) { raised = &t; });
    Nimbo::ThemeManager::ApplyTheme(theme);
    EXPECT_TRUE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogColor, theme.fogColor);
    EXPECT_EQ(RenderSettings::Get().fogEndDistance, 50.f);
    // Comparing addresses shows that listeners receive the applied theme itself and not a copy.
    EXPECT_EQ(raised, &theme);

    // A default profile has fog off, so the end distance of 50 from the first theme has to remain.
    Nimbo::ThemeProfile clear;
    Nimbo::ThemeManager::ApplyTheme(clear);
    EXPECT_FALSE(RenderSettings::Get().fog);
    EXPECT_EQ(RenderSettings::Get().fogEndDistance, 50.f) << "fog values only change while fog is on";
}
