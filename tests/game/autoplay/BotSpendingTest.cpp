#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "PlayFixture.h"
#include "game/cli/RunReport.h"
#include "game/session/Session.h"
#include "game/autoplay/Autoplay.h"
#include "game/config/GameConfig.h"

using namespace Nimbo;

namespace {
class AutoplayBotSpending : public testsupport::PlayFixture {};

int UnlockedItems()
{
    int n = 0;
    for (const auto& list : Session::datas().savedDatas().unlockableContentDataList)
        n += static_cast<int>(list.unlockedContentList.size());
    return n;
}
} // namespace

// On the main panel with money to spare the bot buys through the screens
// (the shop's random unlock, a power row's and a card's money buttons),
// leaves the shop and the popup and starts the level; the report lists
// what it bought.
TEST_F(AutoplayBotSpending, BuysAShopItemAPowerAndACardThenStarts)
{
    Launch([](GameDatas& d) {
        d.CurrentPlanetIndex(4);
        d.nbrOfMergeObjectSpawned(10);
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
        Session::SetCurrency("Soft", 100000, FeedbackFlags::None);
    });
    Nimbo::RunReport report(harness->dataDir());
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.FrameDone(); });
    const int items = UnlockedItems();
    const std::uint64_t money = soft();
    {
        Autoplay::Bot bot(harness->engine(), 7);
        ASSERT_TRUE(StepUntil([] { return state() == State::InGame; }, 120.0)) << "the bot never started";
    }
    harness->engine().RemoveHook(hook);
    EXPECT_FALSE(Active("ShopPanel"));
    EXPECT_FALSE(Active("UpgradePopup"));
    EXPECT_LT(soft(), money);
    EXPECT_GE(soft(), money / 4) << "most of the money stays for play";
    EXPECT_EQ(UnlockedItems(), items + 1);

    const auto path = harness->dataDir() / "report.json";
    ASSERT_TRUE(report.Write(path.string(), 1.0));
    std::ifstream in(path);
    const auto r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["upgradesBought"]["count"], 2) << r["upgradesBought"].dump();
    EXPECT_EQ(r["upgradesBought"]["byName"].size(), 2u) << "a power and a card";
    EXPECT_EQ(r["shopItemsBought"]["count"], 1) << r["shopItemsBought"].dump();
}
