// [upgrades] The main panel's cards, bought through taps: for money and by a
// rewarded video, the price, the value label and the rule each card names;
// the max node; a failed video. [gift] The daily gift, once per UTC day,
// credited once when claimed, whether the player claims it, backs out of it
// or quits with it on screen.

#include "ScreensFixture.h"

#include "game/save/UpgradeAsset.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/screens/ItemUnlockPopup.h"
#include "game/screens/UpgradeContainer.h"

namespace screenstest {

using Nimbo::UpgradeContainer;
namespace Rules = Nimbo::UpgradeRules;

// The suite plays the cards as a player would: it looks up a node, taps it, steps the harness and
// reads the labels, the balance and the rule back. Cards share child names such as ClassicBtn,
// RvBtn and UpgradeValueLabel, so Under searches below one card's root, and the tap, label and
// visibility helpers are built on it.
class ScreensUpgradeCards : public ScreensFixture {
protected:
    engine::Node* Under(const char* root, const char* name) const
    {
        engine::Node* r = harness->Find(root);
        return r ? r->FindInDescendants(name) : nullptr;
    }
    // False when the node is missing or the tap does not land. The two steps run in either case,
    // so whatever the tap set off has been processed before the caller checks it.
    bool TapUnder(const char* root, const char* name)
    {
        engine::Node* n = Under(root, name);
        const bool hit = n && engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    // Asks for activity in the whole hierarchy, so a child left active under a hidden parent
    // counts as hidden. A missing node is reported as not shown too.
    bool ShownUnder(const char* root, const char* name) const
    {
        engine::Node* n = Under(root, name);
        return n && n->activeInHierarchy();
    }
    UpgradeContainer* card(const char* name) const { return Component<UpgradeContainer>(name); }
    // The placeholder turns a failed lookup into a readable mismatch in the test output instead of
    // a null dereference.
    std::string ValueLabel(const char* cardName) const
    {
        engine::Node* n = Under(cardName, "UpgradeValueLabel");
        return n ? n->GetComponent<engine::ui::Text>()->text() : "<missing>";
    }
    std::string PriceLabel(const char* cardName) const
    {
        engine::Node* n = Under(cardName, "ClassicBtn");
        return n ? n->GetComponent<Nimbo::UI::SkinnedPushButton>()->CounterText() : "<missing>";
    }
    // Answers the simulated video screen.
    bool AnswerVideo(const char* button)
    {
        // The video screen need not be up in the step after the tap, so it gets up to three
        // seconds. The half second after the answer leaves time for the result to reach the card
        // and the panel.
        if (!harness->StepUntil([this] { return Shown("EditorRewardedVideo"); }, 3.0)) return false;
        const bool hit = TapUnder("EditorRewardedVideo", button);
        harness->StepSeconds(0.5);
        return hit;
    }
    // A clean quit and a new launch, utcAdvance seconds later. The clock moves while the game is
    // down, so the new session is the first to see the later time, and the content is registered
    // again before the boot.
    void Restart(std::int64_t utcAdvance)
    {
        harness->Shutdown();
        Nimbo::Content::RegisterGameContent();
        harness->AdvanceUtc(utcAdvance);
        Boot();
    }
    bool GiftShown() const { return Shown("ItemUnlockPopup"); }
};

// One row of the money test: the card's node, the upgrade behind it, the rule function to read,
// and the multiplier expected after a single level, so 1.2 stands for +20 %.
struct CardCase {
    const char* card;
    std::string_view upgrade;
    std::function<float()> rule;
    float ruleAfterOne;
};

TEST_F(ScreensUpgradeCards, BuyingEachCardForMoneyChangesPriceLabelAndItsRule)
{
    Boot();
    const CardCase cases[] = {
        {"MoneyPerHitCard", Rules::kMoneyPerHit, Rules::MoneyPerHitMultiplier, 1.2f},
        {"FireRateCard", Rules::kFireRate, Rules::FireRateMultiplier, 1.05f},
        {"TapBoostCard", Rules::kTapBoost, Rules::TapBoostMultiplier, 1.25f},
    };
    // One balance pays for all three cards, which is why each pass reads its own starting money
    // instead of assuming 10000.
    SetSoft(10000);
    harness->Step(2);
    for (const CardCase& c : cases) {
        UpgradeContainer* k = card(c.card);
        ASSERT_NE(k, nullptr) << c.card;
        // Kept before the tap, because a purchase moves currentPrice on to the next level's price.
        const std::uint64_t price = k->currentPrice();
        EXPECT_EQ(PriceLabel(c.card), std::to_string(price)) << c.card;
        EXPECT_EQ(ValueLabel(c.card), "+0<size=70>%</size>") << c.card;
        EXPECT_FLOAT_EQ(c.rule(), 1.f) << c.card;
        const std::uint64_t before = soft();
        ASSERT_TRUE(TapUnder(c.card, "ClassicBtn")) << c.card;
        EXPECT_EQ(soft(), before - price) << c.card;
        EXPECT_GT(k->currentPrice(), price) << c.card;
        EXPECT_EQ(PriceLabel(c.card), std::to_string(k->currentPrice())) << c.card;
        EXPECT_NE(ValueLabel(c.card), "+0<size=70>%</size>") << c.card;
        EXPECT_FLOAT_EQ(c.rule(), c.ruleAfterOne) << c.card;
    }
    // The first card is read again after the other two were bought, now with exact values: its
    // second level costs 150, and a multiplier of 1.2 reads as +20.
    EXPECT_EQ(PriceLabel("MoneyPerHitCard"), "150");
    EXPECT_EQ(ValueLabel("MoneyPerHitCard"), "+20<size=70>%</size>");
}

TEST_F(ScreensUpgradeCards, ShortMoneyOffersTheVideoWhichBuysTheLevelWhenWatched)
{
    Boot();
    // Ten is below the fire rate price, so the card swaps its money button for the video one.
    SetSoft(10);
    harness->Step(2);
    EXPECT_FALSE(ShownUnder("FireRateCard", "ClassicBtn"));
    ASSERT_TRUE(ShownUnder("FireRateCard", "RvBtn"));
    const std::uint64_t price = card("FireRateCard")->currentPrice();

    ASSERT_TRUE(TapUnder("FireRateCard", "RvBtn"));
    // Skip leaves the video without the reward: the multiplier stays at 1, and the panel must take
    // taps again or the second try could not start.
    ASSERT_TRUE(AnswerVideo("Skip"));
    EXPECT_FLOAT_EQ(Rules::FireRateMultiplier(), 1.f);
    EXPECT_TRUE(mainPanel()->CanClick());

    ASSERT_TRUE(TapUnder("FireRateCard", "RvBtn"));
    // Close ends the video as watched, which grants the level. The balance stays at 10, since the
    // video pays, yet the next price still rises as it does after a money purchase.
    ASSERT_TRUE(AnswerVideo("Close"));
    EXPECT_FLOAT_EQ(Rules::FireRateMultiplier(), 1.05f);
    EXPECT_EQ(soft(), 10u);
    EXPECT_GT(card("FireRateCard")->currentPrice(), price);
    EXPECT_EQ(ValueLabel("FireRateCard"), "+5<size=70>%</size>");
    EXPECT_TRUE(mainPanel()->CanClick());
}

TEST_F(ScreensUpgradeCards, WithAdsOffShortMoneyGreysTheMoneyButtonAndBuysNothing)
{
    Boot();
    config().application.enableAds = false;
    SetSoft(10);
    harness->Step(2);
    ASSERT_TRUE(ShownUnder("MoneyPerHitCard", "ClassicBtn"));
    EXPECT_FALSE(Component<Nimbo::UI::SkinnedPushButton>("ClassicBtn")->isInteractable());
    EXPECT_FALSE(ShownUnder("MoneyPerHitCard", "RvBtn"));
    // Calls the handler directly, past the greyed button, to show that the purchase itself is
    // refused when the money is short.
    card("MoneyPerHitCard")->OnClickClassicBtn();
    harness->Step(2);
    EXPECT_EQ(soft(), 10u);
    EXPECT_FLOAT_EQ(Rules::MoneyPerHitMultiplier(), 1.f);
    // Raising the balance is enough to wake the button; no restart or reopening is needed.
    SetSoft(60);
    harness->Step(2);
    EXPECT_TRUE(Component<Nimbo::UI::SkinnedPushButton>("ClassicBtn")->isInteractable());
}

TEST_F(ScreensUpgradeCards, MaxedCardShowsItsMaxNodeAndSellsNoMore)
{
    // Each level adds 0.25, so seven levels give 2.75 and the eighth, bought by the tap below,
    // reaches the cap of 3.
    Boot([] {
        // Tap boost is finite at +200 %: eight levels.
        for (int i = 0; i < 7; ++i) datas().IncreaseUpgradeLevel(std::string(Rules::kTapBoost));
    });
    SetSoft(100000);
    harness->Step(2);
    EXPECT_FALSE(ShownUnder("TapBoostCard", "MaxReachedNode"));
    ASSERT_TRUE(TapUnder("TapBoostCard", "ClassicBtn"));
    EXPECT_TRUE(ShownUnder("TapBoostCard", "MaxReachedNode"));
    EXPECT_FALSE(ShownUnder("TapBoostCard", "ClassicBtn"));
    EXPECT_FALSE(ShownUnder("TapBoostCard", "RvBtn"));
    EXPECT_FLOAT_EQ(Rules::TapBoostMultiplier(), 3.f);
    const std::uint64_t money = soft();
    // With its button hidden, a maxed card can only be reached through the handler, which must
    // neither charge nor raise the level.
    card("TapBoostCard")->OnClickClassicBtn();
    harness->Step(2);
    EXPECT_EQ(soft(), money);
    EXPECT_FLOAT_EQ(Rules::TapBoostMultiplier(), 3.f);
}

TEST_F(ScreensUpgradeCards, DailyGiftWaitsADayIsOfferedOnceAndCreditedOnceOnClaim)
{
    Boot();
    EXPECT_FALSE(GiftShown()); // the first session starts the clock
    Restart(23 * 3600);
    EXPECT_FALSE(GiftShown());
    // Starting from zero, money found later can only have come from the gift.
    SetSoft(0);
    Restart(2 * 3600); // 25 h after the first show
    // The popup is on screen before it accepts taps, so waiting for it to show is not enough: the
    // tap on CloseButton needs CanClick as well.
    ASSERT_TRUE(harness->StepUntil([this] { return GiftShown() && Component<Nimbo::Scene::MainScene::UI::ItemUnlockPopup>("ItemUnlockPopup")->CanClick(); }, 3.0));
    const std::uint64_t gift = config().meta.dailyMainCurrencyGiftValue;
    // The gift is either money or an unlocked item. The kind is read while the popup is open,
    // because the checks after the claim depend on it.
    const bool isItem = Component<Nimbo::Scene::MainScene::UI::ItemUnlockPopup>("ItemUnlockPopup")->unlockedItemType() ==
                        Nimbo::Scene::MainScene::UI::UnlockedItemType::UNLOCKABLECONTENT;
    // Sums the unlocked entries over all content types, so the check holds whichever type the item
    // belongs to.
    const int ownedBefore = [] {
        int n = 0;
        for (auto& d : datas().unlockableContentDataArray()) n += static_cast<int>(d.unlockedContentList.size());
        return n;
    }();
    EXPECT_EQ(soft(), 0u); // shown, not yet given
    ASSERT_TRUE(TapUnder("ItemUnlockPopup", "CloseButton"));
    ASSERT_TRUE(harness->StepUntil([this] { return !GiftShown(); }, 2.0));
    // The extra second gives a late or repeated credit time to show up before the totals are
    // compared.
    harness->StepSeconds(1.0);
    int ownedAfter = 0;
    for (auto& d : datas().unlockableContentDataArray()) ownedAfter += static_cast<int>(d.unlockedContentList.size());
    if (isItem) {
        EXPECT_EQ(ownedAfter, ownedBefore + 1);
        EXPECT_EQ(soft(), 0u);
    } else {
        EXPECT_EQ(soft(), gift);
    }
    // One hour is too short for another gift, and the unchanged balance shows that the claimed one
    // was saved and not paid again at launch.
    Restart(3600);
    EXPECT_FALSE(GiftShown());
    EXPECT_EQ(soft(), isItem ? 0u : gift);
}

// Each way off a gift on screen grants it exactly once: a quit or a kill
// with it open offers the same gift on the next launch. The calendar's days
// grow, so each claim is checked against what was owed.
TEST_F(ScreensUpgradeCards, DailyGiftOnScreenIsGrantedOnceWhateverThePlayerDoes)
{
    using Nimbo::Scene::MainScene::UI::ItemUnlockPopup;
    // One entry per list is left out, so the count starts at the zero that expectedItems starts
    // from.
    const auto items = [] {
        std::size_t n = 0;
        for (auto& d : datas().unlockableContentDataArray()) n += d.unlockedContentList.size() - 1;
        return n;
    };
    const auto giftReady = [this] {
        return harness->StepUntil([this] { return GiftShown() && Component<ItemUnlockPopup>("ItemUnlockPopup")->CanClick(); }, 3.0);
    };
    enum class Leave { Claim, BackKey, QuitThenClaim, KillThenClaim };
    Boot();
    SetSoft(0);
    // The same save runs through all four passes, so the expected totals add up from one pass to
    // the next and are never reset.
    std::uint64_t expectedSoft = 0;
    std::size_t expectedItems = 0;
    for (Leave leave : {Leave::Claim, Leave::BackKey, Leave::QuitThenClaim, Leave::KillThenClaim}) {
        SCOPED_TRACE(static_cast<int>(leave));
        Restart(25 * 3600);
        ASSERT_TRUE(giftReady());
        EXPECT_EQ(soft(), expectedSoft) << "shown, not yet given";
        EXPECT_EQ(items(), expectedItems);
        // A copy, taken while the offer is still pending, to compare with the offer after a
        // relaunch and to know what the claim must add.
        const Nimbo::PendingDailyGift owed = datas().savedDatas().pendingDailyGift;
        ASSERT_TRUE(owed.any());
        if (leave == Leave::QuitThenClaim || leave == Leave::KillThenClaim) {
            harness->StepSeconds(1.5); // the deferred save of the offer
            // Only 60 seconds pass, far less than a day, so the popup seen after the relaunch must
            // be the pending gift and not a new one.
            if (leave == Leave::QuitThenClaim) Restart(60);
            else {
                // Same steps as Restart, with Kill in place of the clean shutdown. The offer can
                // then come back only if the wait above let its save finish.
                harness->Kill();
                Nimbo::Content::RegisterGameContent();
                harness->AdvanceUtc(60);
                Boot();
            }
            ASSERT_TRUE(giftReady()) << "the unclaimed gift comes back";
            EXPECT_EQ(soft(), expectedSoft);
            EXPECT_EQ(items(), expectedItems);
            const Nimbo::PendingDailyGift again = datas().savedDatas().pendingDailyGift;
            EXPECT_EQ(again.soft, owed.soft) << "the same gift";
            EXPECT_EQ(again.contentType, owed.contentType);
            EXPECT_EQ(again.contentIndex, owed.contentIndex);
        }
        if (leave == Leave::BackKey) {
            // Press and release fall in separate steps, so the key is held for one full step.
            engine::input::Input::KeyDown(engine::input::Key::Back);
            harness->Step();
            engine::input::Input::KeyUp(engine::input::Key::Back);
            harness->Step();
        } else {
            ASSERT_TRUE(TapUnder("ItemUnlockPopup", "CloseButton"));
        }
        ASSERT_TRUE(harness->StepUntil([this] { return !GiftShown(); }, 2.0));
        // Money if the owed amount is above zero, otherwise exactly one item.
        if (owed.soft > 0) expectedSoft += owed.soft;
        else ++expectedItems;
        EXPECT_EQ(soft(), expectedSoft);
        EXPECT_EQ(items(), expectedItems);
        // Waits for the claim to be saved before the relaunch, which must then find nothing
        // pending and leave both totals alone.
        harness->StepSeconds(1.5);
        Restart(60);
        harness->StepSeconds(1.0);
        EXPECT_FALSE(GiftShown());
        EXPECT_EQ(soft(), expectedSoft);
        EXPECT_EQ(items(), expectedItems);
    }
}

} // namespace screenstest
