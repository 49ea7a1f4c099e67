// The real game drawn offscreen: the first planet over the grid and its
// turrets, then the same view in the middle of the planet's burst and as its
// debris clears. Set SHARDFALL_SNAPSHOTS=<dir> to keep the frames as PNG files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/RenderedFrame.h"
#include "engine/core/Core.h"
#include "engine/gfx/Graphics.h"
#include "engine/runtime/EglContext.h"
#include "engine/runtime/Harness.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/Planet.h"

using namespace Nimbo;

namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testsupport::Frame;
using testsupport::RenderFrame;

Planet* CurrentPlanet()
{
    const GameManager* gm = GameManager::Instance();
    return gm && gm->level() ? gm->level()->currentPlanet.get() : nullptr;
}

class RenderGameFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept until exit: tearing EGL down makes the driver leave allocations behind.
        static engine::platform::EglContext* context = engine::platform::EglContext::Create(&s_reason).release();
        s_ready = context && engine::gfx::Graphics::Initialize(kWidth, kHeight, true, &s_reason);
    }
    static void TearDownTestSuite() { engine::gfx::Graphics::Shutdown(); }
    void SetUp() override
    {
        if (!s_ready) GTEST_SKIP() << "no offscreen GL: " << s_reason;
    }
    static inline bool s_ready = false;
    static inline std::string s_reason;
};
} // namespace

TEST_F(RenderGameFrame, PlanetGridAndTurretsThenTheBurst)
{
    engine::LogCapture quiet;
    Content::RegisterGameContent();
    {
        engine::platform::Harness harness;
        harness.Boot(Scene::kInitScene);
        ASSERT_TRUE(harness.StepUntil([] { return CurrentPlanet() != nullptr; }, 10.0));
        // The scene is measured: the main panel's opaque upgrade cards would hide a band of it.
        harness.Find("UpgraderContainer")->SetActive(false);
        harness.StepSeconds(2.0);
        const Frame empty = RenderFrame("empty_grid");

        GameManager::Instance()->StartGame();
        MergeArea* area = GameManager::Instance()->mergeArea;
        for (int i = 0; i < 6; ++i) area->TrySpawnNewObjectWithForcedLevel(1 + i % 3);
        harness.StepSeconds(3.0);
        const Frame start = RenderFrame("start");
        // Turrets stand on the grid in the lower third; the planet holds the middle.
        EXPECT_GT(start.DiffTo(empty, 0.15f, 0.2f, 0.85f, 0.4f), 4.0);

        Planet* planet = CurrentPlanet();
        ASSERT_NE(planet, nullptr);
        planet->StartCoroutine(planet->PlayPlanetDestroyedCR());
        // The fragments are knocked off 1.75 s into the sequence; half a second later they fly.
        harness.StepSeconds(2.25);
        const Frame burst = RenderFrame("burst");
        // A second on, the debris has dwindled and gone past the play camera's
        // wide view: more sky shows again at the sides, beside the revealed
        // object and clear of the cards, whose prices follow the money the
        // turrets make.
        harness.StepSeconds(1.0);
        const Frame later = RenderFrame("burst_later");
        const auto sides = [&empty](const Frame& f) {
            return f.DiffTo(empty, 0.f, 0.1f, 0.2f, 0.55f) + f.DiffTo(empty, 0.8f, 0.1f, 1.f, 0.55f);
        };
        EXPECT_LT(sides(later), 0.78 * sides(burst));
        EXPECT_GT(burst.DiffTo(start, 0.2f, 0.45f, 0.8f, 0.8f), 20.0);
    }
    Scene::ClearHooks();
}
