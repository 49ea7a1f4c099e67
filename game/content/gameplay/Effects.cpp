/*
 * Builds the gameplay's particle effects and its floating money number in code. Functions that
 * return a Template wrap a builder that fills the root node it is given, while the Add functions
 * attach particles to a node that already exists. Apart from the tile burst, the bursts begin with
 * OneShot, which sets up a single burst that fades, shrinks and then destroys itself; what differs
 * is overridden afterwards, so the order matters. Builders capture colours and sizes by value
 * because they can run after the caller's arguments are gone.
 */
#include "game/content/gameplay/Effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/WorldText.h"
#include "engine/sdk/FloatingNumbers.h"
#include "game/render/MotionComfort.h"

namespace Nimbo::Content::Effects {

using namespace engine::gfx;

namespace {
ParticleSystem& OneShot(engine::Node& root, int count, float lifetime)
{
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.duration = lifetime;
    ps->main.startLifetime = MinMax(lifetime * 0.6f, lifetime);
    // In world space the particles stay where they were thrown, even if the node moves on.
    ps->main.simulationSpace = SimulationSpace::World;
    ps->main.stopAction = StopAction::Destroy;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, count}};
    ps->colorOverLifetime.enabled = true;
    // Alpha eases to 0.8 over the first 70% of a life, then falls to zero, so a particle stays
    // bright and goes quickly. The keys are all white, which leaves the hue to startColor.
    ps->colorOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {0.7f, glm::vec4(1.f, 1.f, 1.f, 0.8f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1.f;
    ps->sizeOverLifetime.end = 0.f;
    return *ps;
}

} // namespace

void AddMuzzleFlash(engine::Node& node, const glm::vec4& colour)
{
    engine::Node* flash = engine::Node::Create("MuzzleFlash", &node);
    ParticleSystem& ps = OneShot(*flash, 8, 0.25f);
    // The caller gets no pointer to this system, so it has to start on its own.
    ps.main.playOnAwake = true;
    // Replaces OneShot's Destroy: the flash hangs under the caller's node and goes when that node
    // goes.
    ps.main.stopAction = StopAction::None;
    ps.main.startSpeed = MinMax(2.f, 5.f);
    ps.main.startSize = MinMax(0.25f, 0.45f);
    ps.main.startColor = colour;
    ps.shape.type = ParticleShapeType::Sphere;
    ps.shape.radius = 0.1f;
    ps.renderer.shape = ParticleShape::Star;
    ps.renderer.blend = ParticleBlend::Additive;
}

engine::Template Impact(const glm::vec4& colour)
{
    return engine::Template("Impact", [colour](engine::Node& root) {
        ParticleSystem& ps = OneShot(root, 14, 0.45f);
        ps.main.startSpeed = MinMax(3.f, 8.f);
        ps.main.startSize = MinMax(0.15f, 0.35f);
        ps.main.startColor = colour;
        ps.main.startColor2 = glm::vec4(1.f, 1.f, 0.85f, 1.f);
        // Particles take a colour between startColor and startColor2, so the burst keeps the given
        // hue with pale sparks mixed in.
        ps.main.randomBetweenColors = true;
        ps.main.gravityModifier = 0.4f;
        ps.shape.type = ParticleShapeType::Hemisphere;
        ps.shape.radius = 0.2f;
        ps.renderer.shape = ParticleShape::Spark;
        ps.renderer.stretch = true;
        ps.renderer.blend = ParticleBlend::Additive;
    });
}

engine::Template Blast(const glm::vec4& colour, float size)
{
    // The size scales speeds, particle sizes and the emitter radius together, but not counts or
    // times: size 2 throws its particles at 8 to 20, still 60 of them within 0.9 seconds.
    return engine::Template("Blast", [colour, size](engine::Node& root) {
        ParticleSystem& ps = OneShot(root, 60, 0.9f);
        ps.main.startSpeed = MinMax(4.f * size, 10.f * size);
        ps.main.startSize = MinMax(0.4f * size, 1.1f * size);
        ps.main.startColor = colour;
        ps.main.startColor2 = glm::vec4(1.f, 0.95f, 0.7f, 1.f);
        ps.main.randomBetweenColors = true;
        ps.main.drag = 1.5f;
        ps.shape.type = ParticleShapeType::Sphere;
        ps.shape.radius = 0.5f * size;
        ps.renderer.shape = ParticleShape::SoftDot;
        ps.renderer.blend = ParticleBlend::Additive;
        engine::Node* ring = engine::Node::Create("Shockwave", &root);
        ParticleSystem& wave = OneShot(*ring, 1, 0.5f);
        wave.main.startSpeed = 0.f;
        wave.main.startSize = 6.f * size;
        wave.main.startColor = glm::vec4(glm::vec3(colour), 0.8f);
        // Turns OneShot's shrinking into growth. The ring is one motionless particle, so this
        // curve alone makes the wave spread: at size 1 it goes from 1.2 to 6 units.
        wave.sizeOverLifetime.start = 0.2f;
        wave.sizeOverLifetime.end = 1.f;
        wave.shape.type = ParticleShapeType::Point;
        wave.renderer.shape = ParticleShape::Ring;
        wave.renderer.blend = ParticleBlend::Additive;
        // Added last, because the guard takes pointers to both systems and the ring must exist
        // first.
        auto* guard = root.AddComponent<FlashGuard>();
        guard->Guard(&ps);
        guard->Guard(&wave);
    });
}

engine::Template PlanetBurst(const glm::vec4& colour, const glm::vec4& dust)
{
    // Three layers with their own timing: a flash gone after 0.4 seconds, glowing pieces for up to
    // 2.2, and dust that lingers for up to 2.8.
    return engine::Template("PlanetBurst", [colour, dust](engine::Node& root) {
        ParticleSystem& ps = OneShot(root, 160, 2.2f);
        ps.main.startSpeed = MinMax(6.f, 22.f);
        ps.main.startSize = MinMax(0.6f, 1.8f);
        ps.main.startColor = colour;
        ps.main.startColor2 = glm::vec4(1.f, 0.9f, 0.6f, 1.f);
        ps.main.randomBetweenColors = true;
        ps.main.drag = 0.8f;
        ps.shape.type = ParticleShapeType::Sphere;
        ps.shape.radius = 4.5f;
        // Pieces start on the sphere's surface instead of inside it, so they fly off like a shell
        // breaking up.
        ps.shape.emitFromShell = true;
        ps.renderer.shape = ParticleShape::SoftDot;
        ps.renderer.blend = ParticleBlend::Additive;
        engine::Node* cloud = engine::Node::Create("Dust", &root);
        ParticleSystem& smoke = OneShot(*cloud, 70, 2.8f);
        smoke.main.startSpeed = MinMax(2.f, 7.f);
        smoke.main.startSize = MinMax(2.f, 4.5f);
        smoke.main.startColor = dust;
        smoke.main.drag = 1.2f;
        smoke.shape.type = ParticleShapeType::Sphere;
        smoke.shape.radius = 4.f;
        // Dust swells as it fades: the largest puff, 4.5, starts at 2.7 and ends at 5.4.
        smoke.sizeOverLifetime.start = 0.6f;
        smoke.sizeOverLifetime.end = 1.2f;
        smoke.renderer.shape = ParticleShape::SoftDot;
        // Alpha blending lets dark dust cover what lies behind it; additive blending could only
        // brighten the picture.
        smoke.renderer.blend = ParticleBlend::Alpha;
        engine::Node* flash = engine::Node::Create("Flash", &root);
        ParticleSystem& f = OneShot(*flash, 1, 0.4f);
        f.main.startSpeed = 0.f;
        f.main.startSize = 22.f;
        f.main.startColor = glm::vec4(1.f, 0.97f, 0.85f, 0.9f);
        f.shape.type = ParticleShapeType::Point;
        f.renderer.shape = ParticleShape::SoftDot;
        f.renderer.blend = ParticleBlend::Additive;
        // Only the flash is handed to the guard, being the one sprite that covers 22 units at
        // once.
        root.AddComponent<FlashGuard>()->Guard(&f);
    });
}

engine::Template ObjectRevealed(const glm::vec4& colour)
{
    return engine::Template("ObjectRevealed", [colour](engine::Node& root) {
        ParticleSystem& ps = OneShot(root, 50, 1.6f);
        ps.main.startSpeed = MinMax(3.f, 9.f);
        ps.main.startSize = MinMax(0.3f, 0.8f);
        ps.main.startColor = colour;
        ps.main.startColor2 = glm::vec4(1.f);
        ps.main.randomBetweenColors = true;
        // Negative gravity makes the stars drift upwards once drag has slowed their first push.
        ps.main.gravityModifier = -0.1f;
        ps.main.drag = 1.f;
        ps.shape.type = ParticleShapeType::Cone;
        ps.shape.angle = 40.f;
        ps.shape.radius = 1.f;
        ps.renderer.shape = ParticleShape::Star;
        ps.renderer.blend = ParticleBlend::Additive;
    });
}

// Puts the system on the given node itself, not on a child, and returns it so that the caller can
// start each burst; playOnAwake stays off.
ParticleSystem* AddStarBurst(engine::Node& node, const glm::vec4& colour)
{
    ParticleSystem& ps = OneShot(node, 40, 1.2f);
    // With OneShot's Destroy the first burst would be the last one.
    ps.main.stopAction = StopAction::None;
    // Local space carries the stars along when the node moves or turns, unlike the world-space
    // bursts.
    ps.main.simulationSpace = SimulationSpace::Local;
    ps.main.startSpeed = MinMax(2.f, 6.f);
    ps.main.startSize = MinMax(0.25f, 0.6f);
    ps.main.startColor = colour;
    ps.main.startColor2 = glm::vec4(1.f);
    ps.main.randomBetweenColors = true;
    ps.main.drag = 1.5f;
    ps.shape.type = ParticleShapeType::Sphere;
    ps.shape.radius = 1.2f;
    ps.renderer.shape = ParticleShape::Star;
    ps.renderer.blend = ParticleBlend::Additive;
    return &ps;
}

engine::Template TileSpawn()
{
    // Set up without OneShot, so stop action, simulation space and size curve keep the engine's
    // defaults, and alpha falls evenly from the start.
    return engine::Template("TileSpawn", [](engine::Node& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.looping = false;
        ps->main.playOnAwake = false;
        ps->main.duration = 0.4f;
        ps->main.startLifetime = MinMax(0.3f, 0.5f);
        ps->main.startSpeed = MinMax(1.5f, 3.5f);
        ps->main.startSize = MinMax(0.15f, 0.3f);
        ps->main.startColor = glm::vec4(1.f, 0.95f, 0.6f, 1.f);
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, 12}};
        ps->shape.type = ParticleShapeType::Circle;
        ps->shape.radius = 0.9f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
        ps->renderer.shape = ParticleShape::Star;
        ps->renderer.blend = ParticleBlend::Additive;
    });
}

void AddTrail(engine::Node& node, const glm::vec4& colour, float size)
{
    engine::Node* trail = engine::Node::Create("Trail", &node);
    auto* ps = trail->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.playOnAwake = true;
    ps->main.startLifetime = MinMax(0.15f, 0.3f);
    ps->main.startSpeed = 0.f;
    ps->main.startSize = MinMax(size * 0.6f, size);
    ps->main.startColor = colour;
    // World space makes the trail: particles are born at the node with no speed and stay behind as
    // it moves. In local space they would travel with it as a single dot.
    ps->main.simulationSpace = SimulationSpace::World;
    // The cap leaves room to spare: 50 particles a second living at most 0.3 seconds make about 15
    // at a time.
    ps->main.maxParticles = 40;
    ps->emission.rateOverTime = 50.f;
    ps->shape.type = ParticleShapeType::Point;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 0.f;
    ps->renderer.shape = ParticleShape::SoftDot;
    ps->renderer.blend = ParticleBlend::Additive;
}

engine::Template MoneyNumber()
{
    // Sets only the look and the timing; the string itself is not filled in here.
    return engine::Template("MoneyWonNumber", [](engine::Node& root) {
        auto* text = root.AddComponent<WorldText>();
        text->color = glm::vec4(1.f, 0.9f, 0.3f, 1.f);
        text->height = 0.8f;
        // A soft shadow keeps the gold readable over a sandy or glowing planet.
        text->backingColor = glm::vec4(0.05f, 0.03f, 0.1f, 0.55f);
        text->backingShape = ParticleShape::SoftDot;
        auto* number = root.AddComponent<engine::sdk::FloatingNumber>();
        number->lifetime = 0.9f;
        number->rise = 2.2f;
    });
}

} // namespace Nimbo::Content::Effects
