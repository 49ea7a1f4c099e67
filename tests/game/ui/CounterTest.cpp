/*
 * Checks how numeric labels move from one value to the next: a currency counter with its gain
 * bubble, a counter inside a skinned button, and an integer label. The fixture builds a canvas
 * with a counter, an icon and a hidden bubble, then each test sets a value, steps frames and
 * compares the shown text with the running number. Sample times sit just before and just after the
 * expected end of a count, so a changed duration fails. The time scale is static, so tests that
 * change it set it back to 1 before they end.
 */
#include "UiTestFixture.h"

#include "game/ui/CurrencyCounter.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"
#include "game/ui/UICurrencyUpdater.h"

using namespace uitest;
using namespace Nimbo::UI;

namespace {

class UiCounter : public UiGameFixture {
protected:
    void SetUp() override
    {
        UiGameFixture::SetUp();
        // The scope opens before the first node and lasts to the end of SetUp, so the component
        // fields below are filled in while it is still alive.
        engine::ConstructionScope scope;
        root = Canvas();
        engine::Node* n = Box("Counter", root, {0.f, 800.f}, {400.f, 100.f});
        counter = n->AddComponent<CurrencyCounter>();
        engine::Node* icon = Box("Icon", n, {-150.f, 0.f}, {80.f, 80.f});
        counter->m_iconRect = engine::ui::Rt(icon);
        counter->m_currencyIcon = icon->AddComponent<engine::ui::Image>();
        counter->m_counterTmps = {Full("Label", n)->AddComponent<engine::ui::Text>()};
        engine::Node* gain = Box("Gain", n, {0.f, -100.f}, {200.f, 80.f});
        bubble = gain->AddComponent<CurrencyCounterGain>();
        bubble->m_rectTfm = engine::ui::Rt(gain);
        bubble->m_canvasGroup = gain->AddComponent<engine::ui::CanvasGroup>();
        bubble->m_gainTmp = Full("GainLabel", gain)->AddComponent<engine::ui::Text>();
        // The bubble starts switched off, so an active bubble in a test means that the counter
        // turned it on.
        gain->SetActive(false);
        counter->m_gainDisplay = bubble;
        counter->useGainDisplay = true;
    }
    std::string Shown() const { return counter->text(); }

    engine::Node* root = nullptr;
    CurrencyCounter* counter = nullptr;
    CurrencyCounterGain* bubble = nullptr;
};

TEST_F(UiCounter, SmallChangesApplyAtOnceLargeOnesCountInGameTime)
{
    counter->SetCurrencyInstant(100.0);
    EXPECT_EQ(Shown(), "100");
    // The step from 100 to 103 is a change of 3, small enough to skip the count, so text and state
    // are checked without stepping a frame.
    counter->UpdateDisplay(std::uint64_t{103});
    EXPECT_EQ(Shown(), "103");
    EXPECT_FALSE(counter->isCounting());
    Step(3);
    EXPECT_NE(counter->m_iconRect->node()->localScale().x, 1.f) << "a burst punches the icon";

    counter->UpdateDisplay(std::uint64_t{1003});
    EXPECT_TRUE(counter->isCounting());
    StepSeconds(0.75f);
    // The gain runs from 103 to 1003, so halfway is 103 + 450 = 553. Reaching it after 0.75 s
    // means a count of 1.5 s, and the further 0.8 s passes that end.
    EXPECT_NEAR(counter->displayedValue(), 553.0, 25.0);
    StepSeconds(0.8f);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(Shown(), "1K") << "ends exactly on the final value";
    EXPECT_EQ(counter->displayedValue(), 1003.0);

    // A loss counts over one second; doubled game speed halves it.
    engine::Time::timeScale(2.f);
    // StepSeconds advances unscaled time. At double speed 0.45 s is 0.9 s of game time, still
    // inside the one-second loss, and 0.55 s is 1.1 s, past it.
    counter->UpdateDisplay(std::uint64_t{3});
    StepSeconds(0.45f);
    EXPECT_TRUE(counter->isCounting());
    StepSeconds(0.1f);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(Shown(), "3");
    engine::Time::timeScale(1.f);
}

// The float path without a format shows the plain number, neither
// truncated nor abbreviated, and counts to it exactly.
TEST_F(UiCounter, FloatCounterShowsThePlainNumberWithoutAFormat)
{
    struct Case {
        float value;
        const char* format;
        const char* shown;
    };
    // These values have exact binary forms as floats, 1234567.5 included, so the expected text
    // does not depend on rounding of the input.
    const Case cases[] = {
        {12.5f, "", "12.5"},
        {1234567.5f, "", "1234567.5"},
        {0.25f, "", "0.25"},
        {-7.75f, "", "-7.75"},
        {40.f, "", "40"},
        {12.5f, "0.00", "12.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each row starts again from 0, so the number left by the row before cannot turn its
        // change into a small, instant one.
        counter->SetCurrencyInstant(0.0);
        counter->UpdateDisplay(c.value, "", "", -1.f, c.format);
        StepSeconds(2.f);
        EXPECT_FALSE(counter->isCounting());
        EXPECT_EQ(Shown(), c.shown) << "format \"" << c.format << "\"";
    }
}

TEST_F(UiCounter, SecondUpdateStartsFromTheShownValue)
{
    counter->SetCurrencyInstant(0.0);
    counter->UpdateDisplay(std::uint64_t{1000});
    StepSeconds(0.75f);
    // Sampled in mid-count, near 500. A restart from 0 or a jump to the old target of 1000 would
    // miss it by far more than the tolerance of 20.
    const double shown = counter->displayedValue();
    counter->UpdateDisplay(std::uint64_t{2000});
    Step();
    EXPECT_NEAR(counter->displayedValue(), shown, 20.0);
    StepSeconds(1.6f);
    EXPECT_EQ(counter->displayedValue(), 2000.0);
}

TEST_F(UiCounter, GainBubbleSkipsTheFirstIncreaseAndAccumulates)
{
    counter->SetCurrencyInstant(0.0);
    counter->UpdateDisplay(std::uint64_t{100});
    EXPECT_FALSE(bubble->node()->activeSelf()) << "the first increase does not feed the bubble";
    // The gain is the difference between targets, 150 - 100 = 50. The next update adds 180 - 150 =
    // 30 to the total still on show, which gives 80.
    counter->UpdateDisplay(std::uint64_t{150});
    EXPECT_TRUE(bubble->node()->activeSelf());
    EXPECT_EQ(bubble->currentGain(), 50);
    EXPECT_EQ(bubble->m_gainTmp->text(), "+50");
    StepSeconds(2.f);
    counter->UpdateDisplay(std::uint64_t{180});
    EXPECT_EQ(bubble->currentGain(), 80);
    EXPECT_EQ(bubble->m_gainTmp->text(), "+80");
    // This is 4.4 s after the first gain but only 2.4 s after the second, so the bubble can still
    // be visible only if the second gain restarted its time.
    StepSeconds(2.4f);
    EXPECT_TRUE(bubble->node()->activeSelf()) << "visible for 2.5 s after the last gain";
    StepSeconds(1.3f);
    EXPECT_FALSE(bubble->node()->activeSelf());
    // The total drops to 0 once the bubble has closed, so a later gain would not continue from 80.
    EXPECT_EQ(bubble->currentGain(), 0);
}

TEST_F(UiCounter, HeightModeHidesByShrinking)
{
    counter->m_useLootApparition = true;
    counter->m_canvasGroup = counter->node()->AddComponent<engine::ui::CanvasGroup>();
    // The instant hide brings the height to 0 but leaves the node active, whereas the animated
    // hide at the end of the test switches the node off.
    counter->SetVisible(false, true);
    EXPECT_TRUE(counter->node()->activeSelf());
    EXPECT_EQ(engine::ui::Rt(counter->node())->size().y, 0.f);
    counter->SetVisible(true, false);
    StepSeconds(0.6f);
    // 100 is the height SetUp gave the counter's box, so the show must bring back the original
    // size.
    EXPECT_EQ(engine::ui::Rt(counter->node())->size().y, 100.f);
    EXPECT_FLOAT_EQ(counter->m_canvasGroup->alpha, 1.f);
    counter->SetVisible(false, false);
    StepSeconds(0.6f);
    EXPECT_FALSE(counter->node()->activeSelf());
}

TEST_F(UiCounter, SkinnedCounterCountsInRealTimeAndJumpsOnASecondUpdate)
{
    engine::Node* n = Box("Buy", root, {0.f, 0.f}, {400.f, 160.f});
    n->AddComponent<engine::ui::Image>();
    engine::Node* skinNode = Full("Skin", n);
    auto* skin = skinNode->AddComponent<PushButtonSkin>();
    skin->graphicContainer = engine::ui::Rt(skinNode);
    skin->m_counterTmps = {Full("Price", skinNode)->AddComponent<engine::ui::Text>()};
    auto* button = n->AddComponent<SkinnedPushButton>();
    button->m_skin = skin;
    button->m_useCounterText = true;
    Step();

    button->SetCounterValueInstant(10.f);
    EXPECT_EQ(button->CounterText(), "10");
    button->UpdateCounterValue(12.f);
    EXPECT_EQ(button->CounterText(), "12") << "a change of 3 or less is instant";
    engine::Time::timeScale(0.f);
    // The change of 1000 starts at 12, so the value halfway through is 512. With the time scale at
    // 0, a count in game time would still stand at 12.
    button->UpdateCounterValue(1012.f);
    StepSeconds(0.75f);
    EXPECT_NEAR(button->counterValue(), 512.f, 25.f) << "real time: counts even while the game is paused";
    // Unlike CurrencyCounter, which goes on from the number on show, this counter finishes the
    // running count first, so it continues from 1012 and not from about 512.
    button->UpdateCounterValue(2012.f);
    Step();
    EXPECT_GE(button->counterValue(), 1012.f) << "the running count jumped to its target first";
    StepSeconds(1.6f);
    EXPECT_EQ(button->CounterText(), "2.01K");
    EXPECT_FALSE(button->isCounting());
    engine::Time::timeScale(1.f);
}

TEST_F(UiCounter, IntegerCounterAnimatesOnTheLabel)
{
    engine::Node* n = Box("Score", root, {0.f, -400.f}, {400.f, 100.f});
    auto* label = n->AddComponent<engine::ui::Text>();
    auto* updater = n->AddComponent<UICurrencyUpdater>();
    int ended = 0;
    updater->onAnimationEndEvent = [&] { ++ended; };
    updater->UpdateValue(0, 12000);
    // UpdateValue only supplies the range here, and the label is sampled after TriggerUpdate with
    // 1 s: not yet final at 0.5 s, final at 1.1 s, with the end event raised once.
    updater->TriggerUpdate(1.f);
    StepSeconds(0.5f);
    EXPECT_NE(label->text(), "12,000");
    StepSeconds(0.6f);
    EXPECT_EQ(label->text(), "12,000");
    EXPECT_EQ(ended, 1);
}

} // namespace
