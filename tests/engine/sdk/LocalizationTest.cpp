/*
 * Checks the lookup of texts by term and language, and the component that keeps a label in step
 * with its term. A term without a text in the current language is returned unchanged, with no
 * fallback to another language, so a gap is visible on screen.
 */
#include <gtest/gtest.h>

#include "engine/sdk/Localization.h"
#include "engine/uikit/Text.h"
#include "support/EngineFixture.h"

namespace Localization = engine::sdk::Localization;

namespace {
using SdkLocalization = testsupport::EngineFixture;
} // namespace

TEST_F(SdkLocalization, TermsGiveTheCurrentLanguagesTextOrThemselves)
{
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("BTN_START"), "BTN_START");
    // GetTranslation cannot tell a missing text from one equal to its term; this query can.
    EXPECT_FALSE(Localization::HasTranslation("BTN_START"));
    Localization::AddTranslations("English", {{"BTN_START", "START"}, {"BTN_SHOP", "SHOP"}});
    Localization::AddTranslations("French", {{"BTN_START", "JOUER"}});
    EXPECT_EQ(Localization::GetTranslation("BTN_START"), "START");
    Localization::SetLanguage("French");
    EXPECT_EQ(Localization::GetTranslation("BTN_START"), "JOUER");
    EXPECT_EQ(Localization::GetTranslation("BTN_SHOP"), "BTN_SHOP"); // not translated: the term shows
    EXPECT_EQ(Localization::GetTranslation(""), "");
    Localization::SetLanguage("German"); // no texts at all
    EXPECT_EQ(Localization::GetTranslation("BTN_START"), "BTN_START");
}

TEST_F(SdkLocalization, LocalizedTextFollowsItsTermWhileEnabled)
{
    Localization::AddTranslations("English", {{"BTN_START", "START"}});
    engine::Node* n = engine::Node::Create("Title");
    auto* label = n->AddComponent<engine::ui::Text>();
    auto* localized = n->AddComponent<engine::sdk::LocalizedText>();
    // Setting the term fills the label at once, without waiting for a frame or a language change.
    localized->SetTerm("BTN_START");
    EXPECT_EQ(label->text(), "START");

    Localization::AddTranslations("French", {{"BTN_START", "JOUER"}});
    EXPECT_EQ(label->text(), "START"); // another language's texts change nothing shown
    Localization::SetLanguage("French");
    EXPECT_EQ(label->text(), "JOUER");
    // Adding a term again replaces its text, and because French is current the label is refreshed
    // straight away.
    Localization::AddTranslations("French", {{"BTN_START", "GO"}});
    EXPECT_EQ(label->text(), "GO");

    // While disabled, the component leaves the label alone, so text set by hand survives the
    // language change. Enabling it looks the term up again and overwrites that text with the
    // English one.
    localized->SetEnabled(false);
    label->text("plain");
    Localization::SetLanguage("English");
    EXPECT_EQ(label->text(), "plain");
    localized->SetEnabled(true);
    EXPECT_EQ(label->text(), "START");
}
