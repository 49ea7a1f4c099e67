#pragma once
// The player's words for progress, the same on every screen: a PLANET, a
// WORLD of four planets that ends with its boss, and in play the next thing
// the player is working toward.

#include <cstddef>
#include <span>
#include <string>

namespace Nimbo {
struct GameSettings;
}

namespace Nimbo::ProgressWords {

std::string World(int world);
std::string Planet(int planetIndex);
// "65% TO GO - BOSS IN 2 PLANETS", "... - NUKE AT PLANET 5", "... - BOSS NEXT",
// written into out without allocating (a HUD line redrawn as the planet
// breaks); returns the length written.
std::size_t NextGoal(int planetIndex, float destroyed, const GameSettings& game, std::span<char> out);

} // namespace Nimbo::ProgressWords
