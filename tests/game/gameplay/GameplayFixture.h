/*
 * Gives gameplay tests a running game that they can step, touch and query. `Boot` registers a
 * scene builder and steps until a planet exists; `StartPlay` comes after it for tests that need
 * the game under way. The builder sets `app` and `gm`, and the accessors look up the level and
 * planet through `gm` at each call, so they follow a level reload. `Restart` runs the same builder
 * again, after which pointers a test kept from before are stale.
 */
#pragma once
// Boots the services root with the authored gameplay content and the main
// scene's gameplay (game manager, stage, merge grid) in one headless scene,
// then waits for the level and its first planet.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/Haptics.h"
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"
#include "game/app/MLSGameManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/content/gameplay/Stage.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"

namespace testsupport {

class GameplayFixture : public ::testing::Test {
protected:
    static constexpr const char* kScene = "GameplayTest";

    // Members are destroyed in reverse order, which would end `loaded` and `authorCall` before the
    // harness. Resetting it here shuts the scene down while they still exist.
    void TearDown() override { harness.reset(); }

    using Author = std::function<void(Nimbo::GameAssets&, Nimbo::GameConfig&, Nimbo::GameDatas&)>;

    // Boots and waits until the first planet has grown.
    void Boot(Author author = {})
    {
        if (!harness) harness = std::make_unique<engine::platform::Harness>();
        // The builder runs at boot and again on `Restart`, so it holds its own copy of `author`.
        engine::Engine::RegisterScene(kScene, [this, author] {
            Nimbo::Content::DefineGameplayLayers();
            engine::Node* services = engine::Node::Create("Services");
            app = services->AddComponent<Nimbo::ApplicationManager>();
            Nimbo::Content::AuthorGameplay(*app->m_gameAssets, *app->m_gameConfig);
            if (author) {
                // The author's changes wait for the load to complete, so values such as a planet
                // index of 12 are set on top of the loaded data.
                authorCall = [this, author] { author(*app->m_gameAssets, *app->m_gameConfig, *app->m_gameDatas); };
                loaded = Nimbo::GameDatas::onLoadComplete.Subscribe([this] { authorCall(); });
            }
            Nimbo::Scene::MainSceneParts parts;
            parts.root = engine::Node::Create("MainScene");
            parts.gameManager = engine::Node::Create("GameManager", parts.root)->AddComponent<Nimbo::MLSGameManager>();
            parts.levelContainer = engine::Node::Create("LevelContainer", parts.root);
            parts.gameManager->levelContainer = parts.levelContainer;
            Nimbo::Content::BuildStage(parts);
            gm = parts.gameManager;
        });
        harness->Boot(kScene);
        // ASSERT_TRUE returns without a value, so this helper has to stay void.
        ASSERT_TRUE(harness->StepUntil([this] { return planet() != nullptr; }, 5.0));
    }

    // Needs an earlier `Boot`, which creates the harness and registers the scene.
    void Restart()
    {
        harness->Shutdown();
        harness->Boot(kScene);
        ASSERT_TRUE(harness->StepUntil([this] { return planet() != nullptr; }, 5.0));
    }

    // Play starts as the main panel starts it; the camera settles on the level view.
    void StartPlay()
    {
        gm->StartGame();
        harness->StepSeconds(1.2);
    }

    void Step(int frames = 1) { harness->Step(frames); }
    void StepSeconds(double s) { harness->StepSeconds(s); }

    Nimbo::Level* level() const { return gm ? gm->level() : nullptr; }
    // Null until the level and its planet exist, which is what the waits in `Boot` and `Restart`
    // test for. `tile` and `soft` have no such check and need a booted scene.
    Nimbo::Planet* planet() const { return level() ? level()->currentPlanet.get() : nullptr; }
    Nimbo::MergeArea* area() const { return gm ? gm->mergeArea : nullptr; }
    Nimbo::MergeTile* tile(int i) const { return area()->SpawnTiles()[static_cast<size_t>(i)]; }
    Nimbo::GameDatas& datas() const { return Nimbo::Session::datas(); }
    std::uint64_t soft() const { return datas().GetCurrencyValue("Soft"); }

    glm::vec2 ScreenOf(const glm::vec3& world) const
    {
        return glm::vec2(engine::gfx::Camera::main()->WorldToScreenPoint(world));
    }

    // A finger pressed on one point, dragged and released on another.
    void Drag(const glm::vec3& from, const glm::vec3& to)
    {
        using engine::input::Input;
        // Both ends are projected before the press, so a camera that moves during the drag does
        // not bend the path.
        const glm::vec2 a = ScreenOf(from);
        const glm::vec2 b = ScreenOf(to);
        Input::PointerDown(1, a);
        Step();
        for (int i = 1; i <= 6; ++i) {
            // Six even moves, one frame each: from x = 100 to x = 400 they give 150, 200 and so
            // on, and the last lands on the release point.
            Input::PointerMove(1, a + (b - a) * (static_cast<float>(i) / 6.f));
            Step();
        }
        Input::PointerUp(1, b);
        Step(2);
    }

    // Declared first and so destroyed last, which keeps the log captured while the other members
    // go.
    engine::LogCapture quiet;
    std::unique_ptr<engine::platform::Harness> harness;
    // `app` and `gm` belong to their nodes in the scene; these are plain pointers that each run of
    // the builder sets anew.
    Nimbo::ApplicationManager* app = nullptr;
    Nimbo::MLSGameManager* gm = nullptr;
    std::function<void()> authorCall;
    engine::Subscription loaded;
};

} // namespace testsupport
