#pragma once
// The shop's content seen in play. Each component repaints the object it sits
// on with the equipped item of its content type, and again whenever the
// player equips another; the first item of a type is the authored look.
// TurretSkin: a turret's base and trim (every turret, and the shop's
// preview turret). TileStyle: a merge tile's slab. ShotStyle: a turret
// shot's colour and the sparks of its impact.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "game/config/ContentEnums.h"

namespace engine::gfx {
class Mesh;
class MeshRenderer;
class ParticleSystem;
}

namespace Nimbo {

class Projectile;
class UnlockableContent;

// The equipped item of a type, or none before the save and registry exist.
const UnlockableContent* EquippedContent(UnlockableContentType type);

// One painted part: its mesh and the authored colour to come back to.
struct PaintedPart {
    engine::gfx::MeshRenderer* renderer = nullptr;
    glm::vec4 authored{1.f};
};

class TurretSkin : public engine::Component {
public:
    std::vector<PaintedPart> m_bodyParts; // the base
    std::vector<PaintedPart> m_trimParts; // studs and cannon
    // Set for a preview showing one item whatever is equipped.
    const UnlockableContent* m_fixedContent = nullptr;

    void Awake() override;
    void Apply(const UnlockableContent* skin);

private:
    engine::Subscription m_equip;
};

class TileStyle : public engine::Component {
public:
    std::vector<PaintedPart> m_topParts;
    std::vector<PaintedPart> m_rimParts;
    const UnlockableContent* m_fixedContent = nullptr;

    void Awake() override;
    void Apply(const UnlockableContent* style);

private:
    engine::Subscription m_equip;
};

class ShotStyle : public engine::Component {
public:
    std::vector<PaintedPart> m_shotParts;
    engine::gfx::ParticleSystem* m_trail = nullptr;

    // A shot keeps the style it was fired with: each firing of a pooled shot
    // starts from the authored look and takes the one equipped then.
    void Awake() override;
    void OnEnable() override;

private:
    glm::vec4 m_authoredTrail{1.f};
    engine::Template m_authoredImpact;
};

// Paints every vertex of the part's mesh.
void Paint(const PaintedPart& part, const glm::vec4& colour);

} // namespace Nimbo
