#pragma once
// What the player works toward: the main panel's upgrade cards and the
// powers' upgrades, the shop's cosmetic content with its prices, the win
// panel's bonus items and the daily gift.

namespace Nimbo {
class GameAssets;
class GameConfig;
} // namespace Nimbo

namespace Nimbo::Content {

// The three card entries and the five power upgrades, tuned to the economy.
void AuthorUpgrades(GameAssets& assets, GameConfig& config);
// The shop's items of the three content types, their prices and the win
// panel's bonus items.
void AuthorShopContent(GameAssets& assets, GameConfig& config);
// Hooks the progression content into the services root's scene.
void RegisterProgressContent();

} // namespace Nimbo::Content
