#pragma once
// Rebirth: from a far enough planet the player may start the run again
// (planet, grid, money and turrets back to their start) for Shards. Every
// Shard ever earned raises money and fire rate for good; the Shards in hand
// buy the rebirth upgrades. The numbers that set the pace live in
// Rebirth.cpp, so they can be retuned in one place.
//
// Stored without a new member: the balance "Shards" and the lifetime total
// "ShardsEarned" are keys of the currency dictionary; the rebirth count and
// the upgrades' levels are keys of the upgrade levels.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Nimbo {
class GameDatas;
}

namespace Nimbo::Rebirth {

inline constexpr const char* kShards = "Shards";
inline constexpr const char* kShardsEarned = "ShardsEarned";
inline constexpr const char* kRebirthCount = "Rebirths";

// The rebirth upgrades, bought with Shards.
enum class Perk { ShardFinder, HeadStart, QuickPowers, TapForce };
struct PerkInfo {
    Perk perk;
    const char* key;   // its key in the upgrade levels
    const char* title; // on the button's row
    int maxLevel;
    std::uint64_t baseCost; // Shards for level 1; level n costs n times it
};
const std::array<PerkInfo, 4>& Perks();
const PerkInfo& Info(Perk perk);
int Level(const GameDatas& datas, Perk perk);
// 0 when maxed.
std::uint64_t Cost(const GameDatas& datas, Perk perk);
// What the perk does at a level, in the player's words ("+25 % SHARDS").
std::string EffectText(Perk perk, int level);
// Pays and raises the level; false (nothing changed) when maxed or short.
bool BuyPerk(GameDatas& datas, Perk perk);

// The first planet index at which the main panel offers a rebirth.
int FirstPlanet();
bool Offered(const GameDatas& datas);
// Shards for reaching planetIndex in a run: (worlds beaten)^2 / 4, raised by
// the Shard Finder perk; 0 before the first rebirth planet.
std::uint64_t ShardsFor(int planetIndex, int shardFinderLevel);
std::uint64_t ShardsOnOffer(const GameDatas& datas);
int Count(const GameDatas& datas);

// Bonus in whole percent from Shards earned in all: money grows without end,
// fire rate stops at its own ceiling (turrets can fire only so fast).
std::uint64_t MoneyBonusPercent(std::uint64_t shardsEarned);
std::uint64_t FireRateBonusPercent(std::uint64_t shardsEarned);
// Money times fire rate: what the Shards earned multiply a turret's income by.
float IncomeMultiplier(std::uint64_t shardsEarned);
float MoneyMultiplier(const GameDatas& datas);
float FireRateMultiplier(const GameDatas& datas);
// Perks acting in play: power cooldowns are multiplied by the first, the
// tap speed-up by the second.
float PowerCooldownFactor(const GameDatas& datas);
float TapBoostFactor(const GameDatas& datas);
// Money each run starts with.
std::uint64_t StartMoney(const GameDatas& datas);

// Worth taking: the money bonus would grow by at least half again (and the
// fire rate with it while below its ceiling).
bool WorthTaking(const GameDatas& datas);
// "+16 SHARDS: +80 % MONEY AND FIRE RATE FOR EVER"
std::string OfferText(const GameDatas& datas);

struct Outcome {
    int planetIndex = 0; // where the run ended
    std::uint64_t shardsGained = 0;
};
// Resets the run and grants the Shards on offer. Nothing happens (and
// false) while no rebirth is offered. Kept: cosmetics, settings, tutorial
// steps, card and power upgrades, Shards and perks.
bool Perform(GameDatas& datas, Outcome& outcome);

// After a rebirth went through, before the scene starts again.
inline engine::Event<const Outcome&> onRebirth;

} // namespace Nimbo::Rebirth
