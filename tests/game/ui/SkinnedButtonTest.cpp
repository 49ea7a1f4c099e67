/*
 * Checks how a SkinnedPushButton passes its state and settings to its PushButtonSkin. The fixture
 * wires a button to a skin with a veil group, shine, badge, unlock effect and title. Title
 * settings on the button reach the skin through UpdateSkinInfos, while interactable changes act at
 * once on greying and idle effects. The tests step time past the start delays, since bounce and
 * unlock run over several frames.
 */
#include "UiTestFixture.h"

#include "engine/sdk/Localization.h"
#include "game/ui/NimboImage.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"

using namespace uitest;
using namespace Nimbo::UI;

namespace {

class UiSkinnedButton : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        engine::ConstructionScope scope;
        engine::Node* root = Canvas();
        engine::Node* n = Box("Shop", root, {0.f, 0.f}, {400.f, 160.f});
        n->AddComponent<engine::ui::Image>()->color({0.f, 0.f, 0.f, 0.f});
        engine::Node* skinNode = Full("Skin", n);
        skin = skinNode->AddComponent<PushButtonSkin>();
        skin->graphicContainer = engine::ui::Rt(skinNode);
        body = skinNode->AddComponent<NimboImage>();
        skin->m_blackVeilType = BlackVeilType::NimboCanvas;
        skin->m_blackVeilCanvas = skinNode->AddComponent<NimboCanvasGroup>();
        // Has to come after body is added, because the group greys only the images in the list it
        // collects here.
        skin->m_blackVeilCanvas->FindAllChildImages();
        // The order is hue, saturation, value, grey: under the veil, body is expected to have
        // saturation 0.2 and grey 1.
        skin->m_blackVeilHsvg = {0.f, 0.2f, 0.8f, 1.f};
        skin->m_bounceLoopStartDelay = 0.2f;
        engine::Node* shine = Full("Shine", skinNode);
        skin->m_scrollShineImage = shine->AddComponent<engine::ui::Image>();
        skin->m_notificationParent = Box("Badge", skinNode, {180.f, 60.f}, {60.f, 60.f});
        skin->m_notificationTmp = Full("BadgeLabel", skin->m_notificationParent)->AddComponent<engine::ui::Text>();
        skin->m_unlockFXGO = Full("Unlock", skinNode);
        skin->m_unlockFXGO->SetActive(false);
        button = n->AddComponent<SkinnedPushButton>();
        button->m_skin = skin;
        button->m_isLoopBouncing = true;
        button->hasScrollShine = true;
        button->hasNotification = true;
        button->m_useTitleText = true;
        button->m_configTitleString = "SHOP";
        skin->m_titleTmps = {Full("Title", skinNode)->AddComponent<engine::ui::Text>()};
    }
    PushButtonSkin* skin = nullptr;
    NimboImage* body = nullptr;
    SkinnedPushButton* button = nullptr;
};

TEST_F(UiSkinnedButton, VeilGreysTheSkinAndStopsIdleEffects)
{
    Step();
    skin->UpdateSkinInfos();
    EXPECT_EQ(button->TitleText(), "SHOP");
    EXPECT_TRUE(skin->m_notificationParent->activeSelf());
    // Longer than the 0.2 s start delay set in the fixture, so the bounce has begun.
    StepSeconds(0.6f);
    EXPECT_TRUE(skin->isLoopBouncing()) << "the idle bounce starts after its delay";
    EXPECT_TRUE(skin->isScrollShining());

    button->isInteractable(false);
    EXPECT_FLOAT_EQ(body->grayscale, 1.f);
    EXPECT_FLOAT_EQ(body->saturation, 0.2f);
    EXPECT_FALSE(skin->isLoopBouncing());
    EXPECT_FALSE(skin->isScrollShining());
    EXPECT_FALSE(skin->m_scrollShineImage->node()->activeSelf());
    // A bounce can be stopped at any point of its swing, so the scale must be reset or the veiled
    // button would stay stretched.
    EXPECT_EQ(skin->node()->localScale(), glm::vec3(1.f));

    button->isInteractable(true);
    EXPECT_FLOAT_EQ(body->grayscale, 0.f);
    // Leaving the veil brings the colour back at once, but the bounce has to start over, so time
    // is stepped again.
    StepSeconds(0.6f);
    EXPECT_TRUE(skin->isLoopBouncing());
}

TEST_F(UiSkinnedButton, BadgeSelectionAndUnlock)
{
    Step();
    button->ShowNotification("3");
    EXPECT_EQ(skin->m_notificationTmp->text(), "3");
    button->HideNotification();
    EXPECT_FALSE(skin->m_notificationParent->activeSelf());

    int interactable = 0, finished = 0;
    skin->onUnlockAnimationSetInteractableAction = [&] { ++interactable; };
    skin->onUnlockAnimationFinishedAction = [&] { ++finished; };
    // Unlocking runs on real time, so it must finish even in a paused game.
    engine::Time::timeScale(0.f);
    button->LaunchUnlockAnimation();
    Step(2);
    EXPECT_TRUE(skin->m_unlockFXGO->activeSelf());
    StepSeconds(0.75f);
    // The order matters: the button is made usable partway through, by about 0.75 s, then the
    // finished callback fires, and the effect object switches off last.
    EXPECT_EQ(interactable, 1);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(finished, 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(skin->m_unlockFXGO->activeSelf());
    engine::Time::timeScale(1.f);
}

} // namespace

TEST_F(UiSkinnedButton, TitleTermsShowTheirTextAndFollowTheLanguage)
{
    namespace Localization = engine::sdk::Localization;
    // The English text for SHOP differs from the term itself, so a title shown as written cannot
    // be mistaken for a translated one.
    Localization::AddTranslations("English", {{"SHOP", "STORE"}, {"BTN_GOT_IT", "GOT IT!"}});
    Localization::AddTranslations("French", {{"SHOP", "BOUTIQUE"}});
    auto* localized = skin->m_titleTmps.front()->node()->AddComponent<engine::sdk::LocalizedText>();
    skin->m_titleLocalizations = {localized};

    skin->UpdateSkinInfos(); // a plain title is shown as written
    EXPECT_EQ(button->TitleText(), "SHOP");
    Localization::SetLanguage("French");
    EXPECT_EQ(button->TitleText(), "SHOP");

    // Setting the flag is not enough by itself. UpdateSkinInfos passes it on to the title.
    button->m_useLocalizationTerm = true;
    skin->UpdateSkinInfos();
    EXPECT_EQ(button->TitleText(), "BOUTIQUE");
    // No second UpdateSkinInfos follows, so the title has to react to the language change by
    // itself.
    Localization::SetLanguage("English");
    EXPECT_EQ(button->TitleText(), "STORE");
    button->TitleText("BTN_GOT_IT"); // titles written later are terms too
    EXPECT_EQ(button->TitleText(), "GOT IT!");
    // A term without a translation is shown as its own text, not as an empty title.
    button->TitleText("BTN_UNKNOWN");
    EXPECT_EQ(button->TitleText(), "BTN_UNKNOWN");
}
