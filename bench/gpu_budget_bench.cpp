// What the busy HUD frame asks of a phone's GPU, at each quality level, at
// 1080 x 1920 drawn as into a window: the real game booted and started on
// the 2,000-fragment planet, twelve turrets firing at speed 2 with the boost,
// a power every second and money flying, as in the HUD frame benchmark.
// Figures, from the engine's own counters (FrameStats, GpuMemory):
//   memory    textures and render targets by kind, after the run (goals at
//             Medium <= 20 MiB, at Low <= 12 MiB); buffers apart
//   uploads   bytes sent to the GPU per steady frame, buffers and textures
//             (median and 99th percentile; goal: median <= 64 KiB)
//   GL calls  per frame, with the count the bench meters at the driver's
//             entry points as a check of the engine's counter
//   passes    full-target clears and full-screen copies per frame, and the
//             attachments invalidated at pass ends
// The window here is the EGL surfaceless context's: what is drawn into it is
// dropped, so the frame time is not a figure of this benchmark. The levels
// boot one after the other in one process; a later boot can end with the
// shop's item page on the GPU (an item was on screen in its last seconds),
// which the memory lines say. One level alone:
//   build/bench/bench_gpu_budget_bench --benchmark_filter=BM_GpuBudget/1   (0 low, 1 medium, 2 high)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/gfx/GpuMemory.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/runtime/EglContext.h"
#include "engine/runtime/Harness.h"
#include "engine/uikit/UiAtlas.h"
#include "engine/uikit/UiSystem.h"
#include "game/app/GameManager.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"
#include "game/session/Session.h"
#include "game/ui/FlyingCurrency.h"
#include "support/AllocationCounter.h"
#include "support/GlDriverMeter.h"
#include "support/Quantiles.h"
#include "support/SeasonedPlay.h"

namespace {

using namespace Nimbo;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kSettleFrames = 60 * 3;
constexpr int kFrames = 60 * 8;
constexpr int kPlanetIndex = 94;
constexpr const char* kLevelNames[] = {"Low", "Medium", "High"};

struct Level {
    std::vector<double> bufferBytes, textureBytes, glCalls, meteredCalls, uiVertices;
    int clearsMax = 0, copiesMax = 0, invalidatedMin = 1 << 20, invalidatedMax = 0;
    std::vector<engine::gfx::GpuMemoryKind> memory;
    long long textureAndTargetBytes = 0, bufferBytes_ = 0;
    float sceneScale = 1.f;
    float uiAtlasUsage = 0.f, glyphAtlasUsage = 0.f, itemAtlasUsage = 0.f;
    bool itemsOnGpu = false;
    std::string error;
};

Level g_levels[3];
std::unique_ptr<engine::platform::EglContext> g_gl;

bool EnsureGl(std::string& error)
{
    if (engine::gfx::Graphics::isInitialized()) return true;
    g_gl = engine::platform::EglContext::Create(&error);
    return g_gl && engine::gfx::Graphics::Initialize(kWidth, kHeight, false, &error);
}

double MiB(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void RunLevel(int quality, Level& out)
{
    out = {};
    if (!EnsureGl(out.error)) return;
    Content::RegisterGameContent();
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    out.error = benchsupport::BootIntoPlay(harness, kPlanetIndex, [] { engine::ui::UiSystem::Get().SetDrawingForced(true); });
    if (!out.error.empty()) return;
    Session::datas().inGameQuality(quality); // as the player picks it in the settings
    GameManager* gm = GameManager::Instance();
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto& tiles = gm->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size() && i < std::size(levels); ++i) tiles[i]->SpawnNewObject(levels[i]);
    gm->level()->ActivateFireRateMultForDuration(1e6f);
    gm->level()->ActivateAutoClickForDuration(1e6f);
    SpecialProjectileManager* specials = SpecialProjectileManager::Instance();
    auto* flying = UI::UIToUIFlyingElementPool::Instance();
    for (int i = 0; i < kSettleFrames + kFrames; ++i) {
        if (i % 60 == 0) (i / 60) % 2 ? specials->LaunchMeteorite() : specials->LaunchLightning();
        if (flying && i % 30 == 0) flying->SpawnCurrencyOnce(25, glm::vec2(540.f, 960.f), {});
        harness.Step();
        const long metered = benchsupport::gl::g_meter.calls;
        engine::gfx::Graphics::RenderFrame();
        if (i < kSettleFrames) continue;
        const engine::gfx::FrameStats& s = engine::gfx::Graphics::stats();
        out.bufferBytes.push_back(static_cast<double>(s.uploadedBufferBytes));
        out.textureBytes.push_back(static_cast<double>(s.uploadedTextureBytes));
        out.glCalls.push_back(static_cast<double>(s.glCalls));
        const engine::gfx::SpriteBatch& ui = engine::ui::UiSystem::Get().batch();
        out.uiVertices.push_back(static_cast<double>(ui.vertices().size()));
        out.meteredCalls.push_back(static_cast<double>(benchsupport::gl::g_meter.calls - metered));
        out.clearsMax = std::max(out.clearsMax, s.fullScreenClears);
        out.copiesMax = std::max(out.copiesMax, s.fullScreenCopies);
        out.invalidatedMin = std::min(out.invalidatedMin, s.invalidatedAttachments);
        out.invalidatedMax = std::max(out.invalidatedMax, s.invalidatedAttachments);
    }
    glFinish();
    out.memory = engine::gfx::GpuMemory::ByKind();
    out.textureAndTargetBytes = engine::gfx::GpuMemory::TextureAndTargetBytes();
    out.bufferBytes_ = engine::gfx::GpuMemory::BufferBytes();
    out.sceneScale = engine::gfx::Graphics::sceneScale();
    out.uiAtlasUsage = engine::ui::UiAtlas::Get().usage();
    out.glyphAtlasUsage = engine::ui::UiAtlas::Get().glyphUsage();
    out.itemAtlasUsage = engine::ui::UiAtlas::Get().itemUsage();
    out.itemsOnGpu = engine::ui::UiAtlas::Get().itemTexture().onGpu();
}

void BM_GpuBudget(benchmark::State& state)
{
    const int quality = static_cast<int>(state.range(0));
    for (auto _ : state) RunLevel(quality, g_levels[quality]);
    const Level& l = g_levels[quality];
    if (!l.error.empty()) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    state.counters["texture_and_target_MiB"] = static_cast<double>(l.textureAndTargetBytes) / (1024.0 * 1024.0);
    state.counters["uploaded_KiB_median"] =
        (benchsupport::Quantile(l.bufferBytes, 0.5) + benchsupport::Quantile(l.textureBytes, 0.5)) / 1024.0;
    state.counters["gl_calls_median"] = benchsupport::Quantile(l.glCalls, 0.5);
    state.counters["full_screen_copies"] = l.copiesMax;
}
BENCHMARK(BM_GpuBudget)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

void Print(int quality, const Level& l)
{
    using benchsupport::Quantile;
    std::printf("%s (%dx%d as a window, scene drawn at %.2f of it; %d busy HUD frames after %d):\n", kLevelNames[quality],
                kWidth, kHeight, static_cast<double>(l.sceneScale), kFrames, kSettleFrames);
    std::printf("  textures + render targets %.2f MiB (goal at Medium <= 20, at Low <= 12); buffers %.2f MiB\n",
                MiB(l.textureAndTargetBytes), MiB(l.bufferBytes_));
    for (const auto& k : l.memory)
        if (k.kind != "buffers") std::printf("    %7.2f MiB  %s (%d)\n", MiB(k.bytes), k.kind.c_str(), k.objects);
    std::printf("  rows in use: UI atlas %.0f %%, UI glyph atlas %.0f %%, UI item atlas %.0f %% (%.2f MiB, on the GPU while a "
                "screen shows an item and 3 s after: %s at the end)\n",
                static_cast<double>(l.uiAtlasUsage) * 100.0, static_cast<double>(l.glyphAtlasUsage) * 100.0,
                static_cast<double>(l.itemAtlasUsage) * 100.0,
                MiB(4LL * engine::ui::UiAtlas::kItemWidth * engine::ui::UiAtlas::kItemHeight), l.itemsOnGpu ? "yes" : "no");
    const double buffers = Quantile(l.bufferBytes, 0.5) / 1024.0, textures = Quantile(l.textureBytes, 0.5) / 1024.0;
    std::printf("  uploaded per frame: median %.1f KiB (buffers %.1f, textures %.1f; goal <= 64), p99 %.1f + %.1f KiB, "
                "max %.1f + %.1f KiB\n",
                buffers + textures, buffers, textures, Quantile(l.bufferBytes, 0.99) / 1024.0,
                Quantile(l.textureBytes, 0.99) / 1024.0, Quantile(l.bufferBytes, 1.0) / 1024.0,
                Quantile(l.textureBytes, 1.0) / 1024.0);
    std::printf("    the UI batch, sent whole every frame: median %.0f vertices\n", Quantile(l.uiVertices, 0.5));
    std::printf("  GL calls per frame: median %.0f, max %.0f (metered at the driver: median %.0f)\n", Quantile(l.glCalls, 0.5),
                Quantile(l.glCalls, 1.0), Quantile(l.meteredCalls, 0.5));
    std::printf("  full-screen passes per frame: clears up to %d, copies up to %d (goal 0), resolves 0 (nothing is "
                "multisampled); attachments invalidated %d-%d\n",
                l.clearsMax, l.copiesMax, l.invalidatedMin, l.invalidatedMax);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int code = 0;
    for (int q = 0; q < 3; ++q) {
        if (!g_levels[q].error.empty()) {
            code = 1;
            continue;
        }
        if (!g_levels[q].glCalls.empty()) Print(q, g_levels[q]);
    }
    engine::gfx::Graphics::Shutdown();
    g_gl.reset();
    return code;
}
