// [upgrades] Every sold upgrade changes the rule it is named after: money per
// hit, fire rate, tap boost, the powers' cooldowns and blast.

#include "GameplayFixture.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/content/progress/ProgressContent.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/UpgradeRules.h"
#include "game/session/Upgrades.h"

using namespace Nimbo;
using engine::Time;

namespace {
// Card index of the entry using the named upgrade.
int CardIndex(std::string_view name)
{
    // The position in this array is what the save data takes as the card's index, so the lookup
    // follows the configured order. A name that is not there gives -1.
    const auto& entries = Session::config().meta.upgraderConfigArray;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].upgradeAsset->upgradeName() == name) return static_cast<int>(i);
    return -1;
}
} // namespace

class GameplayUpgradeRules : public testsupport::GameplayFixture {
protected:
    void BootWithUpgrades(std::function<void(GameDatas&)> levels = {})
    {
        // The upgrades are authored before the callback changes the save data. The callback is
        // optional, and the test before the call is needed because calling an empty std::function
        // throws.
        Boot([levels](GameAssets& a, GameConfig& c, GameDatas& d) {
            Content::AuthorUpgrades(a, c);
            if (levels) levels(d);
        });
    }
    static void BuyCard(std::string_view name, int levels)
    {
        Session::datas().IncreaseUpgradeLevel(CardIndex(name), levels);
    }
    // Null when no spawn tile holds an object of that level after one frame.
    Turret* PlaceTurret(int level)
    {
        area()->ForceSpawn(level);
        Step();
        for (MergeTile* t : area()->SpawnTiles())
            if (t->currentObject && t->currentMergeLevel == level) return t->currentObject->GetComponent<Turret>();
        return nullptr;
    }
    // Money of each of the next two hits.
    std::vector<std::uint64_t> NextHits()
    {
        std::vector<std::uint64_t> paid;
        // The starting balance is taken at the call, so money gained or spent before it does not
        // count towards the first hit.
        std::uint64_t last = soft();
        // Declared after the two variables its callback writes to, so it is destroyed before them.
        auto sub = Projectile::onProjectileImpact.Subscribe([&](int) {
            paid.push_back(soft() - last);
            last = soft();
        });
        EXPECT_TRUE(harness->StepUntil([&] { return paid.size() >= 2; }, 25.0));
        return paid;
    }
    void Tap()
    {
        // Down and up at the same point without a frame between them make a tap, and the two steps
        // let the game take it in.
        engine::input::Input::PointerDown(5, {270.f, 900.f});
        engine::input::Input::PointerUp(5, {270.f, 900.f});
        Step(2);
    }
};

TEST_F(GameplayUpgradeRules, MoneyPerHitCardRaisesWhatEveryHitPays)
{
    BootWithUpgrades();
    StartPlay();
    PlaceTurret(3);
    const int perShot = app->m_gameConfig->game.moneyFromProjectile[2];
    for (auto p : NextHits()) EXPECT_EQ(p, static_cast<std::uint64_t>(perShot));
    // Five levels double the payment, so the second pair of hits is compared with twice the
    // table's value for level 3.
    BuyCard(UpgradeRules::kMoneyPerHit, 5); // +100 %
    for (auto p : NextHits()) EXPECT_EQ(p, static_cast<std::uint64_t>(2 * perShot));
}

TEST_F(GameplayUpgradeRules, FireRateCardShortensTheShotCycle)
{
    BootWithUpgrades();
    StartPlay();
    Turret* t = PlaceTurret(1);
    ASSERT_NE(t, nullptr);
    const float before = t->GetFixedMoneyGeneratedPerSecond();
    BuyCard(UpgradeRules::kFireRate, 10); // +50 %
    // Income per second rises by half because the shots come faster; the payment of a single hit
    // stays the same.
    EXPECT_NEAR(t->GetFixedMoneyGeneratedPerSecond(), 1.5f * before, 1e-3f);

    // The cycle itself: shots one authored interval / 1.5 apart.
    level()->m_isAutoClicking = true; // holds the speed at 1
    Time::timeScale(1.f);
    std::vector<int> at;
    int seen = t->shotCount();
    // At most 25 s. Four shots give three intervals.
    for (int frame = 0; frame < 1500 && at.size() < 4; ++frame) {
        Step();
        if (t->shotCount() != seen) {
            seen = t->shotCount();
            at.push_back(frame);
        }
    }
    ASSERT_EQ(at.size(), 4u);
    // m_fireRate keeps the authored seconds, and the upgrade is applied on top. An authored 3 s
    // would mean 3 / 1.5 * 60 = 120 frames between shots.
    const double expected = t->m_fireRate / 1.5 * 60.0;
    // Starts at 2 to skip the first interval, leaving the cycle time to settle after the upgrade.
    for (std::size_t i = 2; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], expected, 3.0);
}

TEST_F(GameplayUpgradeRules, TapBoostCardRaisesTheSpeedEachTapAdds)
{
    BootWithUpgrades();
    StartPlay();
    Time::timeScale(1.f);
    Tap();
    const float plain = Time::timeScale() - 1.f;
    EXPECT_NEAR(plain, 0.05f, 1e-4f);
    // Put back to 1 so that the second tap is measured from the same speed as the first: 0.05
    // without the card, 0.1 with it.
    Time::timeScale(1.f);
    BuyCard(UpgradeRules::kTapBoost, 4); // +100 %
    Tap();
    EXPECT_NEAR(Time::timeScale() - 1.f, 2.f * plain, 1e-4f);
}

TEST_F(GameplayUpgradeRules, PowerUpgradesShortenCooldownsAndMissingOnesKeepTheConfiguredDelay)
{
    BootWithUpgrades();
    const GameSettings& g = app->m_gameConfig->game;
    // Both arrays follow the power index that PowerCooldown takes, so their order must match it
    // and each other.
    const float delays[] = {g.delayBeetweenTwoMeteorite, g.delayBeetweenTwoNuke, g.delayBeetweenTwoMeteoriteRain,
                            g.delayBeetweenLightning};
    const std::string_view names[] = {UpgradeRules::kMeteoriteCooldown, UpgradeRules::kNukeCooldown,
                                      UpgradeRules::kMeteoriteRainCooldown, UpgradeRules::kLightningCooldown};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(UpgradeRules::PowerCooldown(i), delays[i]) << i;
        // Two levels multiply the delay twice: with a step of 0.9, 100 s would become 81 s.
        Nimbo::Upgrades::Upgrade(*UpgradeRules::PowerUpgrade(names[i]));
        Nimbo::Upgrades::Upgrade(*UpgradeRules::PowerUpgrade(names[i]));
        // Each level takes the authored share off: below 1, so a level always helps.
        const float step = UpgradeRules::PowerUpgrade(names[i])->upgradeValueMultiplier;
        ASSERT_LT(step, 1.f);
        EXPECT_NEAR(UpgradeRules::PowerCooldown(i), delays[i] * step * step, 1e-3f) << i;
    }
    // With no assets to look up, the rules must fall back to the configured delay and to a radius
    // factor of 1, even though levels were bought above.
    app->m_gameAssets->powerUpgradeAssets.clear();
    EXPECT_FLOAT_EQ(UpgradeRules::PowerCooldown(1), delays[1]);
    EXPECT_FLOAT_EQ(UpgradeRules::BlastRadiusMultiplier(), 1.f);
}

TEST_F(GameplayUpgradeRules, BlastRadiusUpgradeKnocksOffMoreWithTheSameNuke)
{
    // Launches one nuke, gives it 3.2 s to land and returns the count from the first impact
    // reported, or -1 if none was. No turret is placed in this test, so no turret shots mix into
    // the reports.
    auto nukeCount = [this] {
        std::vector<int> reports;
        auto sub = Projectile::onProjectileImpact.Subscribe([&](int n) { reports.push_back(n); });
        SpecialProjectileManager::Instance()->LaunchNuke();
        StepSeconds(3.2);
        return reports.empty() ? -1 : reports[0];
    };
    BootWithUpgrades([](GameDatas& d) { d.CurrentPlanetIndex(4); });
    StartPlay();
    // Measured before any level is bought, as the reference for the second launch.
    const int plain = nukeCount();
    ASSERT_GT(plain, 0);
    Restart();
    StartPlay();
    for (int i = 0; i < 15; ++i) Nimbo::Upgrades::Upgrade(*UpgradeRules::PowerUpgrade(UpgradeRules::kBlastRadius)); // x1.56, the top
    // Whole-number arithmetic: a plain count of 21 gives a bar of 31, so at least 32 are needed.
    EXPECT_GT(nukeCount(), plain * 3 / 2);
}
