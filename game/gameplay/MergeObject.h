#pragma once
// What stands on a merge tile (a turret): where it rests and what plays when
// it arrives.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine::gfx {
class MeshRenderer;
class ParticleSystem;
} // namespace engine::gfx

namespace Nimbo {

class MergeTile;

class MergeObject final : public engine::Component {
public:
    // Authored
    engine::gfx::MeshRenderer* m_meshRenderer = nullptr;
    std::vector<engine::gfx::ParticleSystem*> m_onBoardParticles;

    MergeTile* parentTile = nullptr;
    glm::quat spawnRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 spawnPos{0.f};

    void ReturnToSpawnPos();
    void UpdateSpawnPos();

    void Start() override;
    void OnDestroy() override;
};

} // namespace Nimbo
