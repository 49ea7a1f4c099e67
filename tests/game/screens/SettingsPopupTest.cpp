// The settings popup over the real game [popups][settings]: opened from the
// main panel and the HUD with the game paused; every row changes what is
// stored (save, preference store, sound settings file, each written at once)
// and what the game does (haptics, reminders, FPS counter, renderer quality,
// mixer volumes); a restart shows the stored values.

#include "PopupsFixture.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/platform/DeviceQuality.h"
#include "engine/platform/QualitySettings.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Image.h"
#include "game/content/ui/UiSprites.h"
#include "game/render/MotionComfort.h"
#include "game/services/HapticPlayer.h"
#include "game/save/PlayerPrefKey.h"
#include "game/sound/SaveLoadAudioSettings.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerSettingsInfo.h"
#include "game/screens/SettingsElements.h"
#include "game/screens/SettingsPopup.h"

using namespace screenstest;
using Nimbo::SoundManagerTracks;
using Nimbo::Scene::MainScene::UI::SettingsPopup;

namespace {

// Works the rows of the settings popup by taps and drags, then checks each change where it has to
// arrive: on the control, in the running game and in the files on disk. OpenFromTheHud boots the
// game and starts a level itself, while OpenFromTheMainPanel needs a game already booted. The row
// helpers search by name inside the popup, so it has to be open first. The disk helpers step the
// game through a save interval before they read, which also lets animations move on. Two tests
// restart the harness to see which values come back.
class ScreensSettingsPopup : public PopupsFixture {
protected:
    // Boots by itself, so a test calls it in place of Boot. A failed ASSERT in here leaves only
    // this helper; the calling test runs on.
    void OpenFromTheHud()
    {
        Boot([] { PastAllSteps(); });
        StartPlaying();
        ASSERT_TRUE(Tap("SettingButton"));
        ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    }
    // Needs the main panel in front and ready for taps, after Boot or a restart.
    void OpenFromTheMainPanel()
    {
        ASSERT_TRUE(Tap("SettingsBtn"));
        ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    }
    // Searches within the row because rows share button names: LeftBtn and RightBtn exist in both
    // the strength and the quality row. Returns false for a missing row, a missing button or a tap
    // that lands on nothing, and steps two frames in every case.
    bool TapRow(const char* row, const char* button = "PushButton")
    {
        engine::Node* r = In("SettingsPopup", row);
        engine::Node* b = r ? r->FindInDescendants(button) : nullptr;
        const bool hit = b && engine::ui::UiSystem::Get().events().Tap(b);
        harness->Step(2);
        return hit;
    }
    // The dot's x tells how a switch is drawn: 40 when on, -40 when off.
    float DotX(const char* row) const { return engine::ui::Rt(In("SettingsPopup", row)->FindInDescendants("DotRectTfm"))->anchoredPosition().x; }
    void AwaitTheSave() const
    {
        // Saving goes by interval, so a whole one is stepped through before the flush; reading
        // sooner could find the old values.
        harness->StepSeconds(Nimbo::Session::kSaveInterval);
        Nimbo::GameDatas::FlushSaves();
    }
    static Nimbo::SoundManagerSettingsInfo& sound() { return *Nimbo::SoundManager::Instance()->settingsInfo; }
    // The save as it is on disk once the save interval has passed, and the
    // preference store file.
    nlohmann::json SavedOnDisk() const
    {
        AwaitTheSave();
        std::ostringstream out, err;
        EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
    nlohmann::json PrefsOnDisk() const
    {
        // Waits on its own, so a call right after SavedOnDisk steps through a second interval.
        AwaitTheSave();
        std::ifstream in(harness->dataDir() / "prefs.json");
        return nlohmann::json::parse(in);
    }
    Nimbo::Scene::MainScene::UI::ClickSoundSlider* Slider(const char* row) const
    {
        return In("SettingsPopup", row)->FindInDescendants("Slider")->GetComponent<Nimbo::Scene::MainScene::UI::ClickSoundSlider>();
    }
    // A point of the slider's track at t (0 left, 1 right), in UI space.
    glm::vec2 TrackPoint(const char* row, float t) const
    {
        // Mixes along the bottom edge from c[0] to c[3], then goes up half the height. With a
        // track from x 100 to 500 and y 200 to 240, t = 0.6 gives the point (340, 220).
        const auto c = engine::ui::Rt(In("SettingsPopup", row)->FindInDescendants("FillArea"))->GetWorldCorners();
        return glm::mix(glm::vec2(c[0]), glm::vec2(c[3]), t) + glm::vec2(0.f, (c[1].y - c[0].y) * 0.5f);
    }
    const engine::ui::CanvasGroup* StrengthRow() const
    {
        return In("SettingsPopup", "HapticsIntensityElement")->GetComponent<engine::ui::CanvasGroup>();
    }
    // The intensity a vibration of the game records now.
    static float PlayedIntensity()
    {
        // Clearing first makes the last entry the one played here, and -1 stands for nothing
        // recorded. It also wipes what came before, so a test has to read its own counts before
        // calling this.
        engine::sdk::Haptics::ClearHistory();
        Nimbo::HapticPlayer::PlayGlobalHaptic(engine::sdk::HapticTypes::LightImpact, true);
        const auto& played = engine::sdk::Haptics::IntensityHistory();
        return played.empty() ? -1.f : played.back();
    }
    // Tests compare the returned pointer with the one from UiSprites::Get, so it is the same
    // sprite object that counts, not an equal picture.
    const engine::ui::Sprite* IconOf(const char* row) const
    {
        return In("SettingsPopup", row)->FindInDescendants("Icon")->GetComponent<engine::ui::Image>()->sprite();
    }
};

// The harness keeps stepping frames under the popup while game time stands still. The game clock
// and the boss timer are therefore read before and after a second of stepping, and again after
// closing to see the clock move.
TEST_F(ScreensSettingsPopup, OpeningFromTheHudPausesTheGameAndClosingResumesIt)
{
    OpenFromTheHud();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    const float gameTime = engine::Time::time();
    const float boss = game()->BossTimeRemaining();
    harness->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime) << "no game time passes under the popup";
    EXPECT_FLOAT_EQ(game()->BossTimeRemaining(), boss);
    EXPECT_FALSE(Tap("NeedNewTurretButton")) << "the popup covers the HUD";
    EXPECT_FALSE(In("SettingsPopup", "VersionText")->GetComponent<engine::ui::Text>()->text().empty());
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    EXPECT_FALSE(Shown("SettingsPopup")) << "the close button closes at once";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    harness->StepSeconds(0.5);
    EXPECT_GT(engine::Time::time(), gameTime);
}

TEST_F(ScreensSettingsPopup, OpensFromTheMainPanelWithRowsAlternatingTheirBackground)
{
    Boot();
    OpenFromTheMainPanel();
    const char* rows[] = {"MusicSlider",         "SfxSlider",         "VibrationElement",     "HapticsIntensityElement",
                          "NotificationElement", "FpsCounterElement", "QualityChooseElement", "CalmMotionElement"};
    // Rows with an odd index show the background: MusicSlider (0) does not, SfxSlider (1) does,
    // and so on down to CalmMotionElement (7), which does.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(In("SettingsPopup", rows[i])->FindInDescendants("BackColorImg")->activeSelf(), i % 2 == 1) << rows[i];
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    EXPECT_TRUE(Shown("MainPanel"));
}

TEST_F(ScreensSettingsPopup, VibrationSwitchStopsHapticsAndIsWrittenSoon)
{
    OpenFromTheHud();
    ASSERT_TRUE(datas().isVibrationActive());
    EXPECT_FLOAT_EQ(DotX("VibrationElement"), 40.f);
    ASSERT_TRUE(TapRow("VibrationElement"));
    EXPECT_FALSE(datas().isVibrationActive());
    EXPECT_FALSE(engine::sdk::Haptics::IsHapticsActive());
    // Cleared after the tap, so the count below covers only the vibration asked for on the next
    // line.
    engine::sdk::Haptics::ClearHistory();
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::LightImpact);
    EXPECT_EQ(engine::sdk::Haptics::TotalCount(), 0u) << "vibrations are dropped";
    EXPECT_EQ(SavedOnDisk()["vibrationActive"], false);
    // The switch is stored twice, as a bool in the save and as an int in the preferences, and both
    // have to follow.
    EXPECT_EQ(PrefsOnDisk()["ints"][Nimbo::PlayerPrefKey::VibrationActive], 0);
    harness->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(DotX("VibrationElement"), -40.f) << "the dot slid over in real time";

    ASSERT_TRUE(TapRow("VibrationElement"));
    EXPECT_TRUE(engine::sdk::Haptics::IsHapticsActive());
    EXPECT_EQ(SavedOnDisk()["vibrationActive"], true);
}

TEST_F(ScreensSettingsPopup, HapticsStrengthStepsAreFeltAndWrittenSoon)
{
    OpenFromTheHud();
    EXPECT_EQ(Text("StrengthValueTmp"), "Medium");
    EXPECT_FLOAT_EQ(PlayedIntensity(), 1.f) << "medium plays vibrations as authored";
    struct Step {
        const char* button;
        int step;
        const char* label;
        float intensity;
        bool felt;
    };
    // The rows run in order from Medium, step 1. Left goes to 0 and a second left stays there;
    // right goes to 1, then 2, and a last right stays at 2. Unlike the quality row, this one stops
    // at its ends.
    const Step steps[] = {{"LeftBtn", 0, "Light", 0.5f, true},     {"LeftBtn", 0, "Light", 0.5f, false},
                          {"RightBtn", 1, "Medium", 1.f, true},    {"RightBtn", 2, "Strong", 1.5f, true},
                          {"RightBtn", 2, "Strong", 1.5f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.label);
        // Makes the count below that of this tap alone; PlayedIntensity in the step before left an
        // entry of its own.
        engine::sdk::Haptics::ClearHistory();
        ASSERT_TRUE(TapRow("HapticsIntensityElement", s.button));
        // Has to be read before PlayedIntensity further down, which clears the history and plays a
        // vibration itself.
        EXPECT_EQ(engine::sdk::Haptics::TotalCount(), s.felt ? 1u : 0u) << "a new strength is felt, an end stop is not";
        EXPECT_EQ(Text("StrengthValueTmp"), s.label);
        EXPECT_EQ(datas().playerPrefDatas().hapticsIntensity, s.step);
        EXPECT_EQ(PrefsOnDisk()["ints"][Nimbo::PlayerPrefKey::HapticsIntensity], s.step);
        EXPECT_FLOAT_EQ(PlayedIntensity(), s.intensity);
    }
    // The strength is kept in the preferences alone.
    EXPECT_FALSE(SavedOnDisk().contains("hapticsIntensity")) << "the save's format is unchanged";
}

TEST_F(ScreensSettingsPopup, HapticsStrengthIsGreyedWhileVibrationIsOff)
{
    OpenFromTheHud();
    EXPECT_FLOAT_EQ(StrengthRow()->alpha, 1.f);
    ASSERT_TRUE(TapRow("VibrationElement"));
    EXPECT_LT(StrengthRow()->alpha, 0.5f);
    // The tap's result is not asserted: what matters is that the label and the stored step stay as
    // they were.
    TapRow("HapticsIntensityElement", "RightBtn");
    EXPECT_EQ(Text("StrengthValueTmp"), "Medium") << "a greyed stepper takes no tap";
    EXPECT_EQ(datas().playerPrefDatas().hapticsIntensity, 1);

    ASSERT_TRUE(TapRow("VibrationElement"));
    EXPECT_FLOAT_EQ(StrengthRow()->alpha, 1.f);
    // One step right from the untouched Medium gives Strong, which shows that the greyed tap was
    // not merely delayed.
    ASSERT_TRUE(TapRow("HapticsIntensityElement", "RightBtn"));
    EXPECT_EQ(Text("StrengthValueTmp"), "Strong");
}

TEST_F(ScreensSettingsPopup, NotificationsOffCancelsTheScheduledReminders)
{
    OpenFromTheHud();
    // Without reminders to begin with, the empty list checked below would prove nothing.
    ASSERT_EQ(engine::sdk::LocalNotifications::Pending().size(), 3u) << "the launch scheduled three reminders";
    ASSERT_TRUE(TapRow("NotificationElement"));
    EXPECT_FALSE(datas().enableNotifications());
    EXPECT_TRUE(engine::sdk::LocalNotifications::Pending().empty());
    // The game keeps its own list of reminders in the save data, and it has to be emptied along
    // with the platform's.
    EXPECT_EQ(datas().localNotifications().Count(), 0);
    EXPECT_EQ(SavedOnDisk()["enableNotifications"], false);
    EXPECT_EQ(PrefsOnDisk()["ints"][Nimbo::PlayerPrefKey::EnableNotifications], 0);
}

TEST_F(ScreensSettingsPopup, FpsCounterShowsEverySecondWhilePaused)
{
    OpenFromTheHud();
    EXPECT_FALSE(Shown("FPS"));
    ASSERT_TRUE(TapRow("FpsCounterElement"));
    EXPECT_TRUE(datas().isFPSCounterVisible());
    // Just over a second, so that the counter's one-second refresh has come round. The popup holds
    // game time at 0, so the counter cannot be running on it.
    harness->StepSeconds(1.1);
    EXPECT_TRUE(Shown("FPS"));
    EXPECT_EQ(Text("FPS"), "60fps");
    EXPECT_EQ(SavedOnDisk()["isFPSCounterVisible"], true);
    ASSERT_TRUE(TapRow("FpsCounterElement"));
    EXPECT_FALSE(Shown("FPS"));
}

TEST_F(ScreensSettingsPopup, QualityWrapsBothWaysAndChangesWhatTheRendererDraws)
{
    OpenFromTheHud();
    using engine::platform::QualitySettings;
    ASSERT_EQ(datas().inGameQuality(), 2);
    EXPECT_EQ(Text("ValueTmp"), "High");
    struct Step {
        const char* button;
        int quality;
        const char* label;
        bool shadows, outlines;
    };
    // Starts from High, level 2: right wraps to 0 and goes on to 1, left goes back to 0 and wraps
    // to 2. Shadows and outlines are off at level 0 only. Each row depends on the level the one
    // before it left.
    const Step steps[] = {{"RightBtn", 0, "Low", false, false}, {"RightBtn", 1, "Mid", true, true},
                          {"LeftBtn", 0, "Low", false, false}, {"LeftBtn", 2, "High", true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        ASSERT_TRUE(TapRow("QualityChooseElement", s.button));
        EXPECT_EQ(datas().inGameQuality(), s.quality);
        EXPECT_EQ(Text("ValueTmp"), s.label);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), s.quality);
        EXPECT_EQ(engine::gfx::RenderSettings::Get().shadows, s.shadows);
        EXPECT_EQ(engine::gfx::RenderSettings::Get().outlines, s.outlines);
        // Read on every round, so each level has to reach the disk and not just the last one.
        EXPECT_EQ(SavedOnDisk()["inGameQuality"], s.quality);
    }
}

TEST_F(ScreensSettingsPopup, TheDevicesLevelHoldsUntilThePlayerPicksOneAndThePickIsKept)
{
    using engine::platform::DeviceQuality;
    using engine::platform::QualitySettings;
    // Waits for the same state as Boot does, and returns the result so that the test itself can
    // assert on it.
    const auto restart = [this] {
        harness->Restart(Nimbo::Scene::kInitScene);
        return harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0);
    };
    // Forgets the reported device however the test ends, also when an ASSERT returns early.
    // Otherwise the report would carry over to later tests in the same process, which expect to
    // start at High.
    struct Unreport {
        ~Unreport() { DeviceQuality::Forget(); }
    } unreport;
    // Reported before Boot, because the launch is what picks the starting level from it.
    DeviceQuality::Report({720, 1280, 2.f, "Mali-T720", 3072});
    Boot();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "a weak phone starts low, not high";
    EXPECT_EQ(datas().inGameQuality(), 0) << "and the settings show it";
    OpenFromTheMainPanel();
    EXPECT_EQ(Text("ValueTmp"), "Low");
    // From level 0 one step left wraps to 2, the level furthest from the device's.
    ASSERT_TRUE(TapRow("QualityChooseElement", "LeftBtn"));
    ASSERT_EQ(datas().inGameQuality(), 2);
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));
    // The weak device is still reported during this launch, so a level of 2 can only come from the
    // stored pick.
    ASSERT_TRUE(restart());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the player's pick wins over the device";
}

// One drag runs from the right end through 0.5 to 0 and is released at 0.6. The volume follows at
// every move, while the icon and the file wait for the release. The mute button is then tapped
// twice, which has to bring back 0.6.
TEST_F(ScreensSettingsPopup, VolumeFollowsTheFingerAndTheIconTheRelease)
{
    OpenFromTheHud();
    auto& events = engine::ui::UiSystem::Get().events();
    const auto* audible = Nimbo::Content::UiSprites::Get("Icon/Music");
    const auto* muted = Nimbo::Content::UiSprites::Get("Icon/MusicOff");
    ASSERT_EQ(IconOf("MusicSlider"), audible);
    events.PointerDown(0, TrackPoint("MusicSlider", 1.f));
    harness->Step(2);
    events.PointerMove(0, TrackPoint("MusicSlider", 0.5f));
    harness->Step(2);
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Music), 0.5f, 0.03f);
    events.PointerMove(0, TrackPoint("MusicSlider", 0.f));
    harness->Step(2);
    // The left end gives 0.0001 and not 0; muting sets the same value.
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Music), 0.0001f, 1e-4f);
    EXPECT_EQ(IconOf("MusicSlider"), audible) << "not while dragging";
    events.PointerUp(0, TrackPoint("MusicSlider", 0.6f));
    harness->Step(2);
    // No move to 0.6 came before the release, so the release has to set the value itself.
    EXPECT_NEAR(Slider("MusicSlider")->value(), 0.6f, 0.03f) << "the release point counts";
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Music), 0.6f, 0.03f);
    EXPECT_EQ(IconOf("MusicSlider"), audible);
    // Loaded from the file and not taken from the live settings, so it shows that the release
    // wrote it.
    auto file = Nimbo::SaveLoadAudioSettings::Load("sound.settings");
    ASSERT_TRUE(file.has_value()) << "written on release";
    EXPECT_NEAR(file->MusicVolume, 0.6f, 0.03f);
    EXPECT_NEAR(PrefsOnDisk()["floats"][Nimbo::PlayerPrefKey::MusicVolume].get<float>(), 0.6f, 0.03f);
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Sfx), 1.f, 1e-3f) << "the other track is left alone";

    // The mute button mutes above the threshold and restores the level below it.
    ASSERT_TRUE(TapRow("MusicSlider"));
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Music), 0.0001f, 1e-4f);
    EXPECT_NEAR(Slider("MusicSlider")->value(), 0.0001f, 1e-4f);
    EXPECT_EQ(IconOf("MusicSlider"), muted);
    // Loaded again, because the earlier result is a snapshot from before the mute.
    file = Nimbo::SaveLoadAudioSettings::Load("sound.settings");
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->MusicOn);
    ASSERT_TRUE(TapRow("MusicSlider"));
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Music), 0.6f, 0.03f);
    EXPECT_EQ(IconOf("MusicSlider"), audible);
}

TEST_F(ScreensSettingsPopup, MuteButtonBelowTheThresholdUnmutesToTheRememberedLevel)
{
    OpenFromTheHud();
    auto* sounds = Nimbo::SoundManager::Instance();
    // The order matters: muting at 0.4 is what makes 0.4 the remembered level. The 0.005 set
    // afterwards is above the muted 0.0001, yet still low enough to count as muted.
    sounds->SetVolumeTrack(SoundManagerTracks::Sfx, 0.4f);
    sounds->MuteTrack(SoundManagerTracks::Sfx);
    sounds->SetVolumeTrack(SoundManagerTracks::Sfx, 0.005f);
    // The volumes were set on the manager and not through the slider, so the row is told to take
    // them over before its icon is checked.
    In("SettingsPopup", "SfxSlider")->GetComponent<Nimbo::Scene::MainScene::UI::SettingsSoundSliderElement>()->UpdateSliderValue();
    EXPECT_EQ(IconOf("SfxSlider"), Nimbo::Content::UiSprites::Get("Icon/SoundOff")) << "0.005 counts as muted";
    ASSERT_TRUE(TapRow("SfxSlider"));
    // The tap could have muted again or kept 0.005; it has to go back to 0.4.
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Sfx), 0.4f, 0.01f) << "the level of the last mute";
    EXPECT_NEAR(Slider("SfxSlider")->value(), 0.4f, 0.01f);
    EXPECT_EQ(IconOf("SfxSlider"), Nimbo::Content::UiSprites::Get("Icon/Sound"));
}

TEST_F(ScreensSettingsPopup, RestartShowsTheStoredValues)
{
    OpenFromTheHud();
    auto& events = engine::ui::UiSystem::Get().events();
    // A press and release at one point, without a move, is enough to set the volume.
    events.PointerDown(0, TrackPoint("SfxSlider", 0.3f));
    events.PointerUp(0, TrackPoint("SfxSlider", 0.3f));
    harness->Step(2);
    // Each row is moved off its starting value, so a launch that fell back to the defaults would
    // fail below. The strength comes before the vibration switch, because a greyed stepper takes
    // no tap.
    TapRow("HapticsIntensityElement", "LeftBtn");
    TapRow("VibrationElement");
    TapRow("FpsCounterElement");
    TapRow("NotificationElement");
    TapRow("QualityChooseElement", "LeftBtn");
    TapRow("CalmMotionElement");
    ASSERT_TRUE(Nimbo::MotionComfort::Calm());
    ASSERT_TRUE(TapIn("SettingsPopup", "CloseBtn"));

    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    EXPECT_NEAR(sound().GetTrackVolume(SoundManagerTracks::Sfx), 0.3f, 0.03f) << "the mixer starts where it was left";
    // One step left from High, level 2.
    EXPECT_EQ(engine::platform::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(engine::sdk::Haptics::IsHapticsActive());
    // The strength is restored even though vibration is off, so switching it back on would play at
    // 0.5.
    EXPECT_FLOAT_EQ(engine::sdk::Haptics::Intensity(), 0.5f) << "vibrations come back at the light strength";
    EXPECT_TRUE(Nimbo::MotionComfort::Calm()) << "a calm screen is kept in the preferences";
    // The restart has already booted the game, so the popup is opened from the main panel;
    // OpenFromTheHud would boot once more.
    OpenFromTheMainPanel();
    EXPECT_EQ(Text("StrengthValueTmp"), "Light");
    EXPECT_LT(StrengthRow()->alpha, 0.5f) << "greyed, since vibration is off";
    EXPECT_NEAR(Slider("SfxSlider")->value(), 0.3f, 0.03f);
    EXPECT_FLOAT_EQ(DotX("VibrationElement"), -40.f);
    EXPECT_FLOAT_EQ(DotX("NotificationElement"), -40.f);
    EXPECT_FLOAT_EQ(DotX("FpsCounterElement"), 40.f);
    EXPECT_FLOAT_EQ(DotX("CalmMotionElement"), 40.f);
    EXPECT_EQ(Text("ValueTmp"), "Mid");
    EXPECT_TRUE(engine::sdk::LocalNotifications::Pending().empty()) << "no reminder with notifications off";
}

TEST_F(ScreensSettingsPopup, MoneyPerMinuteKeepsWhatTheGridMakesWhileThePopupPausesTheGame)
{
    Boot([] { PastAllSteps(); });
    StartPlaying();
    // Set ahead of the purchases so that money does not stop any of the three.
    SetSoft(1000);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("NeedNewTurretButton"));
    harness->StepSeconds(0.5);
    const std::string playing = Text("MoneyWonPerSecondLabel");
    // A label that read 0/min from the start would also be unchanged under the popup, so an
    // earning grid is made sure of first.
    ASSERT_NE(playing, "0/min");
    ASSERT_TRUE(Tap("SettingButton"));
    ASSERT_TRUE(WaitForPopup("SettingsPopup"));
    // Gives the label time to refresh during the pause, when a rate worked out from stopped game
    // time could drop.
    harness->StepSeconds(0.5);
    EXPECT_EQ(Text("MoneyWonPerSecondLabel"), playing);
}

// Every switch, mute, slider, arrow and the close button takes a thumb: at
// least 144 x 144 of the 1080 x 1920 reference screen.
TEST_F(ScreensSettingsPopup, EveryControlTakesAThumb)
{
    Boot();
    OpenFromTheMainPanel();
    // Dividing by the canvas scale turns drawn sizes into reference units: 72 wide at a scale of
    // 0.5 is 144.
    const float scale = Component<engine::ui::Canvas>("MainCanvas")->scaleFactor();
    int controls = 0;
    // A std::function and not auto, because the lambda calls itself through the captured name.
    std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
        if (n->GetComponent<engine::ui::Selectable>() && n->activeInHierarchy()) {
            ++controls;
            // The limit of 143.5 leaves half a unit for rounding below the 144 asked for.
            const engine::ui::Rect r = engine::ui::Rt(n)->worldRect();
            EXPECT_GE(r.width / scale, 143.5f) << n->parent()->name() << "/" << n->name();
            EXPECT_GE(r.height / scale, 143.5f) << n->parent()->name() << "/" << n->name();
        }
        for (engine::Node* c : n->children()) visit(c);
    };
    visit(harness->Find("SettingsPopup"));
    // Guards the walk itself: if it found few controls or none, the size checks would pass without
    // having run.
    EXPECT_GE(controls, 11) << "two volumes and their mutes, three switches, four arrows, close";
}

} // namespace
