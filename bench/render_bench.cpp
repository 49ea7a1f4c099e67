// Renderer cost of a heavy scene at 540 x 960 offscreen: a planet of 2,000
// different fragment meshes in two layers, 16 turrets of mixed models, the
// 12-tile grid, projectiles and particles, with sky, fog,
// shadows (quality 2) and outlines. Counters: scene draw calls; building the
// render frame, our own code (the main thread's time in RenderFrame outside
// GL calls: traversal, batching, object tables, culling, issuing the calls);
// the time inside the GL calls (llvmpipe shades vertices and bins on the
// calling thread); heap allocations a frame of our code and of the driver;
// and the bench time with glFinish (llvmpipe frame time, for reference only).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/gfx/Billboard.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshPrimitives.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/Renderable.h"
#include "engine/runtime/EglContext.h"
#include "engine/platform/QualitySettings.h"
#include "support/AllocationCounter.h"
#include "support/GlDriverMeter.h"
#include "support/Quantiles.h"

using namespace engine::gfx;

namespace {

// Holds its matrix as plain data: Scene::Animate rewrites it between frames, and worldMatrix hands
// the renderer whatever is stored at that moment.
struct Item : Renderable {
    glm::mat4 matrix{1.f};
    glm::mat4 worldMatrix() const override { return matrix; }
};

// A fixed camera at (0, 9, -16) aimed at (0, 2, 0), so both benchmarks look at the scene from the
// same place.
struct View : RenderView {
    void PrepareView(float aspect) override
    {
        glm::mat4 cam(1.f);
        const glm::vec3 pos{0.f, 9.f, -16.f}, f = glm::normalize(glm::vec3(0.f, 2.f, 0.f) - pos);
        // Crossing world up with forward gives right = (1, 0, 0) here. The columns are right, up,
        // forward and position, with forward itself, not its opposite, in the third. A forward
        // parallel to world up would make this cross product zero.
        const glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        cam[0] = glm::vec4(r, 0);
        cam[1] = glm::vec4(glm::cross(f, r), 0);
        cam[2] = glm::vec4(f, 0);
        cam[3] = glm::vec4(pos, 1);
        LookFrom(cam, aspect, 0.3f, 200.f);
    }
};

// Keeps no state per particle: each position follows from the index and t alone. Odd indices go to
// the additive bucket and even ones to the alpha bucket, 150 each.
struct Sparks : BillboardSource {
    float t = 0.f;
    void AppendBillboards(BillboardSink& sink) override
    {
        for (int i = 0; i < 300; ++i) {
            const float a = static_cast<float>(i) * 0.7f + t;
            sink.AddFacing(i % 2 ? BillboardBucket::Additive : BillboardBucket::Alpha,
                           {std::cos(a) * 4.f, 4.f + std::sin(a * 1.3f) * 2.f, std::sin(a) * 4.f}, {0.3f, 0.3f}, a,
                           ParticleShapeUV(ParticleShape::SoftDot), {1.f, 0.7f, 0.3f, 0.8f});
        }
    }
};

// Items are held by pointer so that their addresses, and the references Add returns, survive
// growth of the vector. The 2,000 planet fragments must stay first in it, because Animate finds
// them by index.
struct Scene {
    std::vector<std::unique_ptr<Item>> items;
    Sparks sparks;
    View view;

    Item& Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::mat4 m)
    {
        auto it = std::make_unique<Item>();
        it->mesh = std::move(mesh);
        it->sharedMaterial = std::move(mat);
        it->matrix = m;
        it->RegisterForRendering();
        items.push_back(std::move(it));
        return *items.back();
    }

    // Writes global render and quality settings and creates meshes and materials, so RunScene
    // calls EnsureGl before constructing it.
    Scene()
    {
        RenderSettings::Get().skybox = MakeGradientSkybox({0.25f, 0.4f, 0.85f, 1.f}, {0.85f, 0.8f, 0.95f, 1.f}, {0.5f, 0.5f, 0.7f, 1.f});
        RenderSettings::Get().fog = true;
        RenderSettings::Get().fogColor = {0.85f, 0.8f, 0.95f, 1.f};
        RenderSettings::Get().fogStartDistance = 20.f;
        RenderSettings::Get().fogEndDistance = 90.f;
        engine::platform::QualitySettings::SetQualityLevel(2);
        auto outer = Material::Create("Toon/Lit", "planet outer");
        auto inner = Material::Create("Toon/Lit", "planet inner");
        for (int i = 0; i < 2000; ++i) {
            const float u = static_cast<float>(i) / 2000.f;
            // The cosine of phi is 1 - 2u, which spaces the heights evenly and covers the sphere
            // evenly by area: i = 0 sits at the top pole, i = 1000 on the equator.
            const float phi = std::acos(1.f - 2.f * u), theta = static_cast<float>(i) * 2.39996f;
            const glm::vec3 dir{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            // Two fragments in three go to the outer layer at radius 3; every third one (0, 3, 6
            // and so on) goes to the inner layer at 2.6.
            const bool shell = i % 3 != 0;
            // The width grows with i, from 0.32 to about 0.52, so no two fragments share a mesh or
            // have the same shape.
            auto mesh = CreateBox({0.32f + 0.0001f * static_cast<float>(i), 0.3f, 0.28f});
            Item& f = Add(mesh, shell ? outer : inner, glm::translate(glm::mat4(1.f), glm::vec3(0, 5, 0) + dir * (shell ? 3.f : 2.6f)));
            f.castShadows = f.receiveShadows = false;
            // The colour varies through a property block, so 2,000 tints still use just two
            // materials.
            MaterialPropertyBlock b;
            b.SetColor("_Color", {0.6f + 0.3f * dir.x, 0.4f, 0.5f + 0.3f * dir.z, 1.f});
            f.SetPropertyBlock(b);
        }
        auto tileMat = Material::Create("Toon/Lit", "tile");
        tileMat->SetFloat("_OutlineWidth", 2.f);
        auto tileMesh = CreateBox({1.8f, 0.3f, 1.8f});
        // Four columns by three rows, the row coming from integer division: i = 6 is column 2, row
        // 1, at x = 1, z = -6.
        for (int i = 0; i < 12; ++i)
            Add(tileMesh, tileMat, glm::translate(glm::mat4(1.f), {(i % 4 - 1.5f) * 2.f, 0.f, (i / 4 - 1.f) * 2.f - 6.f}));
        auto turretMat = Material::Create("Toon/Lit", "turret");
        turretMat->SetFloat("_OutlineWidth", 2.f);
        std::vector<std::shared_ptr<Mesh>> bodies, barrels;
        for (int l = 0; l < 8; ++l) {
            bodies.push_back(CreateCylinder(0.5f + 0.03f * static_cast<float>(l), 0.8f, 16 + l));
            barrels.push_back(CreateBox({0.2f, 0.2f, 0.9f + 0.1f * static_cast<float>(l)}));
        }
        for (int i = 0; i < 16; ++i) {
            // The row wraps after three, so turrets 12 to 15 stand where 0 to 3 do, but with
            // models 4 to 7 in place of 0 to 3.
            const glm::mat4 at = glm::translate(glm::mat4(1.f), {(i % 4 - 1.5f) * 2.f, 0.6f, (i / 4 % 3 - 1.f) * 2.f - 6.f});
            Add(bodies[static_cast<size_t>(i % 8)], turretMat, at);
            Item& barrel = Add(barrels[static_cast<size_t>(i % 8)], turretMat, glm::translate(at, {0.f, 0.5f, 0.4f}));
            MaterialPropertyBlock b;
            // Steps through 0, 1/3, 2/3 and 1 along a row, so barrels that share a material differ
            // in their property values.
            b.SetFloat("_HighlightValue", static_cast<float>(i % 4) / 3.f);
            barrel.SetPropertyBlock(b);
        }
        auto shot = Material::Create("Unlit/Color", "projectile");
        auto ball = CreateSphere(0.15f, 1);
        // The opposite case to the fragments: thirty objects with one mesh and one material.
        for (int i = 0; i < 30; ++i) Add(ball, shot, glm::translate(glm::mat4(1.f), {std::sin(static_cast<float>(i)) * 3.f, 2.f + i * 0.1f, -3.f}));
        Add(CreatePlane(120.f, 120.f), Material::Create("Toon/Lit", "ground"), glm::translate(glm::mat4(1.f), {0.f, -0.2f, 0.f}));
        // RenderFrame takes no arguments, so registration is how the sparks and the view reach it,
        // as with the items in Add.
        sparks.RegisterBillboards();
        view.clearMode = ClearMode::Skybox;
        view.RegisterView();
    }

    void Animate(float t, bool burst)
    {
        sparks.t = t;
        // Only the fragments move; tiles, turrets, projectiles and ground keep their matrices.
        for (size_t i = 0; i < 2000; ++i) {
            glm::mat4& m = items[i]->matrix;
            // Pushes the translation 0.02 further from the planet's centre each frame, so after 60
            // frames an outer fragment has gone from radius 3 to 4.2. The zero fourth component
            // keeps the matrix affine.
            if (burst) m[3] += glm::vec4(glm::normalize(glm::vec3(m[3]) - glm::vec3(0, 5, 0)) * 0.02f, 0.f);
            else m = glm::rotate(glm::mat4(1.f), 0.01f, {0.f, 1.f, 0.f}) * m;
        }
    }
};

std::unique_ptr<engine::platform::EglContext> g_context;

bool EnsureGl(benchmark::State& state)
{
    if (!g_context) {
        std::string error;
        g_context = engine::platform::EglContext::Create(&error);
        if (!g_context || !Graphics::Initialize(540, 960, true, &error)) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return false;
        }
    }
    return true;
}

// Splits each RenderFrame into time and allocations inside GL calls and the remainder, which is
// counted as our own.
void RunScene(benchmark::State& state, bool burst)
{
    if (!EnsureGl(state)) return;
    Scene scene;
    std::vector<double> ours, inside;
    long ourAllocations = 0, driverAllocations = 0;
    int drawCalls = 0;
    float t = 0.f;
    // The first frames build the batches and size every buffer.
    for (int i = 0; i < 3; ++i) {
        // Time advances by a fixed step, not by the clock, so the animation does not depend on how
        // fast frames render.
        scene.Animate(t += 1.f / 60.f, burst);
        Graphics::RenderFrame();
    }
    for (auto _ : state) {
        scene.Animate(t += 1.f / 60.f, burst);
        // Copied by value because the meter keeps running; the reference taken after the frame
        // reads the new totals.
        const benchsupport::gl::Meter before = benchsupport::gl::g_meter;
        const long allocations = benchsupport::Allocations();
        const auto start = std::chrono::steady_clock::now();
        Graphics::RenderFrame();
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Read before the push_back calls below, so growth of the sample vectors is not charged to
        // the renderer.
        const long allocated = benchsupport::Allocations() - allocations;
        const benchsupport::gl::Meter& after = benchsupport::gl::g_meter;
        driverAllocations += after.allocations - before.allocations;
        // If a frame makes 10 allocations and 4 fall inside GL calls, 6 are ours.
        ourAllocations += allocated - (after.allocations - before.allocations);
        inside.push_back(after.milliseconds - before.milliseconds);
        ours.push_back(wall - inside.back());
        // Waits for the frame's GL work after the readings are taken, so it counts in the
        // benchmark's own time but not in the counters, and no work spills into the next frame.
        glFinish();
        // Keeps the highest count of any measured frame, not an average.
        drawCalls = std::max(drawCalls, Graphics::stats().sceneDrawCalls);
    }
    using benchsupport::Quantile;
    // Guards the divisions below against a run with no measured frames.
    const double frames = std::max<double>(1.0, static_cast<double>(ours.size()));
    state.counters["scene_draw_calls"] = drawCalls;
    state.counters["build_ms_median"] = Quantile(ours, 0.5);
    state.counters["build_ms_p99"] = Quantile(ours, 0.99);
    state.counters["inside_gl_ms_median"] = Quantile(inside, 0.5);
    state.counters["our_allocs_per_frame"] = static_cast<double>(ourAllocations) / frames;
    state.counters["gl_allocs_per_frame"] = static_cast<double>(driverAllocations) / frames;
}

void BM_HeavySceneSpinning(benchmark::State& state) { RunScene(state, false); }
void BM_HeavySceneBurst(benchmark::State& state) { RunScene(state, true); }

} // namespace

// Three seconds of frames give the 99th percentile more samples to rest on. Each run of the
// function builds a new Scene, so the burst starts again from the closed planet.
BENCHMARK(BM_HeavySceneSpinning)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HeavySceneBurst)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
