#pragma once
// Particle effect templates of the gameplay: each one plays once and removes
// itself when its last particle is gone.

#include <glm/vec4.hpp>

#include "engine/core/Template.h"

namespace engine::gfx {
class ParticleSystem;
}

namespace Nimbo::Content::Effects {

// A flash that bursts where its node is born (a shot leaving the muzzle).
void AddMuzzleFlash(engine::Node& node, const glm::vec4& colour);
engine::Template Impact(const glm::vec4& colour);
// Big blast of a power hitting the planet.
engine::Template Blast(const glm::vec4& colour, float size);
engine::Template PlanetBurst(const glm::vec4& colour, const glm::vec4& dust);
engine::Template ObjectRevealed(const glm::vec4& colour);
// A burst of stars that stays on its node to be played again (equipping an item).
engine::gfx::ParticleSystem* AddStarBurst(engine::Node& node, const glm::vec4& colour);
engine::Template TileSpawn();
// A glowing trail that follows its node (projectiles carry one).
void AddTrail(engine::Node& node, const glm::vec4& colour, float size);
// The floating "+money" number.
engine::Template MoneyNumber();

} // namespace Nimbo::Content::Effects
