/*
 * Checks the configuration layer: initialisation callbacks, default values, asset lookup with
 * theme choice, and the printed build string. The objects are built directly in each test, without
 * an engine loop. GameConfig's callbacks are registered through the class rather than an object,
 * so the fixture gives every test a context of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/ContextState.h"
#include "engine/core/Log.h"
#include "game/config/BuildInfos.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/services/HapticPlayer.h"

using Nimbo::GameConfig;

namespace {
class AppConfiguration : public ::testing::Test {
protected:
    const engine::ContextState context;
};
} // namespace

TEST_F(AppConfiguration, CallbacksRunOnceAtInitialisationThenAtOnce)
{
    int early = 0, late = 0;
    GameConfig::RegisterOnInitializedCallback([&] { ++early; });
    EXPECT_EQ(early, 0);

    GameConfig config;
    // Set before Initialize, which passes the interval on to HapticPlayer.
    config.game.hapticMinInterval = 0.35f;
    engine::LogCapture log;
    config.Initialize();
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameConfig - OnRemoteSettingsUpdate()"));
    EXPECT_EQ(Nimbo::HapticPlayer::globalMinInterval(), 0.35f);

    // Once the configuration is initialised, a new callback runs during registration itself. A
    // second Initialize runs neither callback again.
    GameConfig::RegisterOnInitializedCallback([&] { ++late; });
    EXPECT_EQ(late, 1);
    config.Initialize();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(AppConfiguration, Defaults)
{
    GameConfig c;
    EXPECT_EQ(c.application.targetFrameRate, 60);
    EXPECT_EQ(c.application.notificationChannelID, "MainNotificationChannel");
    EXPECT_FALSE(c.application.enableAds);
    EXPECT_EQ(c.ui.softGainWithFreeRV, 250);
    EXPECT_EQ(c.ui.noThankBtnApparitionDelay, 3.5f);
    EXPECT_EQ(c.game.percentageOfDestructionRequired, 0.7f);
    EXPECT_EQ(c.game.levelUnlockLightning, 32);
    EXPECT_EQ(c.game.gainCurrencyDefaultFeedback, Nimbo::FeedbackFlags::None);
    EXPECT_EQ(c.theme.selectedTheme, -1);
    EXPECT_EQ(c.meta.dailyMainCurrencyGiftValue, 500u);
    Nimbo::UpgraderConfig u;
    EXPECT_EQ(u.basePrice, 50.f);
    EXPECT_EQ(u.maxValue, 30.f);
    // The numeric values are pinned as well as the defaults, so reordering or inserting
    // enumerators shows up here.
    EXPECT_EQ(static_cast<int>(Nimbo::ClaimType::WinPanel), 7);
    EXPECT_EQ(static_cast<int>(Nimbo::FeedbackFlags::Sound), 16);
}

TEST_F(AppConfiguration, RegistryMapsAndThemeChoice)
{
    Nimbo::GameAssets assets;
    auto soft = std::make_shared<Nimbo::CurrencyAsset>("Soft");
    auto softAgain = std::make_shared<Nimbo::CurrencyAsset>("Soft");
    auto gem = std::make_shared<Nimbo::CurrencyAsset>("Gem");
    assets.mainCurrencyAssetList = {soft, gem};
    assets.secondaryCurrencyAssetList = {softAgain};
    assets.Initialize();
    // Assets are keyed by name and the secondary list wins over the main one, so the two Soft
    // assets leave one entry and the map holds two. An unknown name gives null.
    EXPECT_EQ(assets.GetCurrencyAsset("Soft"), softAgain);
    EXPECT_EQ(assets.GetCurrencyAsset("Gem"), gem);
    EXPECT_EQ(assets.GetCurrencyAsset("None"), nullptr);
    EXPECT_EQ(assets.currencyAssetDictionary.size(), 2u);

    auto blue = std::make_shared<Nimbo::ButtonColorPreset>();
    blue->name = "Blue";
    assets.buttonColorPresets = {blue};
    // The preset list was filled after the first Initialize, so the maps have to be built again.
    assets.Initialize();
    EXPECT_EQ(assets.buttonColorPresetDictionary.at("Blue"), blue);

    assets.themes.resize(3);
    Nimbo::ThemeSettings settings;
    settings.levelCountBeforeNewTheme = 2;
    // Without a selected theme the level picks it: 7 / 2 = 3 in whole numbers, and 3 modulo 3
    // themes is 0. Level 2 gives 2 / 2 = 1.
    EXPECT_EQ(assets.GetTheme(settings, 7), &assets.themes[0]);
    EXPECT_EQ(assets.GetTheme(settings, 2), &assets.themes[1]);
    // A selected theme overrides the level. Index 3 is one past the last of the three themes and
    // gives null instead of wrapping round.
    settings.selectedTheme = 2;
    EXPECT_EQ(assets.GetTheme(settings, 7), &assets.themes[2]);
    settings.selectedTheme = 3;
    EXPECT_EQ(assets.GetTheme(settings, 7), nullptr);
}

TEST_F(AppConfiguration, PrintableBuildInfos)
{
    Nimbo::BuildInfos infos;
    EXPECT_EQ(infos.GetBuildVersionNumber(), SHARDFALL_BUILD_NUMBER);
    infos.SetBuildVersionNumber("57");
    EXPECT_EQ(infos.PrintableBuildInfos(), std::string("v") + SHARDFALL_VERSION + " #57");
    // An empty build number keeps the version and the number sign and leaves nothing after them.
    infos.SetBuildVersionNumber("");
    EXPECT_EQ(infos.PrintableBuildInfos(), std::string("v") + SHARDFALL_VERSION + " #");
    infos.SetApplicationVersion();
    EXPECT_EQ(infos.appVersion(), SHARDFALL_VERSION);
}
