#pragma once
// Turrets of every level with their projectiles, the three powers, the tile
// tints and the money of a shot per level.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Template.h"

namespace Nimbo::Content {

inline constexpr int kTurretLevels = 20;

// Colour of a level's turret, and of its tile (lighter).
glm::vec4 TierColour(int level);
glm::vec4 TileColour(int level);
// Barrels on a level's turret head.
int TurretBarrels(int level);
// Seconds between two shots at the normal speed.
float FireRate(int level);
int MoneyPerShot(int level);

std::vector<engine::Template> TurretTemplates();
// A level's turret as a model only, without its gameplay (the unlock popup shows it).
engine::Template TurretModelTemplate(int level);

engine::Template MeteoriteTemplate();
engine::Template NukeTemplate();
engine::Template LightningTemplate();

} // namespace Nimbo::Content
