#pragma once
// The player's words for progress, the same on every screen: a PLANET, a
// WORLD of four planets that ends with its boss, and in play the next thing
// the player is working toward.

#include <cstddef>
#include <cstdint>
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

// Where the rebirth stands for the line: the planet index that opens it (-1:
// none), and whether the one on offer is worth taking, for how many Shards.
struct RebirthGoal {
    int firstPlanet = -1;
    bool worthTaking = false;
    std::uint64_t shards = 0;
};
// The same, naming the rebirth when it is the next goal: "... - REBIRTH FOR
// +25 SHARDS" once worth taking (the boss still comes first on its planet),
// "... - BOSS IN 3, THEN REBIRTH" or "... - REBIRTH AT PLANET 43" before it opens.
std::size_t NextGoal(int planetIndex, float destroyed, const GameSettings& game, const RebirthGoal& rebirth,
    std::span<char> out);

} // namespace Nimbo::ProgressWords
