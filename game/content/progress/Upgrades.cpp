// The upgrades for sale. Cards: a money-per-hit bonus without end, a fire-rate
// bonus up to +100 % and a tap boost up to +200 %; their first levels cost
// about as much as the second and third turrets. The popup: each power's
// cooldown shrinks by 3 % a level for 20 levels, and the powers' blast grows
// by 3 % a level for 15 levels, priced above the cards: powers help, while
// the turrets bought and merged keep earning most of the money.

#include <memory>

#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/progress/ProgressContent.h"
#include "game/content/ui/UiSprites.h"
#include "game/save/UpgradeAsset.h"
#include "game/gameplay/UpgradeRules.h"

namespace Nimbo::Content {

namespace {
UpgraderConfig Card(std::string_view name, float increase, bool infinite, float maxValue, float basePrice, float priceIncrease)
{
    UpgraderConfig e;
    e.upgradeAsset = std::make_shared<UpgradeAsset>(std::string(name));
    e.displayPrefix = "+";
    e.displaySuffix = "%";
    e.suffixSize = 70;
    e.baseValue = 0.f;
    e.valueIncrease = increase;
    e.isInfinite = infinite;
    e.maxValue = maxValue;
    e.basePrice = basePrice;
    e.upgradePriceIncrease = priceIncrease;
    return e;
}

std::shared_ptr<UpgradeAsset> Power(std::string_view name, const char* icon, glm::vec4 color, float baseValue,
                                    float valueMultiplier, int maxLevel, std::uint64_t firstPrice, std::uint64_t price)
{
    auto a = std::make_shared<UpgradeAsset>(std::string(name));
    a->upgradeColor = color;
    a->sprite = Content::UiSprites::Get(icon);
    a->maxUpgradeLevel = maxLevel;
    a->firstUpgradePrice = firstPrice;
    a->upgradePrice = price;
    a->priceMultiplier = 1.3f;
    a->upgradeBaseValue = baseValue;
    a->upgradeValueMultiplier = valueMultiplier;
    return a;
}
} // namespace

void AuthorUpgrades(GameAssets& assets, GameConfig& config)
{
    using namespace UpgradeRules;
    config.meta.upgraderConfigArray = {
        Card(kMoneyPerHit, 20.f, true, 0.f, 60.f, 90.f),
        Card(kFireRate, 5.f, false, 100.f, 80.f, 120.f),
        Card(kTapBoost, 25.f, false, 200.f, 40.f, 60.f),
    };
    for (auto& e : config.meta.upgraderConfigArray) e.upgradeAsset->upgradeCurrencyAsset = config.meta.mainCurrency;

    const GameSettings& g = config.game;
    assets.powerUpgradeAssets = {
        Power(kMeteoriteCooldown, "Icon/Meteorite", {1.f, 0.55f, 0.15f, 1.f}, g.delayBeetweenTwoMeteorite, 0.97f, 20, 150, 200),
        Power(kNukeCooldown, "Icon/Nuke", {0.45f, 0.85f, 0.25f, 1.f}, g.delayBeetweenTwoNuke, 0.97f, 20, 300, 400),
        Power(kMeteoriteRainCooldown, "Icon/MeteoriteRain", {0.95f, 0.3f, 0.3f, 1.f}, g.delayBeetweenTwoMeteoriteRain, 0.97f, 20,
              600, 800),
        Power(kLightningCooldown, "Icon/Lightning", {0.3f, 0.6f, 1.f, 1.f}, g.delayBeetweenLightning, 0.97f, 20, 1200, 1600),
        Power(kBlastRadius, "Icon/BlastRadius", {0.75f, 0.4f, 1.f, 1.f}, 1.f, 1.03f, 15, 250, 350),
    };
    for (auto& a : assets.powerUpgradeAssets) a->upgradeCurrencyAsset = config.meta.mainCurrency;
}

} // namespace Nimbo::Content
