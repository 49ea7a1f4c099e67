// The UI of a busy screen: 60 elements (panels, buttons with labels, icons)
// of which 10 are counters counting all the time. Measures one frame of UI
// work (events, counting, tweens, layout, meshes and the recorded batch) and
// reports the draw calls the batch needs and the heap allocations per frame
// (counted at the allocator; goal 0 once warm). With ALLOCATION_SITES set,
// the call stacks of the counted allocations are written to stderr.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/Core.h"
#include "engine/runtime/Systems.h"
#include "engine/tween/TweenManager.h"
#include "engine/uikit/UI.h"
#include "game/content/ui/UiSprites.h"
#include "game/ui/PushButtonSkin.h"
#include "game/ui/SkinnedPushButton.h"
#include "support/AllocationCounter.h"
#include "support/AllocationSites.h"

namespace {

using Nimbo::Content::UiSprites;

// Carries the result from the benchmark to main(). The library may call the benchmark function
// several times while it settles on an iteration count; each call overwrites this, so the last
// one's figure is printed.
double g_allocationsPerFrame = 0.0;

// Every box passes the same first argument to Place(), so callers choose only position and size.
engine::Node* Box(const std::string& name, engine::Node* parent, glm::vec2 pos, glm::vec2 size)
{
    engine::Node* n = engine::Node::Create(name, parent);
    engine::ui::Rt(n)->Place({0.5f, 0.5f}, pos, size);
    return n;
}

// Starts every image as Sliced and returns it, so a caller can chain type(Simple) for the coin,
// circles and glyphs.
engine::ui::Image* Img(engine::Node* n, const char* sprite, glm::vec4 color)
{
    auto* img = n->AddComponent<engine::ui::Image>();
    img->sprite(UiSprites::Get(sprite));
    img->type(engine::ui::Image::Type::Sliced);
    img->color(color);
    return img;
}

// Takes no position or size: it uses Stretch() where Box() places a fixed rectangle.
engine::ui::Text* Label(engine::Node* parent, const std::string& text)
{
    engine::Node* n = engine::Node::Create("Label", parent);
    engine::ui::Rt(n)->Stretch();
    auto* t = n->AddComponent<engine::ui::Text>();
    t->text(text);
    t->fontSize(56.f);
    t->alignment(engine::ui::TextAlignment::Center);
    t->outlineWidth(0.18f);
    return t;
}

// Builds the whole screen anew on each call, warms it up, then times one step() per iteration.
// Setup and warm-up come before the state loop, so they count neither in the time nor in the
// allocations.
void BM_BusyScreenFrame(benchmark::State& state)
{
    // Declared outside the inner block so that it outlives the engine, which holds its address.
    engine::FakeClock clock;
    engine::Clock::Set(&clock);
    int drawCalls = 0;
    long allocations = 0;
    long frames = 0;
    {
        engine::Engine eng(&clock);
        engine::platform::InstallSystems(eng);
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        engine::ui::UiSystem::Get().SetDrawingForced(true);
        std::vector<Nimbo::UI::SkinnedPushButton*> counters;
        {
            // The scope closes once the tree is complete, before the first step.
            engine::ConstructionScope scope;
            engine::Node* root = engine::Node::Create("Canvas");
            root->AddComponent<engine::ui::Canvas>();
            engine::Node* panel = Box("Panel", root, {0.f, 0.f}, {1000.f, 1800.f});
            Img(panel, "RoundRect", {1.f, 1.f, 1.f, 1.f});
            // 10 counter buttons: body, coin, price label = 30 elements.
            for (int i = 0; i < 10; ++i) {
                // Two columns by i % 2 and five rows by the integer division i / 2: i = 5 lands at
                // x = 230, y = 700 - 150 * 2 = 400.
                engine::Node* b = Box("Counter" + std::to_string(i), panel, {(i % 2 ? 230.f : -230.f), 700.f - 150.f * (i / 2)},
                                      {420.f, 120.f});
                Img(b, "RoundRect", {0.25f, 0.83f, 0.29f, 1.f});
                engine::Node* skinNode = engine::Node::Create("Skin", b);
                engine::ui::Rt(skinNode)->Stretch();
                auto* skin = skinNode->AddComponent<Nimbo::UI::PushButtonSkin>();
                skin->graphicContainer = engine::ui::Rt(skinNode);
                Img(Box("Coin", skinNode, {-160.f, 0.f}, {80.f, 80.f}), "Coin", glm::vec4(1.f))->type(engine::ui::Image::Type::Simple);
                // The button reaches this label through its m_skin, so the skin has to be given
                // both before the counter is updated.
                skin->m_counterTmps = {Label(skinNode, "0")};
                auto* button = b->AddComponent<Nimbo::UI::SkinnedPushButton>();
                button->m_skin = skin;
                button->m_useCounterText = true;
                button->m_useBounceOnUpdateValue = true;
                counters.push_back(button);
            }
            // 10 icon buttons (body + icon) and 10 labelled tiles (body + label): 40 more.
            const char* icons[] = {"Icon/Settings", "Icon/Shop", "Icon/Home", "Icon/Lock", "Icon/Close"};
            for (int i = 0; i < 10; ++i) {
                // Five per row: i = 7 gives column 2, row 1, so x = -400 + 400 = 0 and y = -120 -
                // 170 = -290. The tiles use the same grid 400 lower.
                engine::Node* b = Box("Icon" + std::to_string(i), panel, {-400.f + 200.f * (i % 5), -120.f - 170.f * (i / 5)}, {150.f, 150.f});
                Img(b, "Circle", {0.18f, 0.61f, 1.f, 1.f})->type(engine::ui::Image::Type::Simple);
                Img(Box("Glyph", b, {0.f, 0.f}, {110.f, 110.f}), icons[i % 5], glm::vec4(1.f))->type(engine::ui::Image::Type::Simple);
                engine::Node* t = Box("Tile" + std::to_string(i), panel, {-400.f + 200.f * (i % 5), -520.f - 170.f * (i / 5)}, {180.f, 140.f});
                Img(t, "RoundRect", {1.f, 0.78f, 0.1f, 1.f});
                Label(t, "Lv " + std::to_string(i + 1));
            }
        }
        // New targets arrive every 30 frames, half a second of fake time. At frame 30 counter 2
        // gets 1000 * 31 + 37 * 2 = 31074, so the counters differ from each other and rise each
        // time.
        auto step = [&](int frame) {
            if (frame % 30 == 0)
                for (size_t i = 0; i < counters.size(); ++i)
                    counters[i]->UpdateCounterValue(static_cast<float>(1000 * (frame + 1) + 37 * static_cast<int>(i)));
            // The clock moves by the same 1/60 s that Step() is given, so code reading either sees
            // the same pace, however long the frame really takes.
            clock.Advance(1.0 / 60.0);
            eng.Step(1.f / 60.f);
        };
        int frame = 0;
        // Targets are set at frames 0, 30, 60 and 90 here. The frame number carries on into the
        // timed loop, whose first frame, 120, sets new ones again.
        for (; frame < 120; ++frame) step(frame); // warm up: meshes, atlas, tweens
        const bool sites = benchsupport::AllocationSites::Wanted();
        for (auto _ : state) {
            // The count is taken per iteration, so allocations made by the benchmark library
            // between iterations stay out of the sum. Stop() only clears the observer, so it needs
            // no check of sites.
            const long before = benchsupport::Allocations();
            if (sites) benchsupport::AllocationSites::Start();
            step(frame++);
            benchsupport::AllocationSites::Stop();
            allocations += benchsupport::Allocations() - before;
            ++frames;
        }
        // Printing allocates for its own grouping, so it waits until the loop is over.
        if (sites) benchsupport::AllocationSites::Print();
        // Read once after the last frame, so this is no average over the run.
        drawCalls = engine::ui::UiSystem::Get().batch().drawCallCount();
        // UiSystem and TweenManager are reached through Get() and not owned here, so forced
        // drawing and running tweens are cleared before the engine goes away, leaving nothing for
        // the next call.
        engine::ui::UiSystem::Get().SetDrawingForced(false);
        engine::tween::TweenManager::Get().KillAll();
    }
    // Done after the engine's block has closed and before the local clock is destroyed, so the
    // global never points at a dead object.
    engine::Clock::Set(nullptr);
    state.counters["draw_calls"] = drawCalls;
    // A mean over the timed frames: 30 allocations in 200 frames give 0.15. With no frames run
    // it's 0 instead of a division by zero.
    g_allocationsPerFrame = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = g_allocationsPerFrame;
}
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace

// The summary uses the stored global because the benchmark's state is gone by then. If a filter
// leaves the benchmark out, it prints the initial 0.00, which is not a measurement.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Busy UI frame (60 elements, 10 counting): %.2f allocations per frame (goal 0)\n", g_allocationsPerFrame);
    return 0;
}
