#pragma once
// What the sold upgrades change in play. The main panel's cards and the
// upgrade popup only buy levels; the gameplay rules ask here for the value
// of the upgrade they are named after. An upgrade that is not authored
// leaves its rule at its neutral value.

#include <string_view>

namespace Nimbo {

class UpgradeAsset;

namespace UpgradeRules {

// Upgrades of the main panel's cards (by the name of their UpgradeAsset).
// Their entries' values are bonuses in percent: 25 means 1.25 times.
inline constexpr std::string_view kMoneyPerHit = "MoneyPerHit"; // the money of every hit
inline constexpr std::string_view kFireRate = "FireRate";       // how often turrets fire
inline constexpr std::string_view kTapBoost = "TapBoost";       // the speed a tap adds

// Upgrades of the upgrade popup: the powers.
// Their names are shown, upper-cased, in the popup.
inline constexpr std::string_view kMeteoriteCooldown = "Meteorite Cooldown"; // seconds
inline constexpr std::string_view kNukeCooldown = "Nuke Cooldown";
inline constexpr std::string_view kMeteoriteRainCooldown = "Meteor Rain Cooldown";
inline constexpr std::string_view kLightningCooldown = "Lightning Cooldown";
inline constexpr std::string_view kBlastRadius = "Blast Radius"; // multiplies the powers' blast radius

// The current value of the card entry using the named upgrade, or fallback.
float CardValue(std::string_view upgradeName, float fallback);
// The power upgrade of that name in the registry, or none.
UpgradeAsset* PowerUpgrade(std::string_view upgradeName);
// Its value at the saved level, or fallback.
float PowerValue(std::string_view upgradeName, float fallback);

float MoneyPerHitMultiplier();
float FireRateMultiplier();
float TapBoostMultiplier();
// The cooldown of power index 0..3 (meteorite, nuke, meteorite rain,
// lightning): the upgraded value, else the configured delay.
float PowerCooldown(int powerIndex);
float BlastRadiusMultiplier();

} // namespace UpgradeRules
} // namespace Nimbo
