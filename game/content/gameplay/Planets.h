#pragma once
// The ten planets, each with its own shape, palette and fragment count,
// and the objects revealed at their centres.

#include <vector>

#include "engine/core/Template.h"
#include "game/content/gameplay/PlanetFracture.h"

namespace Nimbo {
class GameAssets;
}

namespace Nimbo::Content {

// In the order the planets come; the templates follow the same order.
std::vector<PlanetDesign> PlanetDesigns();
std::vector<engine::Template> PlanetTemplates(const GameAssets* assets);
// Starts cutting every design on the start-up workers, the first planet's first.
void PrefetchPlanetFractures();
std::vector<engine::Template> RevealedObjectTemplates();

} // namespace Nimbo::Content
