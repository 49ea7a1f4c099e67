/*
 * Builds the short progress texts shown to the player. The shorter NextGoal forwards to the longer
 * one with an empty rebirth goal. The longer one measures in planets how far off the boss, the
 * nearest locked power and the rebirth are, then lets an ordered if chain pick a single line, so
 * the order of the branches is the priority of the goals.
 */
#include "game/screens/ProgressWords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"

namespace Nimbo::ProgressWords {

std::string World(int world) { return "WORLD " + std::to_string(world); }

// Widened before adding 1, so the largest int cannot overflow.
std::string Planet(int planetIndex) { return "PLANET " + std::to_string(static_cast<long long>(planetIndex) + 1); }

std::size_t NextGoal(int planetIndex, float destroyed, const GameSettings& game, std::span<char> out)
{
    // The default goal has firstPlanet -1 and is not worth taking, so none of the rebirth lines
    // can be chosen.
    return NextGoal(planetIndex, destroyed, game, RebirthGoal{}, out);
}

std::size_t NextGoal(int planetIndex, float destroyed, const GameSettings& game, const RebirthGoal& rebirth,
    std::span<char> out)
{
    if (out.empty()) return 0;
    // Rounded up, so 0.996 destroyed still reads 1% and 0% appears only once nothing is left.
    const int left = std::clamp(static_cast<int>(std::ceil((1.f - destroyed) * 100.f)), 0, 100);
    const int p = std::max(planetIndex, 0);
    constexpr int kPeriod = GameFlow::kPlanetsPerWorld;
    // With four planets per world, index 5 is 2 planets from the boss and index 7 is the boss
    // planet itself, giving 0.
    const int toBoss = (kPeriod - 1) - p % kPeriod;
    // The first power still locked, with the planet (numbered from 1) that unlocks it.
    struct Power {
        const char* name;
        int planet;
    };
    const std::array<Power, 3> powers{{{"NUKE", game.levelUnlockNuke},
                                       {"METEOR RAIN", game.levelUnlockMeteoriteRain},
                                       {"LIGHTNING", game.levelUnlockLightning}}};
    const Power* next = nullptr;
    // Unlock planets count from 1 and p from 0: a power at planet 5 is still locked at p 3 and
    // open at p 4. On a tie the earlier entry stays.
    for (const Power& power : powers)
        if (power.planet - 1 > p && (!next || power.planet < next->planet)) next = &power;
    // The int maximum stands for no goal ahead, so it loses the comparisons below.
    const int powerIn = next ? next->planet - 1 - p : std::numeric_limits<int>::max();
    // Planets to burst before the rebirth opens, when it is still ahead.
    const int rebirthIn = rebirth.firstPlanet > p ? rebirth.firstPlanet - p : std::numeric_limits<int>::max();
    int n = 0;
    if (rebirth.worthTaking && toBoss != 0)
        n = std::snprintf(out.data(), out.size(), "%d%% TO GO - REBIRTH FOR +%llu SHARDS", left,
                          static_cast<unsigned long long>(rebirth.shards));
    else if (rebirthIn <= toBoss && rebirthIn <= powerIn)
        n = std::snprintf(out.data(), out.size(), "%d%% TO GO - REBIRTH AT PLANET %d", left, rebirth.firstPlanet + 1);
    else if (rebirthIn == toBoss + 1 && toBoss < powerIn) {
        // Reached when the rebirth opens on the planet right after the boss: p 1 with firstPlanet
        // 4 gives toBoss 2 and rebirthIn 3.
        if (toBoss == 0) n = std::snprintf(out.data(), out.size(), "%d%% TO GO - BEAT THE BOSS FOR REBIRTH", left);
        else n = std::snprintf(out.data(), out.size(), "%d%% TO GO - BOSS IN %d, THEN REBIRTH", left, toBoss);
    } else if (toBoss == 0) n = std::snprintf(out.data(), out.size(), "%d%% TO GO - BEAT THE BOSS", left);
    else if (next && next->planet - 1 - p < toBoss)
        n = std::snprintf(out.data(), out.size(), "%d%% TO GO - %s AT PLANET %d", left, next->name, next->planet);
    else if (toBoss == 1) n = std::snprintf(out.data(), out.size(), "%d%% TO GO - BOSS NEXT", left);
    else n = std::snprintf(out.data(), out.size(), "%d%% TO GO - BOSS IN %d PLANETS", left, toBoss);
    // snprintf returns the length it wanted, or a negative number on failure; the clamp turns that
    // into what really fits before the terminator.
    return static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(out.size()) - 1));
}

} // namespace Nimbo::ProgressWords
