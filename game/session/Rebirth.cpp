/*
 * Works out what starting over pays and carries it out. Shards are kept in two balances: kShards
 * is spent on perks, while kShardsEarned is only added to here and drives the money and fire rate
 * bonuses, so buying a perk never lowers them. Perk levels and the rebirth count share the upgrade
 * dictionary and survive a reset. BuyPerk and Perform change the save; the other functions derive
 * their figures from it or from plain numbers.
 */
#include "game/session/Rebirth.h"

#include <algorithm>
#include <limits>

#include "engine/core/Saturating.h"
#include "game/save/GameDatas.h"

namespace Nimbo::Rebirth {
namespace {

// The pace: the engaged player gets here after about forty minutes.
constexpr int kFirstPlanet = 40;
// Has to match GameFlow::kPlanetsPerWorld, or shards would be paid for worlds the player does not
// see.
constexpr int kPlanetsPerWorld = 4;
constexpr std::uint64_t kMoneyPercentPerShard = 20;
// Reached at 25 earned shards (25 x 20); past that only the money bonus grows.
constexpr std::uint64_t kFireRateCeilingPercent = 500;
// A rebirth is worth it once the money bonus grows by half again.
constexpr std::uint64_t kWorthGrowthPercent = 50;
constexpr std::uint64_t kShardFinderPercent = 25;
constexpr float kQuickPowersStep = 0.08f;
constexpr float kTapForceStep = 0.25f;
constexpr std::uint64_t kHeadStartBase = 2000;
constexpr std::uint64_t kHeadStartGrowth = 4;
// Multipliers reach play as floats: far past any run, far below overflow.
constexpr float kMaxMultiplier = 1.0e6f;

// Rows must stay in the order of the Perk values, because Info uses the value as the index.
constexpr std::array<PerkInfo, 4> kPerks{{
    {Perk::ShardFinder, "Rebirth Shard Finder", "SHARD FINDER", 8, 8},
    {Perk::HeadStart, "Rebirth Head Start", "HEAD START", 5, 4},
    {Perk::QuickPowers, "Rebirth Quick Powers", "QUICK POWERS", 5, 6},
    {Perk::TapForce, "Rebirth Tap Force", "TAP FORCE", 5, 6},
}};

std::uint64_t SaturatingMul(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<std::uint64_t>::max() : r;
}

// Turns a bonus into a factor: 0 gives 1, 150 gives 2.5.
float Multiplier(std::uint64_t bonusPercent)
{
    return std::min(kMaxMultiplier, 1.f + static_cast<float>(bonusPercent) / 100.f);
}

// Does not call Changed; the caller does so once its whole update is written.
void AddTo(GameDatas& datas, const char* currency, std::uint64_t amount)
{
    auto& dict = datas.currencyDictionary();
    dict.Set(currency, engine::SaturatingAdd(datas.GetCurrencyValue(currency), amount));
}

} // namespace

const std::array<PerkInfo, 4>& Perks() { return kPerks; }

const PerkInfo& Info(Perk perk) { return kPerks[static_cast<std::size_t>(perk)]; }

int Level(const GameDatas& datas, Perk perk)
{
    const PerkInfo& info = Info(perk);
    // A save is outside input: a level past the top counts as the top.
    return std::clamp(datas.GetUpgradeLevel(info.key), 0, info.maxLevel);
}

// Each level costs one base cost more than the last: a base of 6 gives 6, 12, 18. A result of 0
// means the perk is at its top, and BuyPerk relies on that to refuse.
std::uint64_t Cost(const GameDatas& datas, Perk perk)
{
    const int level = Level(datas, perk);
    if (level >= Info(perk).maxLevel) return 0;
    return SaturatingMul(Info(perk).baseCost, static_cast<std::uint64_t>(level) + 1);
}

std::string EffectText(Perk perk, int level)
{
    const int l = std::max(level, 0);
    switch (perk) {
    case Perk::ShardFinder: return "+" + std::to_string(l * static_cast<int>(kShardFinderPercent)) + " % SHARDS";
    // The shift multiplies by 4 per level, so it has to follow kHeadStartGrowth for the text to
    // match StartMoney: level 3 reads 2000 << 4 = 32000 in both.
    case Perk::HeadStart: return "START WITH " + std::to_string(l == 0 ? 0 : kHeadStartBase << (2 * (l - 1))) + " COINS";
    // The added half rounds to the nearest percent, so a float product just under 8 is not cut to
    // 7.
    case Perk::QuickPowers: return "-" + std::to_string(l * static_cast<int>(kQuickPowersStep * 100.f + 0.5f)) + " % POWER COOLDOWN";
    case Perk::TapForce: return "+" + std::to_string(l * static_cast<int>(kTapForceStep * 100.f + 0.5f)) + " % TAP BOOST";
    }
    return {};
}

bool BuyPerk(GameDatas& datas, Perk perk)
{
    const std::uint64_t cost = Cost(datas, perk);
    const std::uint64_t balance = datas.GetCurrencyValue(kShards);
    if (cost == 0 || balance < cost) return false;
    datas.currencyDictionary().Set(kShards, balance - cost);
    // Level clamps what the save holds, so an out-of-range value is also brought back into range
    // by the purchase.
    datas.savedDatas().upgradeLevelsDictionary.Set(Info(perk).key, Level(datas, perk) + 1);
    datas.Changed();
    return true;
}

int FirstPlanet() { return kFirstPlanet; }

bool Offered(const GameDatas& datas) { return datas.CurrentPlanetIndex() >= kFirstPlanet; }

// Grows with the square of the finished worlds. Planet 40 is 10 worlds: 10 x 10 / 4 = 25 shards,
// and finder level 2 adds 50 %, cut down to 12, for 37. Planets 41 to 43 pay the same, since the
// division drops the part of a world.
std::uint64_t ShardsFor(int planetIndex, int shardFinderLevel)
{
    if (planetIndex < kFirstPlanet) return 0;
    const auto worlds = static_cast<std::uint64_t>(planetIndex / kPlanetsPerWorld);
    const std::uint64_t base = SaturatingMul(worlds, worlds) / 4;
    const auto finder = static_cast<std::uint64_t>(std::max(shardFinderLevel, 0));
    return engine::SaturatingAdd(base, SaturatingMul(base, finder * kShardFinderPercent) / 100);
}

std::uint64_t ShardsOnOffer(const GameDatas& datas)
{
    return ShardsFor(datas.CurrentPlanetIndex(), Level(datas, Perk::ShardFinder));
}

int Count(const GameDatas& datas) { return std::max(datas.GetUpgradeLevel(kRebirthCount), 0); }

std::uint64_t MoneyBonusPercent(std::uint64_t shardsEarned) { return SaturatingMul(shardsEarned, kMoneyPercentPerShard); }

std::uint64_t FireRateBonusPercent(std::uint64_t shardsEarned)
{
    return std::min(MoneyBonusPercent(shardsEarned), kFireRateCeilingPercent);
}

// Money per hit and hits per second multiply each other: 5 shards give 100 % on both, so 2 x 2 = 4
// times the income.
float IncomeMultiplier(std::uint64_t shardsEarned)
{
    return Multiplier(MoneyBonusPercent(shardsEarned)) * Multiplier(FireRateBonusPercent(shardsEarned));
}

float MoneyMultiplier(const GameDatas& datas) { return Multiplier(MoneyBonusPercent(datas.GetCurrencyValue(kShardsEarned))); }

float FireRateMultiplier(const GameDatas& datas)
{
    return Multiplier(FireRateBonusPercent(datas.GetCurrencyValue(kShardsEarned)));
}

float PowerCooldownFactor(const GameDatas& datas)
{
    return 1.f - kQuickPowersStep * static_cast<float>(Level(datas, Perk::QuickPowers));
}

float TapBoostFactor(const GameDatas& datas) { return 1.f + kTapForceStep * static_cast<float>(Level(datas, Perk::TapForce)); }

// Level 1 gives 2000, level 2 gives 8000 and level 3 gives 32000; level 0 gives nothing.
std::uint64_t StartMoney(const GameDatas& datas)
{
    const int level = Level(datas, Perk::HeadStart);
    if (level == 0) return 0;
    std::uint64_t money = kHeadStartBase;
    for (int i = 1; i < level; ++i) money = SaturatingMul(money, kHeadStartGrowth);
    return money;
}

bool WorthTaking(const GameDatas& datas)
{
    const std::uint64_t gain = ShardsOnOffer(datas);
    if (gain == 0) return false;
    const std::uint64_t earned = datas.GetCurrencyValue(kShardsEarned);
    const std::uint64_t now = 100 + MoneyBonusPercent(earned);
    const std::uint64_t after = 100 + MoneyBonusPercent(engine::SaturatingAdd(earned, gain));
    // Compares by cross-multiplying, which keeps it in whole numbers. With 100 earned, a gain of
    // 50 moves 2100 to 3100, and 310000 is below 315000, so not yet; a gain of 53 reaches 316000
    // and passes.
    return SaturatingMul(after, 100) >= SaturatingMul(now, 100 + kWorthGrowthPercent);
}

// The fire rate part differs from the money part only around its ceiling. From 20 earned, a gain
// of 25 adds 500 % money but only 100 % fire rate, so both are named; from 25 earned on, fire rate
// adds 0 and is left out.
std::string OfferText(const GameDatas& datas)
{
    const std::uint64_t gain = ShardsOnOffer(datas);
    const std::uint64_t earned = datas.GetCurrencyValue(kShardsEarned);
    const std::uint64_t after = engine::SaturatingAdd(earned, gain);
    const std::uint64_t money = MoneyBonusPercent(after) - MoneyBonusPercent(earned);
    const std::uint64_t fire = FireRateBonusPercent(after) - FireRateBonusPercent(earned);
    std::string text = "+" + std::to_string(gain) + " SHARDS: +" + std::to_string(money) + " % MONEY";
    if (fire == money) return text + " AND FIRE RATE FOR EVER";
    if (fire > 0) return text + ", +" + std::to_string(fire) + " % FIRE RATE FOR EVER";
    return text + " FOR EVER";
}

// Returns false, with the save and outcome untouched, when the planet is too low.
bool Perform(GameDatas& datas, Outcome& outcome)
{
    if (!Offered(datas)) return false;
    // Taken before anything is reset, since both figures depend on the planet index that is set to
    // 0 below.
    outcome = {datas.CurrentPlanetIndex(), ShardsOnOffer(datas)};
    AddTo(datas, kShards, outcome.shardsGained);
    AddTo(datas, kShardsEarned, outcome.shardsGained);
    datas.savedDatas().upgradeLevelsDictionary.Set(kRebirthCount, engine::SaturatingAdd(Count(datas), 1));

    auto& saved = datas.savedDatas();
    saved.currentPlanetIndex = 0;
    saved.planetProgress = {};
    saved.mergeObjectDataList.clear();
    saved.nbrOfMergeObjectSpawned = 0;
    saved.currentLevelAttemps = 0;
    saved.pendingLevelReward = 0;
    // Replaces the balance rather than adding to it, so unspent money is lost and only the Head
    // Start amount remains.
    datas.currencyDictionary().Set("Soft", StartMoney(datas));
    datas.Changed();
    return true;
}

} // namespace Nimbo::Rebirth
