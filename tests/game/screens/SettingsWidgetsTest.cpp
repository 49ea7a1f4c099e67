// The settings bar, the vibration toggle and the settings icon button
// [settings][ui], tapped through the event system over the services root.

#include "game/app/AppFixture.h"

#include "engine/sdk/Haptics.h"
#include "engine/uikit/UI.h"
#include "game/content/sounds/SoundLibraryContent.h"
#include "game/content/ui/UiSprites.h"
#include "game/sound/SaveLoadAudioSettings.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerSettingsInfo.h"
#include "game/ui/PushButton.h"
#include "game/screens/SettingsUI.h"
#include "game/screens/UISettingsButton.h"
#include "game/screens/VibrateButton.h"

using namespace Nimbo;
using namespace Nimbo::Scene::MainScene::UI;
using Sprites = Nimbo::Content::UiSprites;

namespace {

// Each test hangs its widgets under one empty canvas and wires their members by hand, where the
// game would bring them already wired. The fixture supplies the booted app, a sound manager whose
// settings the bar changes, and helpers that build a box or an icon button and tap it.
class ScreensSettingsWidgets : public AppFixture {
protected:
    // The base set-up comes first because booting and the harness depend on it. The screen size is
    // fixed before the canvas exists, and the last step runs one frame with the canvas in place
    // before a test adds to it.
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        sounds = Content::CreateSoundManager(std::make_shared<SoundLibrairyInfo>());
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        harness->Step();
    }
    // The position is an offset from the parent's centre, since both anchor coordinates are 0.5.
    // The returned pointer is only borrowed.
    engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, pos, size);
        return n;
    }
    // The image goes out through a pointer so that one call can fill both the button member and
    // the image member of a widget, as the bar's four toggles do.
    Nimbo::UI::PushButton* ButtonWithIcon(const std::string& name, engine::Node* parent, glm::vec2 pos, engine::ui::Image** icon)
    {
        engine::Node* n = Box(name, parent, pos, {120.f, 120.f});
        *icon = n->AddComponent<engine::ui::Image>();
        return n->AddComponent<Nimbo::UI::PushButton>();
    }
    // Returns whether the event system hit the node. The two frames let the click take effect but
    // are too short for an animation, so callers step further before checking sizes or alpha.
    bool Tap(engine::Node* n)
    {
        const bool hit = engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    // Hands out the live settings by reference, so a read after a tap sees what that tap changed.
    SoundManagerSettings& record() { return sounds->settingsInfo->Settings; }

    SoundManager* sounds = nullptr;
    engine::Node* canvas = nullptr;
};

TEST_F(ScreensSettingsWidgets, SettingsBarOpensTurnsItsIconAndTogglesEachSetting)
{
    engine::Node* barNode = Box("SettingsUI", canvas, {400.f, 700.f}, {120.f, 960.f});
    auto* bar = barNode->AddComponent<SettingsUI>();
    engine::ui::Image* settingsImg = nullptr;
    // The buttons are children of the canvas, not of the bar, so shrinking or fading the bar's
    // node leaves them where they are.
    bar->m_settingsBtn = ButtonWithIcon("SettingsBtn", canvas, {400.f, 800.f}, &settingsImg);
    bar->m_settingsIcon = bar->m_settingsBtn->node();
    bar->m_maskRectTfm = engine::ui::Rt(barNode);
    auto* group = barNode->AddComponent<engine::ui::CanvasGroup>();
    bar->m_canvasGroups = {group};
    // The toggles sit 150 apart and are 120 wide, which leaves a gap of 30: music covers -360 to
    // -240 and sound starts at -210. A tap at one centre therefore cannot land on its neighbour.
    bar->m_musicBtn = ButtonWithIcon("MusicBtn", canvas, {-300.f, 0.f}, &bar->m_musicImg);
    bar->m_soundBtn = ButtonWithIcon("SoundBtn", canvas, {-150.f, 0.f}, &bar->m_soundImg);
    bar->m_vibrationBtn = ButtonWithIcon("VibrationBtn", canvas, {0.f, 0.f}, &bar->m_vibrationImg);
    bar->m_notifBtn = ButtonWithIcon("NotifBtn", canvas, {150.f, 0.f}, &bar->m_notifImg);
    bar->m_musicOnSprite = Sprites::Get("Icon/Music");
    bar->m_musicOffSprite = Sprites::Get("Icon/MusicOff");
    bar->m_soundOnSprite = Sprites::Get("Icon/Sound");
    bar->m_soundOffSprite = Sprites::Get("Icon/SoundOff");
    bar->m_vibrationOnSprite = Sprites::Get("Icon/Vibration");
    bar->m_vibrationOffSprite = Sprites::Get("Icon/VibrationOff");
    bar->m_notifOnSprite = Sprites::Get("Icon/Notifications");
    bar->m_notifOffSprite = Sprites::Get("Icon/NotificationsOff");
    // Init runs after all the members are set. No frame is stepped before the next two checks, so
    // the collapse to a single 120 item and the zero alpha must be applied inside the call.
    bar->Init(nullptr);
    EXPECT_EQ(engine::ui::Rt(barNode)->sizeDelta(), glm::vec2(120.f, 120.f));
    EXPECT_FLOAT_EQ(group->alpha, 0.f);

    ASSERT_TRUE(Tap(bar->m_settingsBtn->node()));
    EXPECT_TRUE(bar->ButtonsShown());
    // The test never gave this image a sprite, so a match can only come from the refresh on
    // opening.
    EXPECT_EQ(bar->m_vibrationImg->sprite(), bar->m_vibrationOnSprite) << "icons refreshed on opening";
    // Gives the opening animation time to end before its final values are compared. The height is
    // 960 - 120 = 840, the full bar without one item.
    harness->StepSeconds(0.6);
    EXPECT_NEAR(engine::ui::Rt(barNode)->sizeDelta().y, 840.f, 1.f) << "960 less one item";
    EXPECT_NEAR(group->alpha, 1.f, 1e-3f);
    EXPECT_NEAR(bar->m_settingsIcon->localEulerAngles().z, 180.f, 1.f);

    ASSERT_TRUE(Tap(bar->m_musicBtn->node()));
    EXPECT_FALSE(record().MusicOn);
    // Muted music keeps a tiny volume instead of an exact zero. The tolerance accepts 0 to 0.0002,
    // far from the 1 expected once it is back on.
    EXPECT_NEAR(sounds->settingsInfo->GetTrackVolume(SoundManagerTracks::Music), 0.0001f, 1e-4f);
    EXPECT_EQ(bar->m_musicImg->sprite(), bar->m_musicOffSprite);
    // The file is read straight after the tap, with no save call from the test. The assertion also
    // guards the dereference on the following line, as Load returns an optional.
    ASSERT_TRUE(SaveLoadAudioSettings::Load("sound.settings").has_value()) << "written at once";
    EXPECT_FALSE(SaveLoadAudioSettings::Load("sound.settings")->MusicOn);
    ASSERT_TRUE(Tap(bar->m_musicBtn->node()));
    EXPECT_TRUE(record().MusicOn);
    EXPECT_NEAR(sounds->settingsInfo->GetTrackVolume(SoundManagerTracks::Music), 1.f, 1e-3f);

    ASSERT_TRUE(Tap(bar->m_soundBtn->node()));
    EXPECT_FALSE(record().SfxOn);
    EXPECT_EQ(bar->m_soundImg->sprite(), bar->m_soundOffSprite);
    ASSERT_TRUE(Tap(bar->m_vibrationBtn->node()));
    // The toggle has to reach both the saved player data and the haptics layer, since either could
    // be left behind by the other.
    EXPECT_FALSE(Session::datas().isVibrationActive());
    EXPECT_FALSE(engine::sdk::Haptics::IsHapticsActive());
    EXPECT_EQ(bar->m_vibrationImg->sprite(), bar->m_vibrationOffSprite);
    ASSERT_TRUE(Tap(bar->m_notifBtn->node()));
    EXPECT_FALSE(Session::datas().enableNotifications());
    EXPECT_EQ(bar->m_notifImg->sprite(), bar->m_notifOffSprite);

    // Closes the bar by a direct call, not by a tap on the settings button. The height returns to
    // one item, 120, and the group fades out again.
    bar->ButtonsShown(false);
    harness->StepSeconds(0.6);
    EXPECT_NEAR(engine::ui::Rt(barNode)->sizeDelta().y, 120.f, 1.f);
    EXPECT_NEAR(group->alpha, 0.f, 1e-3f);
}

TEST_F(ScreensSettingsWidgets, VibrateButtonTogglesWithAMediumImpactAndShowsItsStateAfterAClick)
{
    engine::Node* n = nullptr;
    VibrateButton* toggle = nullptr;
    {
        // Wired before it wakes, as authored.
        engine::ConstructionScope scope;
        // The braces matter: the scope ends with them, and only then does the toggle wake, with
        // its image, button and sprites already in place.
        n = Box("VibrateButton", canvas, {0.f, 0.f}, {120.f, 120.f});
        toggle = n->AddComponent<VibrateButton>();
        toggle->m_image = n->AddComponent<engine::ui::Image>();
        toggle->m_pushButton = n->AddComponent<Nimbo::UI::PushButton>();
        toggle->m_vibration = Sprites::Get("Icon/Vibration");
        toggle->m_noVibration = Sprites::Get("Icon/VibrationOff");
    }
    EXPECT_EQ(toggle->m_image->sprite(), nullptr) << "the authored image until the first click";

    // Starts the count from zero, because the two counts below are running totals over both taps.
    engine::sdk::Haptics::ClearHistory();
    ASSERT_TRUE(Tap(n));
    EXPECT_FALSE(Session::datas().isVibrationActive());
    EXPECT_EQ(toggle->m_image->sprite(), toggle->m_noVibration);
    // This zero is what proves the order. An impact requested before switching off would already
    // count 1 here, and the total after the second tap could still be 1.
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::MediumImpact), 0u) << "switched off first";
    ASSERT_TRUE(Tap(n));
    EXPECT_TRUE(Session::datas().isVibrationActive());
    EXPECT_EQ(toggle->m_image->sprite(), toggle->m_vibration);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::MediumImpact), 1u) << "felt when switched on";
}

TEST_F(ScreensSettingsWidgets, SettingsIconButtonShowsTheIconAndCaptionOfItsState)
{
    engine::Node* n = Box("UISettingsButton", canvas, {0.f, 0.f}, {200.f, 200.f});
    auto* b = n->AddComponent<UISettingsButton>();
    b->m_IconImg = n->AddComponent<engine::ui::Image>();
    b->m_button = n->AddComponent<Nimbo::UI::PushButton>();
    // The button takes a list of caption texts, so the single text is wrapped in braces. It is a
    // child node because the button's own node already holds the image.
    b->m_button->m_titleTmps = {engine::Node::Create("Caption", n)->AddComponent<engine::ui::Text>()};
    b->m_enabledImage = Sprites::Get("Icon/Sound");
    b->m_disableImage = Sprites::Get("Icon/SoundOff");
    b->m_enableTooltip = "Sound on";
    b->m_disableTooltip = "Sound off";
    // SetState is called directly and checked without stepping a frame, so icon and caption must
    // change inside the call. Checking both states shows that neither sprite nor tooltip is stuck.
    b->SetState(false);
    EXPECT_EQ(b->m_IconImg->sprite(), b->m_disableImage);
    EXPECT_EQ(b->m_button->TitleText(), "Sound off");
    b->SetState(true);
    EXPECT_EQ(b->m_IconImg->sprite(), b->m_enabledImage);
    EXPECT_EQ(b->m_button->TitleText(), "Sound on");
}

} // namespace
