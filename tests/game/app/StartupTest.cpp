/*
 * Checks the start-up sequence of the application root: the order of its steps, the configuration
 * copy, the ads agent and its poll, and how it treats files from earlier runs. Callbacks are
 * registered before booting and write the frame number into the fixture's journal, so that order
 * and timing are compared together. Tests that need files in place create the harness first, fill
 * its data directory and then boot. Others shut down and boot the same harness again to see what
 * was kept.
 */
#include "AppFixture.h"

#include "game/config/BuildInfos.h"
#include "game/config/GameAssets.h"
#include "game/save/SaveFile.h"

#include <limits>

using Nimbo::ApplicationManager;
using Nimbo::Session;
using Nimbo::GameConfig;
using Nimbo::GameDatas;

using AppStartup = AppFixture;

TEST_F(AppStartup, RunsEveryStepInOrderWithItsFrameWaits)
{
    auto frame = [] { return std::to_string(engine::Time::frameCount()); };
    auto loaded = GameDatas::onLoadComplete.Subscribe([&] { journal.push_back("datas loaded @" + frame()); });
    // Runs between two steps: the configuration is ready, while the saved data is not yet marked
    // as initialised and the asset dictionary is still empty. Code hooked in here cannot rely on
    // either.
    GameConfig::RegisterOnInitializedCallback([&] {
        journal.push_back("config ready @" + frame());
        EXPECT_FALSE(GameDatas::isInitialized());
        EXPECT_TRUE(Session::assets().currencyAssetDictionary.empty());
    });
    GameDatas::RegisterOnInitializedCallback([&] { journal.push_back("datas ready @" + frame()); });
    auto launched = Session::onUTCTimeUpdated.Subscribe([&] {
        journal.push_back("launch bookkeeping @" + frame());
        // The count is already raised when this event fires, so listeners see 1 on a first launch.
        EXPECT_EQ(Session::datas().sessionCount(), 1u);
    });
    // Switched off beforehand, so finding haptics active afterwards proves that start-up applied
    // the setting.
    engine::sdk::Haptics::SetHapticsActive(false);
    Boot();
    harness->Step(4);

    // The save loads when the root starts; the publisher's SDK answers a frame
    // later; the second step of the routine runs one frame after the first.
    EXPECT_EQ(journal, (std::vector<std::string>{"datas loaded @1", "ads initialise", "config ready @2",
                           "datas ready @2", "launch bookkeeping @3"}));
    EXPECT_TRUE(engine::sdk::Haptics::IsHapticsActive());
    EXPECT_EQ(Session::datas().appVersion(), Nimbo::BuildInfos::GetApplicationVersion());
    EXPECT_TRUE(std::filesystem::exists(DataFile(GameDatas::kSaveFileName)));
}

TEST_F(AppStartup, ConfigurationIsARuntimeCopyOfTheAuthoredAsset)
{
    Boot();
    // Taken before the configuration step has run; the root's pointer is the authored asset at
    // this point.
    std::shared_ptr<GameConfig> authored = app->m_gameConfig;
    harness->Step(3);
    EXPECT_NE(&Session::config(), authored.get());
    // Writing through the session must leave the authored value at 60, or a change made in one run
    // would leak into the asset.
    Session::config().application.targetFrameRate = 30;
    EXPECT_EQ(authored->application.targetFrameRate, 60);
}

TEST_F(AppStartup, AdsDisabledNeverStartTheAgentNorThePoll)
{
    std::vector<bool> changes;
    auto sub = Session::onRewardedVideoAvailabilityChange.Subscribe([&](bool a) { changes.push_back(a); });
    Boot(kNewYear2026 + 40 * 86400, [](GameConfig& c) { c.application.enableAds = false; });
    // Three seconds would cover several polls, so the empty lists show that the poll never ran.
    harness->StepSeconds(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(Session::CanWatchRewardedVideo("RV_FreeUpgrade"));
}

TEST_F(AppStartup, VibrationSettingSwitchesHaptics)
{
    BootAndStart();
    Session::datas().isVibrationActive(false);
    // The setting has to travel through the save: it is written by the first run and applied while
    // the second one starts.
    harness->Shutdown();
    harness->Boot("AppTest");
    ASSERT_TRUE(harness->StepUntil([] { return Session::utcInitialized(); }, 1.0));
    EXPECT_FALSE(engine::sdk::Haptics::IsHapticsActive());
}

TEST_F(AppStartup, SecondRootDiesAtOnceAndTheFirstKeepsItsState)
{
    BootAndStart();
    ApplicationManager* first = ApplicationManager::singleton();
    // 41 is a marker. A second root that reloaded the save or counted another session would change
    // it.
    Session::datas().sessionCount(41);
    // Loads the same scene again, which creates a second root beside the one that survived the
    // load.
    harness->engine().LoadScene("AppTest");
    harness->Step(2);
    EXPECT_EQ(ApplicationManager::singleton(), first);
    EXPECT_EQ(Session::datas().sessionCount(), 41u);
    EXPECT_EQ(harness->engine().FindObjectsOfType<ApplicationManager>().size(), 1u);
}

TEST_F(AppStartup, RewardedVideoPollReportsChangesEverySecondOfGameTime)
{
    std::vector<bool> changes;
    auto sub = Session::onRewardedVideoAvailabilityChange.Subscribe([&](bool a) { changes.push_back(a); });
    BootAndStart();
    // The first poll already reports during start-up, since the availability goes from unknown to
    // true.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::NotReachable);
    engine::Time::timeScale(0.f);
    // Three real seconds at scale 0 are no game time, so the lost connection goes unnoticed until
    // the clock runs again.
    harness->StepSeconds(3);
    EXPECT_EQ(changes.size(), 1u);
    engine::Time::timeScale(1.f);
    // Just over one poll period, enough for one check.
    harness->StepSeconds(1.1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::ReachableViaCarrierDataNetwork);
    harness->StepSeconds(1.1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(AppStartup, TemporaryFilesOfInterruptedWritesGoAtStart)
{
    harness = std::make_unique<engine::platform::Harness>(Options(kNewYear2026));
    const auto soundDir = harness->dataDir() / "SavedData" / "SoundManager";
    std::filesystem::create_directories(soundDir);
    const std::filesystem::path leftovers[] = {DataFile("product.sav.tmp"), DataFile("prefs.json.tmp"),
        DataFile("notifications.json.tmp"), soundDir / "sound.settings.tmp"};
    // Each file is 8 MiB (8 << 20 bytes), the size of a large write cut short.
    for (const auto& file : leftovers) std::ofstream(file, std::ios::binary) << std::string(8u << 20, 's');
    std::ofstream(DataFile("player-notes.txt")) << "kept";

    Boot();
    // Checked without stepping a frame: the cleaning is done by the time Boot returns. The notes
    // file shows that it spares other files.
    for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(std::filesystem::exists(DataFile("player-notes.txt")));
}

TEST_F(AppStartup, SessionCountStopsAtItsLimit)
{
    harness = std::make_unique<engine::platform::Harness>(Options(kNewYear2026));
    Nimbo::SavedDatas saved;
    // One more launch would wrap the 32-bit counter to 0 and make the player look new.
    saved.sessionCount = std::numeric_limits<std::uint32_t>::max();
    saved.appVersion = "0.9";
    ASSERT_TRUE(Nimbo::WriteSaveFile(DataFile(GameDatas::kSaveFileName), saved, nullptr));
    BootAndStart();
    EXPECT_EQ(Session::datas().sessionCount(), std::numeric_limits<std::uint32_t>::max());
}
