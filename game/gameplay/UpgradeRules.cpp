/*
 * Turns saved upgrade levels into the factors and cooldowns that gameplay reads. Card upgrades are
 * found by name in the session's config and power upgrades among its assets, and both lookups give
 * the caller's fallback when the name is missing or the session is not initialized. Card
 * percentages then become multipliers and are scaled by a rebirth factor, as is the power
 * cooldown; the blast radius takes no rebirth factor.
 */
#include "game/gameplay/UpgradeRules.h"

#include <algorithm>
#include <array>

#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/save/UpgradeAsset.h"
#include "game/save/GameDatas.h"
#include "game/session/Rebirth.h"
#include "game/session/Upgrades.h"

namespace Nimbo::UpgradeRules {

float CardValue(std::string_view upgradeName, float fallback)
{
    if (!Session::isInitialized()) return fallback;
    // The position in this array is also the index the save data is asked with, so the loop must
    // run over the same list the levels are kept for. The first entry with the name wins.
    const auto& entries = Session::config().meta.upgraderConfigArray;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].upgradeAsset && entries[i].upgradeAsset->upgradeName() == upgradeName)
            return Session::datas().GetCurrentUpgradeValue(static_cast<int>(i));
    return fallback;
}

UpgradeAsset* PowerUpgrade(std::string_view upgradeName)
{
    if (!Session::isInitialized()) return nullptr;
    for (const auto& asset : Session::assets().powerUpgradeAssets)
        if (asset && asset->upgradeName() == upgradeName) return asset.get();
    return nullptr;
}

float PowerValue(std::string_view upgradeName, float fallback)
{
    const UpgradeAsset* asset = PowerUpgrade(upgradeName);
    return asset ? Upgrades::TotalValue(*asset) : fallback;
}

// A value that would stop a rule or reverse it (a damaged save, a mistuned
// entry) falls back to neutral.
namespace {
float Positive(float v, float fallback) { return v > 0.f ? v : fallback; }
// A value of 25 gives 1.25; a missing or negative one gives 1, so a card can never lower its rule.
float Bonus(std::string_view name) { return 1.f + std::max(0.f, CardValue(name, 0.f)) / 100.f; }
float RebirthFactor(float (*factor)(const GameDatas&)) { return Session::isInitialized() ? factor(Session::datas()) : 1.f; }
} // namespace

// Shards earned over the rebirths multiply what the cards give.
float MoneyPerHitMultiplier() { return Bonus(kMoneyPerHit) * RebirthFactor(&Rebirth::MoneyMultiplier); }
float FireRateMultiplier() { return Bonus(kFireRate) * RebirthFactor(&Rebirth::FireRateMultiplier); }
float TapBoostMultiplier() { return Bonus(kTapBoost) * RebirthFactor(&Rebirth::TapBoostFactor); }

float PowerCooldown(int powerIndex)
{
    // Checked first, as the index goes straight into two arrays of four.
    if (powerIndex < 0 || powerIndex > 3) return 0.f;
    const GameSettings& game = Session::config().game;
    const std::array<float, 4> delays{game.delayBeetweenTwoMeteorite, game.delayBeetweenTwoNuke,
                                      game.delayBeetweenTwoMeteoriteRain, game.delayBeetweenLightning};
    const std::array<std::string_view, 4> names{kMeteoriteCooldown, kNukeCooldown, kMeteoriteRainCooldown, kLightningCooldown};
    const float configured = delays[static_cast<std::size_t>(powerIndex)];
    // With a configured delay of 30, an upgraded value of 20 gives 20, while 0 or -5 gives 30
    // again; the rebirth factor is applied after that choice.
    const float cooldown = Positive(PowerValue(names[static_cast<std::size_t>(powerIndex)], configured), configured);
    return cooldown * RebirthFactor(&Rebirth::PowerCooldownFactor);
}

float BlastRadiusMultiplier() { return Positive(PowerValue(kBlastRadius, 1.f), 1.f); }

} // namespace Nimbo::UpgradeRules
