// The rebirth through the main panel [screens][rebirth]: the button appears
// once a rebirth is offered, the popup names the gain before anything
// happens, cancelling keeps the run, and confirming resets it, grants the
// Shards and loads the level again at planet 1 with an empty grid.

#include "PopupsFixture.h"

#include "LayoutChecks.h"

#include <limits>

#include "engine/uikit/Text.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/session/Rebirth.h"

using namespace screenstest;
namespace Rebirth = Nimbo::Rebirth;

namespace {

class ScreensRebirth : public PopupsFixture {
protected:
    // A run far enough for the offer: planet 41, turrets on the grid, money.
    void BootInto(int planetIndex)
    {
        Boot([planetIndex] {
            PastAllSteps();
            datas().CurrentPlanetIndex(planetIndex);
            datas().nbrOfMergeObjectSpawned(30);
            datas().currencyDictionary().Set("Soft", 5000);
            datas().savedDatas().upgradeLevelsDictionary.Set("MoneyPerHit", 4);
        });
    }
    std::string TextIn(const char* popup, const char* name) const
    {
        engine::Node* n = In(popup, name);
        auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    int TurretsOnGrid() const
    {
        int n = 0;
        for (const auto* tile : area()->SpawnTiles()) n += tile->currentObject ? 1 : 0;
        return n;
    }
    void OpenConfirmation()
    {
        ASSERT_TRUE(Tap("RebirthBtn"));
        ASSERT_TRUE(WaitForPopup("RebirthPopup"));
        EXPECT_EQ(TextIn("RebirthPopup", "OfferText"), "+25 SHARDS:\n+500 % MONEY AND FIRE RATE FOR EVER");
        ASSERT_TRUE(TapIn("RebirthPopup", "RebirthAcceptBtn"));
        ASSERT_TRUE(WaitForPopup("RebirthConfirmPopup"));
        EXPECT_EQ(TextIn("RebirthConfirmPopup", "OfferText"), "+25 SHARDS:\n+500 % MONEY AND FIRE RATE FOR EVER");
        EXPECT_TRUE(ShownIn("RebirthConfirmPopup", "KeptList"));
        EXPECT_TRUE(ShownIn("RebirthConfirmPopup", "ResetList"));
    }
};

// The rebirth button shares the main panel's top right with the goals
// button: no button of the panel covers another.
TEST_F(ScreensRebirth, TheOfferSitsBesideTheOtherButtons)
{
    BootInto(Rebirth::FirstPlanet());
    harness->StepSeconds(1.0);
    ASSERT_TRUE(Shown("RebirthBtn"));
    ASSERT_TRUE(Shown("GoalsBtn"));
    const auto boxes = layoutcheck::ShownButtons(harness->Find("MainPanel"));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& a = boxes[i].rect;
            const auto& b = boxes[j].rect;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << boxes[i].name << " and " << boxes[j].name;
        }
}

TEST_F(ScreensRebirth, HiddenUntilOfferedThenCancellingKeepsTheRun)
{
    BootInto(Rebirth::FirstPlanet() - 1);
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Shown("RebirthBtn"));

    harness.reset();
    Nimbo::Content::RegisterGameContent();
    BootInto(Rebirth::FirstPlanet());
    harness->StepSeconds(0.5);
    ASSERT_TRUE(Shown("RebirthBtn"));
    OpenConfirmation();
    ASSERT_TRUE(TapIn("RebirthConfirmPopup", "RebirthCancelBtn"));
    ASSERT_TRUE(harness->StepUntil([this] { return !Shown("RebirthConfirmPopup"); }, 3.0));
    EXPECT_EQ(datas().CurrentPlanetIndex(), Rebirth::FirstPlanet());
    EXPECT_EQ(datas().GetCurrencyValue("Soft"), 5000u);
    EXPECT_EQ(datas().GetCurrencyValue(Rebirth::kShards), 0u);
}

TEST_F(ScreensRebirth, ConfirmingResetsTheRunAndStartsAgainWithTheShards)
{
    BootInto(Rebirth::FirstPlanet());
    StartPlaying();
    BuyUpTo(33);
    LeaveLevel();
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 8.0));
    ASSERT_GT(TurretsOnGrid(), 0);
    std::vector<Rebirth::Outcome> seen;
    auto sub = Rebirth::onRebirth.Subscribe([&](const Rebirth::Outcome& o) { seen.push_back(o); });

    OpenConfirmation();
    ASSERT_TRUE(TapIn("RebirthConfirmPopup", "RebirthConfirmBtn"));
    // Home again, the level loaded anew under it.
    ASSERT_TRUE(harness->StepUntil(
        [this] {
            return !Shown("RebirthConfirmPopup") && Nimbo::GameManager::levelLoaded && Shown("MainPanel") && mainPanel()->CanClick();
        },
        10.0));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].planetIndex, Rebirth::FirstPlanet());
    EXPECT_EQ(seen[0].shardsGained, 25u);
    EXPECT_EQ(datas().CurrentPlanetIndex(), 0);
    EXPECT_EQ(datas().GetCurrencyValue("Soft"), 0u);
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), 0);
    EXPECT_EQ(TurretsOnGrid(), 0);
    EXPECT_EQ(datas().GetUpgradeLevel("MoneyPerHit"), 4) << "card upgrades stay";
    EXPECT_EQ(datas().GetCurrencyValue(Rebirth::kShards), 25u);
    EXPECT_EQ(Rebirth::Count(datas()), 1);
    EXPECT_EQ(Text("PlayerRankText"), "WORLD 1");
    // Shown from then on, to spend the Shards; not marked: nothing worth taking.
    EXPECT_TRUE(Shown("RebirthBtn"));
    harness->StepSeconds(1.0); // the confirmation's own hiding ends
    StartPlaying();
    EXPECT_EQ(button("NeedNewTurretButton")->CounterText(), "FREE");
}

TEST_F(ScreensRebirth, PayBeyondTheBalanceLimitSaturates)
{
    BootInto(0);
    using Nimbo::MoneyWonNumber::Pay;
    using Nimbo::MoneyWonNumber::Payer;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        float amount;
        std::uint64_t balance;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 5000},
        {-3.f, 5000},
        {10.7f, 5010},
        {1.0e30f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
    };
    for (const Case& c : cases) {
        Pay(Payer::Turret, c.amount, {});
        EXPECT_EQ(soft(), c.balance) << c.amount;
    }
}

} // namespace
