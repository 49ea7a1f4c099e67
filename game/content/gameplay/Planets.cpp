#include "game/content/gameplay/Planets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/PhysicsFrame.h"
#include "game/content/gameplay/Effects.h"
#include "game/content/gameplay/Look.h"
#include "game/content/gameplay/PlanetFracture.h"
#include "game/gameplay/AutoRotate.h"
#include "game/gameplay/Planet.h"

namespace Nimbo::Content {

namespace {
using Look::Hsv;
using Look::Noise;

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.f}; }

PlanetDesign Ember()
{
    PlanetDesign d;
    d.name = "Ember";
    d.seed = 11;
    // Few, large pieces: a new player who buys, merges and taps bursts it
    // within a minute and a half, a boost's half-minute video included.
    d.layers = {{125, 0.36f, 0.5f, Rgb(0.24f, 0.2f, 0.23f), Rgb(0.35f, 0.12f, 0.08f)},
                {75, 0.22f, 0.36f, Rgb(1.f, 0.45f, 0.08f), Rgb(0.75f, 0.16f, 0.05f)}};
    d.shape = [](const glm::vec3& v) { return 1.f + 0.05f * Noise(v * 3.f, 11); };
    d.paint = [](const glm::vec3& v, const glm::vec4& surface) {
        const float n = Noise(v * 4.f, 12);
        return n > 0.35f ? Rgb(1.f, 0.5f + 0.3f * n, 0.1f) : surface;
    };
    return d;
}

PlanetDesign Glacier()
{
    PlanetDesign d;
    d.name = "Glacier";
    d.seed = 23;
    d.layers = {{300, 0.37f, 0.5f, Rgb(0.92f, 0.97f, 1.f), Rgb(0.55f, 0.78f, 0.95f)},
                {180, 0.22f, 0.37f, Rgb(0.2f, 0.45f, 0.9f), Rgb(0.1f, 0.25f, 0.6f)}};
    d.shape = [](const glm::vec3& v) { return 1.f - 0.1f * v.y * v.y + 0.02f * Noise(v * 5.f, 23); };
    d.paint = [](const glm::vec3& v, const glm::vec4& surface) {
        const float n = Noise(v * 3.f, 24);
        return n < -0.2f ? Rgb(0.6f, 0.85f, 1.f) : surface;
    };
    return d;
}

PlanetDesign Verdant()
{
    PlanetDesign d;
    d.name = "Verdant";
    d.seed = 37;
    d.layers = {{445, 0.40f, 0.5f, Rgb(0.2f, 0.7f, 0.3f), Rgb(0.45f, 0.32f, 0.2f)},
                {320, 0.30f, 0.40f, Rgb(0.5f, 0.36f, 0.22f), Rgb(0.36f, 0.24f, 0.15f)},
                {195, 0.22f, 0.30f, Rgb(1.f, 0.55f, 0.15f), Rgb(0.8f, 0.3f, 0.1f)}};
    d.shape = [](const glm::vec3&) { return 1.f; };
    d.crust = [](const glm::vec3& v, uint32_t) { return Noise(v * 2.5f, 38) > 0.f ? 0.025f : 0.f; };
    d.paint = [](const glm::vec3& v, const glm::vec4& surface) {
        if (std::abs(v.y) > 0.86f) return Rgb(0.95f, 0.97f, 1.f);
        return Noise(v * 2.5f, 38) > 0.f ? surface : Rgb(0.15f, 0.45f, 0.85f);
    };
    return d;
}

PlanetDesign Dune()
{
    PlanetDesign d;
    d.name = "Dune";
    d.seed = 41;
    // The first world's boss, in fewer pieces than its neighbours: a player
    // who kept buying and merging bursts it within its countdown.
    d.layers = {{260, 0.36f, 0.5f, Rgb(0.93f, 0.78f, 0.48f), Rgb(0.75f, 0.52f, 0.3f)},
                {160, 0.22f, 0.36f, Rgb(0.8f, 0.4f, 0.25f), Rgb(0.6f, 0.28f, 0.18f)}};
    d.shape = [](const glm::vec3& v) { return 1.f + 0.025f * std::sin(14.f * std::asin(v.y)); };
    d.paint = [](const glm::vec3& v, const glm::vec4& surface) {
        const float band = 0.5f + 0.5f * std::sin(9.f * std::asin(v.y) + 2.f * Noise(v * 2.f, 42));
        return Look::Mix(surface, Rgb(0.85f, 0.6f, 0.35f), band * 0.6f);
    };
    return d;
}

PlanetDesign Amethyst()
{
    PlanetDesign d;
    d.name = "Amethyst";
    d.seed = 53;
    d.layers = {{480, 0.41f, 0.5f, Rgb(0.55f, 0.3f, 0.85f), Rgb(0.35f, 0.18f, 0.55f)},
                {345, 0.31f, 0.41f, Rgb(0.75f, 0.35f, 0.9f), Rgb(0.45f, 0.2f, 0.6f)},
                {225, 0.22f, 0.31f, Rgb(1.f, 0.35f, 0.75f), Rgb(0.7f, 0.15f, 0.5f)}};
    d.shape = [](const glm::vec3& v) { return 1.f + 0.03f * Noise(v * 4.f, 53); };
    d.crust = [](const glm::vec3&, uint32_t cell) {
        const uint32_t h = cell * 2654435761u;
        return (h >> 28) < 3 ? 0.02f + 0.04f * static_cast<float>((h >> 20) & 0xFF) / 255.f : 0.f;
    };
    d.paint = [](const glm::vec3& v, const glm::vec4& surface) {
        return Noise(v * 5.f, 54) > 0.4f ? Rgb(0.85f, 0.75f, 1.f) : surface;
    };
    d.colourJitter = 0.12f;
    return d;
}

// A design with the colours of its burst, its dust and its revealed object's glow.
struct AuthoredPlanet {
    PlanetDesign design;
    glm::vec4 burst, dust, reveal;
};

// Turns a colour's hue by a fraction of the wheel and scales its saturation.
glm::vec4 Turned(const glm::vec4& c, float hueTurn, float saturation)
{
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float delta = hi - lo;
    float hue = 0.f;
    if (delta > 1e-5f) {
        if (hi == c.r) hue = std::fmod((c.g - c.b) / delta + 6.f, 6.f);
        else if (hi == c.g) hue = (c.b - c.r) / delta + 2.f;
        else hue = (c.r - c.g) / delta + 4.f;
    }
    const float sat = hi > 1e-5f ? delta / hi : 0.f;
    return Hsv(std::fmod(hue / 6.f + hueTurn + 1.f, 1.f), std::min(1.f, sat * saturation), hi, c.a);
}

// The second round of planets: each first-round design cut anew from its own
// seed, in `pieces` times its base's fragments, and repainted, so the first
// repeat comes after ten planets.
AuthoredPlanet Repainted(const AuthoredPlanet& base, const char* name, uint32_t seed, float hueTurn, float saturation,
                         float pieces = 1.f)
{
    AuthoredPlanet p = base;
    p.design.name = name;
    p.design.seed = seed;
    for (PlanetDesign::Layer& l : p.design.layers) {
        l.fragments = static_cast<int>(std::lround(static_cast<float>(l.fragments) * pieces));
        l.surface = Turned(l.surface, hueTurn, saturation);
        l.rock = Turned(l.rock, hueTurn, saturation);
    }
    // The base paints over its own surface colour; the repaint turns the result.
    if (base.design.paint && !base.design.layers.empty())
        p.design.paint = [paint = base.design.paint, surface = base.design.layers.front().surface, hueTurn,
                          saturation](const glm::vec3& v, const glm::vec4&) {
            return Turned(paint(v, surface), hueTurn, saturation);
        };
    p.burst = Turned(base.burst, hueTurn, saturation);
    p.dust = Turned(base.dust, hueTurn, saturation);
    p.reveal = Turned(base.reveal, hueTurn, saturation);
    return p;
}

std::vector<AuthoredPlanet> AuthoredPlanets()
{
    std::vector<AuthoredPlanet> planets = {
        {Ember(), Rgb(1.f, 0.45f, 0.1f), glm::vec4(0.3f, 0.25f, 0.25f, 0.6f), Rgb(1.f, 0.85f, 0.3f)},
        {Glacier(), Rgb(0.6f, 0.85f, 1.f), glm::vec4(0.9f, 0.95f, 1.f, 0.6f), Rgb(0.6f, 1.f, 1.f)},
        {Verdant(), Rgb(0.5f, 1.f, 0.4f), glm::vec4(0.5f, 0.4f, 0.3f, 0.6f), Rgb(0.6f, 1.f, 0.5f)},
        {Dune(), Rgb(1.f, 0.75f, 0.35f), glm::vec4(0.85f, 0.7f, 0.5f, 0.6f), Rgb(1.f, 0.7f, 0.4f)},
        {Amethyst(), Rgb(0.8f, 0.4f, 1.f), glm::vec4(0.5f, 0.3f, 0.6f, 0.6f), Rgb(1.f, 0.5f, 0.9f)},
    };
    // Each repaint turns far from its base and from its neighbours in the
    // order. Every other Coral and Topaz is a boss: cut smaller than their
    // bases, and Rust larger, the bosses ask alike of a player. The planets
    // never met as a boss (Verdant, Amethyst, Cinder, Mint) are cut finest:
    // once the grid blows holes, they keep a world a few minutes long.
    planets.push_back(Repainted(planets[2], "Coral", 61, 0.55f, 1.1f, 0.5f));  // pink lands, golden seas
    planets.push_back(Repainted(planets[0], "Cinder", 67, 0.45f, 1.f, 2.6f));  // blue fire in dark rock
    planets.push_back(Repainted(planets[3], "Rust", 71, -0.05f, 1.6f, 1.15f)); // the second world's boss, red sand
    planets.push_back(Repainted(planets[1], "Mint", 79, -0.25f, 1.2f, 1.9f));  // green ice
    planets.push_back(Repainted(planets[4], "Topaz", 83, 0.35f, 1.2f, 0.47f)); // amber crystals
    return planets;
}

engine::Template PlanetTemplate(PlanetDesign design, const GameAssets* assets, glm::vec4 burst, glm::vec4 dust,
                                glm::vec4 reveal)
{
    // Cut on a start-up worker while the game loads, not in the frame the planet first grows.
    PrefetchFracture(design);
    const std::string name = "Planet_" + design.name;
    // Made once per design: every planet of it shares their instance pools,
    // where effects made per planet would leave two pools behind each one.
    const engine::Template burstEffect = Effects::PlanetBurst(burst, dust);
    const engine::Template revealEffect = Effects::ObjectRevealed(reveal);
    return engine::Template(name, [design, assets, burstEffect, revealEffect](engine::Node& root) {
        auto* planet = root.AddComponent<Planet>();
        planet->assets = assets;
        planet->m_planetDestroyedParticles = burstEffect;
        planet->m_objectDiscoveredParticles = revealEffect;
        engine::Node* rotator = engine::Node::Create("Rotator", &root);
        rotator->AddComponent<AutoRotate>();
        // Fragments never move in the rotator while attached: physics keeps them in its space.
        rotator->AddComponent<engine::physics::PhysicsFrame>();
        // ...and the renderer keeps them in its space, so a turn moves one matrix.
        rotator->SetRenderGroup(true);
        for (size_t i = 0; i < design.layers.size(); ++i)
            planet->m_fragmentsContainer.push_back(engine::Node::Create("Layer" + std::to_string(i), rotator));
        for (const Fragment& f : Fracture(design)) {
            engine::Node* n = engine::Node::Create("Fragment", planet->m_fragmentsContainer[static_cast<size_t>(f.layer)]);
            n->SetLocalPosition(f.position);
            auto* r = n->AddComponent<engine::gfx::MeshRenderer>();
            r->mesh = f.mesh;
            r->sharedMaterial = Look::Toon();
        }
        planet->SetupPlanetParts();
    });
}

// Changes the given mesh in place and returns the same one, so pass a newly created mesh and not
// one that is in use elsewhere.
std::shared_ptr<engine::gfx::Mesh> Painted(std::shared_ptr<engine::gfx::Mesh> mesh, const glm::vec4& colour,
                                           const glm::vec3& scale = glm::vec3(1.f))
{
    for (glm::vec3& p : mesh->positions) p *= scale;
    // Uneven scaling makes the old normals wrong, so they are dropped, even when the scale is 1.
    mesh->normals.clear();
    mesh->colors.assign(mesh->positions.size(), colour);
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// The eight faces share no vertices, which gives 24 in all, so each face keeps its own flat normal
// and the edges stay sharp. Stretch lengthens the vertical axis only.
std::shared_ptr<engine::gfx::Mesh> Octahedron(float radius, float stretch, const glm::vec4& colour)
{
    auto mesh = engine::gfx::Mesh::Create("Octahedron");
    const glm::vec3 v[6] = {{radius, 0, 0}, {-radius, 0, 0}, {0, radius * stretch, 0},
                            {0, -radius * stretch, 0}, {0, 0, radius}, {0, 0, -radius}};
    // The corners are ordered so that the cross product below points outward; swapping two of them
    // would turn that face's normal inward.
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    for (const auto& f : faces) {
        const glm::vec3 n = glm::normalize(glm::cross(v[f[1]] - v[f[0]], v[f[2]] - v[f[0]]));
        for (int k : f) {
            // The index is taken before the position is added, so it equals the slot that the new
            // vertex is about to fill.
            mesh->indices.push_back(static_cast<uint32_t>(mesh->positions.size()));
            mesh->positions.push_back(v[k]);
            mesh->normals.push_back(n);
            mesh->colors.push_back(colour);
        }
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

void Part(engine::Node& parent, std::shared_ptr<engine::gfx::Mesh> mesh, const glm::vec3& position = glm::vec3(0.f),
          const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f))
{
    // The name has to be read before the mesh pointer is moved into the renderer below.
    engine::Node* n = engine::Node::Create(mesh->name.empty() ? "Part" : mesh->name, &parent);
    n->SetLocalPosition(position);
    n->SetLocalRotation(rotation);
    auto* r = n->AddComponent<engine::gfx::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = Look::Toon();
}
} // namespace

std::vector<PlanetDesign> PlanetDesigns()
{
    std::vector<PlanetDesign> designs;
    for (const AuthoredPlanet& p : AuthoredPlanets()) designs.push_back(p.design);
    return designs;
}

std::vector<engine::Template> PlanetTemplates(const GameAssets* assets)
{
    std::vector<engine::Template> out;
    // The loop variable is not const, so the design is really moved and not copied. Making a
    // template also starts that planet's cut.
    for (AuthoredPlanet& p : AuthoredPlanets())
        out.push_back(PlanetTemplate(std::move(p.design), assets, p.burst, p.dust, p.reveal));
    return out;
}

void PrefetchPlanetFractures()
{
    for (const PlanetDesign& design : PlanetDesigns()) PrefetchFracture(design);
}

std::vector<engine::Template> RevealedObjectTemplates()
{
    using namespace engine::gfx;
    std::vector<engine::Template> out;
    out.emplace_back("GoldenEgg", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.11f, 3), Rgb(1.f, 0.8f, 0.2f), {1.f, 1.3f, 1.f}));
        Part(root, Painted(CreateCylinder(0.112f, 0.02f, 24), Rgb(0.9f, 0.3f, 0.2f)), {0.f, 0.02f, 0.f});
    });
    out.emplace_back("FrozenHeart", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.13f, 0), Rgb(0.75f, 0.95f, 1.f)));
        Part(root, Painted(CreateSphere(0.07f, 1), Rgb(0.3f, 0.7f, 1.f)), {0.f, 0.f, -0.08f});
    });
    out.emplace_back("SeedOfLife", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.09f, 2), Rgb(0.55f, 0.35f, 0.2f)));
        for (int i = 0; i < 3; ++i) {
            const glm::quat turn = glm::angleAxis(glm::radians(120.f * static_cast<float>(i)), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(50.f), glm::vec3(0, 0, 1));
            Part(root, Painted(CreateSphere(0.05f, 2), Rgb(0.3f, 0.85f, 0.3f), {0.6f, 1.6f, 0.3f}),
                 turn * glm::vec3(0.f, 0.1f, 0.f), turn);
        }
    });
    out.emplace_back("AncientRelic", [](engine::Node& root) {
        Part(root, Painted(CreateBox({0.16f, 0.16f, 0.16f}), Rgb(0.8f, 0.55f, 0.3f)));
        Part(root, Painted(CreateBox({0.16f, 0.16f, 0.16f}), Rgb(0.6f, 0.4f, 0.2f)), glm::vec3(0.f),
             glm::angleAxis(glm::radians(45.f), glm::normalize(glm::vec3(1, 1, 0))));
        Part(root, Painted(CreateSphere(0.05f, 2), Rgb(0.3f, 1.f, 0.8f)));
    });
    out.emplace_back("StarCrystal", [](engine::Node& root) {
        Part(root, Octahedron(0.1f, 1.6f, Rgb(1.f, 0.45f, 0.85f)));
        Part(root, Octahedron(0.06f, 1.f, Rgb(1.f, 0.9f, 1.f)), glm::vec3(0.f),
             glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
    });
    // The second round's treasures, in the order of its planets.
    out.emplace_back("PearlShell", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.1f, 2), Rgb(0.98f, 0.92f, 0.95f), {1.2f, 0.8f, 1.2f}));
        Part(root, Painted(CreateCylinder(0.125f, 0.015f, 24), Rgb(1.f, 0.55f, 0.7f)), {0.f, -0.01f, 0.f});
    });
    out.emplace_back("ColdFlame", [](engine::Node& root) {
        Part(root, Octahedron(0.08f, 2.2f, Rgb(0.35f, 0.65f, 1.f)));
        Part(root, Painted(CreateSphere(0.06f, 1), Rgb(0.85f, 0.95f, 1.f)), {0.f, -0.06f, 0.f});
    });
    out.emplace_back("IronIdol", [](engine::Node& root) {
        Part(root, Painted(CreateCylinder(0.09f, 0.16f, 6), Rgb(0.55f, 0.25f, 0.2f)), {0.f, -0.03f, 0.f});
        Part(root, Painted(CreateSphere(0.06f, 1), Rgb(0.6f, 0.3f, 0.22f)), {0.f, 0.09f, 0.f});
        Part(root, Painted(CreateSphere(0.03f, 2), Rgb(1.f, 0.85f, 0.2f)), {0.f, 0.1f, 0.05f});
    });
    out.emplace_back("DewDrop", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.1f, 3), Rgb(0.55f, 1.f, 0.8f), {1.f, 1.15f, 1.f}));
        Part(root, Octahedron(0.05f, 1.5f, Rgb(0.9f, 1.f, 0.95f)), {0.f, 0.08f, 0.f});
    });
    out.emplace_back("SunStone", [](engine::Node& root) {
        Part(root, Painted(CreateSphere(0.1f, 0), Rgb(1.f, 0.7f, 0.15f)));
        Part(root, Painted(CreateCylinder(0.15f, 0.012f, 24), Rgb(1.f, 0.95f, 0.6f)), glm::vec3(0.f),
             glm::angleAxis(glm::radians(20.f), glm::vec3(1, 0, 0)));
    });
    return out;
}

} // namespace Nimbo::Content
