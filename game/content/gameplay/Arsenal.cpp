#include "game/content/gameplay/Arsenal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/WorldText.h"
#include "engine/physics/Layers.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/gameplay/Look.h"
#include "game/gameplay/GameplayLayers.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectile.h"
#include "game/gameplay/Turret.h"
#include "game/gameplay/Cosmetics.h"
#include "game/render/InstancedRenderer.h"

namespace Nimbo::Content {

using engine::gfx::Mesh;
using engine::gfx::MeshRenderer;

namespace {
constexpr float kTurretOutlineWidth = 2.f; // screen pixels at the 960-pixel reference height

// Colours the given mesh in place, one colour per vertex, and returns the same mesh. Pass a newly
// made one: painting a shared mesh would recolour all its users.
std::shared_ptr<Mesh> Painted(std::shared_ptr<Mesh> mesh, const glm::vec4& colour)
{
    mesh->colors.assign(mesh->positions.size(), colour);
    mesh->MarkChanged();
    return mesh;
}

// Adds a child node with a mesh, placed relative to the parent. Every part is given the toon
// material, so its own colour has to come from the mesh's vertex colours.
MeshRenderer* Part(engine::Node& parent, const char* name, std::shared_ptr<Mesh> mesh, const glm::vec3& position,
                   const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f))
{
    engine::Node* n = engine::Node::Create(name, &parent);
    n->SetLocalPosition(position);
    n->SetLocalRotation(rotation);
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = Look::Toon();
    return r;
}

// Barrels along +Z from the origin; the blend shape "Charge" pulls them back
// and swells them, the pose a turret takes before it fires.
std::shared_ptr<Mesh> BarrelMesh(int barrels, float length, float radius, const glm::vec4& colour)
{
    auto mesh = Mesh::Create("Cannon");
    std::vector<glm::vec3> charge;
    // A single barrel stays on the axis; several sit on a ring around it. At level 5 the two
    // barrels have radius 0.12 and lie 0.288 to either side.
    const float spread = barrels == 1 ? 0.f : radius * 2.4f;
    for (int b = 0; b < barrels; ++b) {
        const float angle = 6.2831853f * static_cast<float>(b) / static_cast<float>(barrels);
        const glm::vec3 offset = glm::vec3(std::cos(angle), std::sin(angle), 0.f) * spread;
        auto tube = engine::gfx::CreateCylinder(radius, length, 12);
        // Each tube's indices count from 0, so they are shifted by the number of vertices already
        // present. This must be read before the tube's own vertices are added.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (size_t i = 0; i < tube->positions.size(); ++i) {
            const glm::vec3 p = tube->positions[i];
            // Cylinder along +Y, centred: lay it along +Z starting at the origin.
            const glm::vec3 q(p.x, -p.z, p.y + length * 0.5f);
            mesh->positions.push_back(q + offset);
            // Normals take the same quarter turn as the positions, without the shift. It is a pure
            // rotation, so the triangles keep their winding.
            mesh->normals.push_back(glm::vec3(tube->normals[i].x, -tube->normals[i].z, tube->normals[i].y));
            // Runs from 0 at the barrel's root to 1 at its tip, so the root stays put and the tip
            // moves back by 30% of the length. The sideways part uses q without the ring offset,
            // which makes each barrel swell around its own axis instead of spreading the whole
            // ring. There is one entry per vertex, in the order of the positions.
            const float along = q.z / length;
            charge.push_back(glm::vec3(q.x * 0.35f, q.y * 0.35f, -0.3f * length * along));
        }
        for (uint32_t idx : tube->indices) mesh->indices.push_back(base + idx);
    }
    mesh->colors.assign(mesh->positions.size(), colour);
    mesh->AddBlendShape("Charge", std::move(charge));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// Seven head shapes in turn: neighbouring levels never share one, and a
// level's head, barrel count and colour together are its own up to the top.
std::shared_ptr<Mesh> HeadMesh(int level, const glm::vec4& colour)
{
    switch ((level - 1) % 7) {
    case 0: return Painted(engine::gfx::CreateBox({0.7f, 0.5f, 0.7f}), colour);
    case 1: return Painted(engine::gfx::CreateSphere(0.42f, 2), colour);
    case 2: return Painted(engine::gfx::CreateCylinder(0.4f, 0.55f, 8), colour);
    case 3: return Painted(engine::gfx::CreateSphere(0.45f, 0), colour);
    case 4: return Painted(engine::gfx::CreateBox({0.95f, 0.34f, 0.62f}), colour);
    case 5: return Painted(engine::gfx::CreateCylinder(0.46f, 0.46f, 6), colour);
    default: return Painted(engine::gfx::CreateCylinder(0.52f, 0.6f, 3), colour);
    }
}

// Height curve of a shot: zero at both ends, with a peak of 0.75 half way and mirrored slopes.
engine::tween::AnimationCurve Arc()
{
    return engine::tween::AnimationCurve({{0.f, 0.f, 3.f, 3.f}, {0.5f, 0.75f, 0.f, 0.f}, {1.f, 0.f, -3.f, -3.f}});
}

// Sideways curve of a shot: also zero at both ends, but it peaks at 0.5 earlier, at 0.4 of the
// way, so the path is not a plain arch.
engine::tween::AnimationCurve Swerve()
{
    return engine::tween::AnimationCurve({{0.f, 0.f, 2.f, 2.f}, {0.4f, 0.5f, 0.f, 0.f}, {1.f, 0.f, -1.5f, -1.5f}});
}

// Used for the shot and for its impact, so that both match.
glm::vec4 ShotColour(int level) { return Look::Mix(TierColour(level), glm::vec4(1.f), 0.35f); }

engine::Template ProjectileTemplate(int level, const engine::Template& impact)
{
    const glm::vec4 colour = ShotColour(level);
    const float size = 0.18f + 0.012f * static_cast<float>(level);
    // One mesh and one impact per template, shared by every shot: a turret
    // fires many a second, and its impacts are pooled by their template.
    const std::shared_ptr<Mesh> shot = Painted(engine::gfx::CreateSphere(size, 1), colour);
    return engine::Template("Projectile_" + std::to_string(level), [colour, size, shot, impact](engine::Node& root) {
        auto* p = root.AddComponent<Projectile>();
        p->m_impactParticles = impact;
        MeshRenderer* shotPart = Part(root, "Shot", shot, glm::vec3(0.f));
        Effects::AddTrail(root, colour, size * 2.f);
        Effects::AddMuzzleFlash(root, colour);
        auto* style = root.AddComponent<ShotStyle>();
        style->m_shotParts = {{shotPart, colour}};
        // This takes the first particle system found under the root, so anything that brings one
        // of its own has to be added after the trail.
        style->m_trail = root.GetComponentInChildren<engine::gfx::ParticleSystem>();
    });
}

void Authored(InstancedRenderer& ir, const std::vector<MeshRenderer*>& renderers, const glm::vec4& outline)
{
    for (MeshRenderer* r : renderers) ir.attachedRenderer.emplace_back(r);
    const auto material = Look::Toon();
    // The properties are copied from the material first, because the lookups below find only what
    // has been added. A shader without outline properties just skips those blocks.
    for (int i = 0; i < material->shader()->propertyCount(); ++i) ir.AddSerializedProperty(i, *material);
    // Turrets carry a dark rim of their own colour, drawn when the player's
    // quality setting has outlines on.
    if (auto* width = ir.serializedPropertyValues.Find("_OutlineWidth")) {
        width->floatValue = kTurretOutlineWidth;
        width->hasChanged = true;
    }
    if (auto* colour = ir.serializedPropertyValues.Find("_OutlineColor")) {
        colour->colorValue = outline;
        colour->hasChanged = true;
    }
}

// Plain pointers into the nodes built under the root, which owns them. TurretTemplate unpacks this
// struct by position, so a change in the order or number of fields must be made there too.
struct TurretModel {
    std::vector<MeshRenderer*> renderers;
    MeshRenderer* cannon = nullptr;
    engine::Node* muzzle = nullptr;
    // What a skin repaints in its accent colour, and the body's own colour.
    std::vector<PaintedPart> trimParts;
    glm::vec4 dark{};
};

// The meshes of a level's turret: base, studs, head and barrels.
TurretModel BuildTurretModel(engine::Node& root, int level)
{
    const glm::vec4 colour = TierColour(level);
    const glm::vec4 dark = Look::Scale(colour, 0.55f);
    const glm::vec4 trim = level >= 13 ? glm::vec4(1.f, 0.82f, 0.25f, 1.f) : glm::vec4(0.85f, 0.87f, 0.9f, 1.f);
    TurretModel model;
    model.dark = dark;
    model.renderers.push_back(Part(root, "Base", Painted(engine::gfx::CreateCylinder(0.75f, 0.35f, 16), dark), {0.f, 0.175f, 0.f}));
    const int studs = 2 + (level - 1) % 4 + (level - 1) / 4;
    for (int i = 0; i < studs; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(studs);
        model.renderers.push_back(Part(root, "Stud", Painted(engine::gfx::CreateBox(glm::vec3(0.14f)), trim),
                                       {std::cos(a) * 0.7f, 0.38f, std::sin(a) * 0.7f}));
        model.trimParts.push_back({model.renderers.back(), trim});
    }
    engine::Node* head = engine::Node::Create("Head", &root);
    head->SetLocalPosition({0.f, 0.75f, 0.f});
    head->SetLocalRotation(glm::angleAxis(glm::radians(-24.f), glm::vec3(1.f, 0.f, 0.f)));
    model.renderers.push_back(Part(*head, "Body", HeadMesh(level, colour), glm::vec3(0.f)));
    const int barrels = TurretBarrels(level);
    const float length = 0.8f + 0.03f * static_cast<float>(level);
    const float radius = 0.1f + 0.004f * static_cast<float>(level);
    model.cannon = Part(*head, "Cannon", BarrelMesh(barrels, length, radius, trim), {0.f, 0.f, 0.2f});
    model.renderers.push_back(model.cannon);
    model.trimParts.push_back({model.cannon, trim});
    model.muzzle = engine::Node::Create("Muzzle", head);
    model.muzzle->SetLocalPosition({0.f, 0.f, 0.2f + length});
    return model;
}

engine::Template TurretTemplate(int level)
{
    // One shot template for every turret of a level: they share its pool.
    const engine::Template impact = Effects::Impact(ShotColour(level));
    const engine::Template projectile = ProjectileTemplate(level, impact);
    return engine::Template("Turret_" + std::to_string(level), [level, projectile](engine::Node& root) {
        const glm::vec4 colour = TierColour(level);
        auto [renderers, cannon, muzzle, trimParts, dark] = BuildTurretModel(root, level);
        engine::Node* shots = engine::Node::Create("Projectiles", &root);

        // The level sits on the tile's front edge on a badge of the turret's
        // colour: readable at a glance, and never over the turret behind.
        engine::Node* label = engine::Node::Create("Level", &root);
        label->SetLocalPosition({0.f, 0.55f, -1.3f});
        auto* text = label->AddComponent<engine::gfx::WorldText>();
        text->height = 0.6f;
        text->color = glm::vec4(1.f);
        text->backingColor = glm::vec4(glm::vec3(Look::Scale(colour, 0.45f)), 0.95f);
        text->drawOnTop = true;

        root.AddComponent<MergeObject>()->m_meshRenderer = renderers.front();
        auto* skin = root.AddComponent<TurretSkin>();
        skin->m_bodyParts = {{renderers.front(), dark}};
        skin->m_trimParts = std::move(trimParts);
        auto* ir = root.AddComponent<InstancedRenderer>();
        Authored(*ir, renderers, Look::Scale(colour, 0.3f));
        auto* t = root.AddComponent<Turret>();
        t->m_cannonMesh = cannon;
        t->m_instancedRenderer = ir;
        t->m_projectile = projectile;
        t->m_projectileStartTransform = muzzle;
        t->m_projectileContainerTransform = shots;
        t->m_levelLabel = text;
        t->m_fireRate = FireRate(level);
        t->m_targetLayerMask = engine::physics::LayerMask::GetMask({GameplayLayers::kPlanetPart});
        t->m_projectileTravelSpeed = 13.f + 0.4f * static_cast<float>(level);
        t->m_animationCurveCustomShotX = Swerve();
        t->m_animationCurveCustomShotY = Arc();
        // A shot knocks off several fragments, more with each level; from
        // level 6 shots blow holes whatever the life, all of one size: a
        // merge doubles the money while the holes stay, so later worlds keep
        // their length as the grid's income grows.
        t->m_useImpactRadius = level >= 6;
        t->m_impactRadius = 0.25f + 0.02f * static_cast<float>(std::min(level, 6));
        t->m_fragmentsToRemoveOnImpact = 3 + level;
        t->m_useScreenShakeOnImpact = level >= 18;
    });
}

// Common frame of the special projectiles; the look callback adds the meshes to each new root. The
// radius is the projectile's impact radius, while blastSize scales only the blast effect and the
// trail, so the two are tuned separately.
engine::Template Special(const char* name, float radius, std::function<void(engine::Node&)> look, glm::vec4 colour,
                         float blastSize)
{
    const engine::Template blast = Effects::Blast(colour, blastSize);
    return engine::Template(name, [radius, look, colour, blastSize, blast](engine::Node& root) {
        auto* s = root.AddComponent<SpecialProjectile>();
        s->specialImpactRadius = radius;
        s->m_impactParticles = blast;
        look(root);
        Effects::AddTrail(root, colour, 0.6f * blastSize);
    });
}
} // namespace

int TurretBarrels(int level) { return 1 + (std::max(level, 1) - 1) / 3; }

glm::vec4 TierColour(int level)
{
    // Hues a golden turn apart: neighbours sit far apart on the wheel and
    // no two of the twenty levels share one.
    const float hue = std::fmod(0.58f + 0.381966f * static_cast<float>(level - 1), 1.f);
    const float value = 0.75f + 0.2f * static_cast<float>((level - 1) % 2);
    return Look::Hsv(hue, 0.55f + 0.02f * static_cast<float>(std::min(level, 20)), value);
}

glm::vec4 TileColour(int level) { return Look::Mix(TierColour(level), glm::vec4(1.f), 0.45f); }

// A merge doubles the money per shot and shortens the interval, so the merged
// turret always earns more than the pair it replaces: merging is the way up,
// never a loss. The first turret fires every 2.5 s so the first merge comes
// within half a minute.
float FireRate(int level) { return std::max(0.7f, 2.5f * std::pow(0.95f, static_cast<float>(level - 1))); }

int MoneyPerShot(int level) { return 5 << (std::clamp(level, 1, kTurretLevels) - 1); }

std::vector<engine::Template> TurretTemplates()
{
    // The list starts at index 0, so a level's template is at level - 1.
    std::vector<engine::Template> out;
    for (int level = 1; level <= kTurretLevels; ++level) out.push_back(TurretTemplate(level));
    return out;
}

// The meshes alone, without the components that merge, aim or fire; the returned parts list is not
// needed here.
engine::Template TurretModelTemplate(int level)
{
    return engine::Template("TurretModel_" + std::to_string(level), [level](engine::Node& root) { BuildTurretModel(root, level); });
}

engine::Template MeteoriteTemplate()
{
    const auto rock = Painted(engine::gfx::CreateSphere(0.9f, 0), glm::vec4(0.45f, 0.32f, 0.25f, 1.f));
    return Special(
        "Meteorite", 1.2f, [rock](engine::Node& root) { Part(root, "Rock", rock, glm::vec3(0.f)); },
        glm::vec4(1.f, 0.55f, 0.15f, 1.f), 1.f);
}

engine::Template NukeTemplate()
{
    const auto body = Painted(engine::gfx::CreateCylinder(0.45f, 1.8f, 16), glm::vec4(0.3f, 0.35f, 0.3f, 1.f));
    const auto nose = Painted(engine::gfx::CreateSphere(0.45f, 2), glm::vec4(0.95f, 0.8f, 0.1f, 1.f));
    return Special(
        "Nuke", 2.f,
        [body, nose](engine::Node& root) {
            const glm::quat along = glm::angleAxis(glm::radians(90.f), glm::vec3(1.f, 0.f, 0.f));
            Part(root, "Body", body, glm::vec3(0.f), along);
            Part(root, "Nose", nose, {0.f, 0.f, 0.9f});
        },
        glm::vec4(0.8f, 1.f, 0.35f, 1.f), 2.f);
}

engine::Template LightningTemplate()
{
    const auto bolt = Painted(engine::gfx::CreateBox({0.18f, 0.18f, 1.2f}), glm::vec4(0.85f, 0.95f, 1.f, 1.f));
    return Special(
        "Lightning", 1.2f,
        [bolt](engine::Node& root) {
            for (int i = 0; i < 4; ++i) {
                // The four pieces alternate sides and lean 15 degrees left and right by turns
                // (0.25 * 60). They trail backwards in steps of 1.1, slightly less than a piece's
                // length of 1.2.
                const float zig = i % 2 == 0 ? 0.25f : -0.25f;
                Part(root, "Bolt", bolt, {zig, 0.f, -1.1f * static_cast<float>(i)},
                     glm::angleAxis(glm::radians(zig * 60.f), glm::vec3(0.f, 1.f, 0.f)));
            }
        },
        glm::vec4(0.6f, 0.85f, 1.f, 1.f), 0.8f);
}

} // namespace Nimbo::Content
