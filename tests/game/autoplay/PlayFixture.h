#pragma once
// The whole game booted headless on the harness, played from its screens:
// buttons tapped by name, turrets dragged through the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/Reachability.h"
#include "engine/uikit/Selectable.h"
#include "engine/uikit/Text.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/save/GameDatas.h"

namespace testsupport {

class PlayFixture : public ::testing::Test {
protected:
    using State = Nimbo::GameManager::GameState;

    void SetUp() override
    {
        Nimbo::Content::RegisterGameContent();
        engine::platform::Harness::Options options;
        options.onBoot = [this] { engine::sdk::Reachability::Force(network); };
        harness = std::make_unique<engine::platform::Harness>(options);
    }
    void TearDown() override { harness.reset(); }

    // A launch: boots and waits for the main panel's start button.
    void Launch(std::function<void(Nimbo::GameDatas&)> author = {})
    {
        if (author) authored = Nimbo::GameDatas::onLoadComplete.Subscribe([author] { author(datas()); });
        harness->Boot(Nimbo::Scene::kInitScene);
        // The start button answers a few frames before the launch cover is up:
        // a player waits for the level, so does the test.
        ASSERT_TRUE(StepUntil([this] { return Nimbo::GameManager::levelLoaded && harness->IsTappable("StartBtn"); }, 30.0))
            << "no main panel";
    }
    // Quits as a player would and launches again on the same data.
    void Relaunch()
    {
        harness->Shutdown();
        authored = {};
        Nimbo::Content::RegisterGameContent();
        Launch();
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) { return harness->StepUntil(done, seconds); }
    bool Tap(std::string_view name) { return harness->Tap(name); }
    bool Active(std::string_view name) const
    {
        return engine::platform::InputDriver::FindActive(harness->engine(), name) != nullptr;
    }
    // Taps when the element can be tapped, stepping up to seconds for it.
    bool TapWhenReady(std::string_view name, double seconds = 10.0)
    {
        return StepUntil([&] { return harness->IsTappable(name); }, seconds) && Tap(name);
    }

    // A button of a screen or popup, once it is on screen and tappable.
    engine::Node* ButtonOf(std::string_view screenName, std::string_view name) const
    {
        engine::Node* screen = engine::platform::InputDriver::FindActive(harness->engine(), screenName);
        engine::Node* button = screen ? screen->FindInDescendants(name) : nullptr;
        return engine::platform::InputDriver::TapPoint(button) ? button : nullptr;
    }
    engine::Node* VideoButton(std::string_view name) const { return ButtonOf("EditorRewardedVideo", name); }
    // A merge to a new highest level shows the turret: the player closes it.
    void CloseTurretUnlock()
    {
        if (engine::Node* close = ButtonOf("TurretUnlockPopup", "CloseButton")) harness->Tap(close);
    }

    // The HUD's destruction gauge, 0 to 1.
    float GaugeValue() const
    {
        engine::Node* n = engine::platform::InputDriver::FindActive(harness->engine(), "DestructionGauge");
        const auto* slider = n ? n->GetComponent<engine::ui::Slider>() : nullptr;
        return slider ? slider->value() : 0.f;
    }

    static Nimbo::GameDatas& datas() { return Nimbo::Session::datas(); }
    static std::uint64_t soft() { return datas().GetCurrencyValue("Soft"); }
    static Nimbo::GameManager* gm() { return Nimbo::GameManager::Instance(); }
    static Nimbo::MergeArea* area() { return gm()->mergeArea; }
    static State state() { return gm()->gameState(); }
    static bool TaskDone(const std::string& id) { return datas().savedDatas().taskSavesDictionary.ContainsKey(id); }
    static int Turrets() { return area()->GetCurrentAmountOfMergeObjectOnArea(); }

    // The first number a label under the node shows (a button's counter beside its title).
    std::string CounterUnder(std::string_view name) const
    {
        engine::Node* n = engine::platform::InputDriver::FindActive(harness->engine(), name);
        if (!n) return {};
        for (auto* t : n->GetComponentsInChildren<engine::ui::Text>()) {
            const std::string& s = t->text();
            if (!s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return s;
        }
        return {};
    }

    // The first two tiles of equal level, dragged one onto the other.
    bool DragAPair()
    {
        const auto& tiles = area()->SpawnTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->currentObject && tiles[j]->currentObject &&
                    tiles[i]->currentMergeLevel == tiles[j]->currentMergeLevel)
                    return harness->DragWorld(tiles[i]->node()->position(), tiles[j]->node()->position());
        return false;
    }

    engine::LogCapture quiet;
    // What the device's network is at each launch.
    engine::sdk::NetworkReachability network = engine::sdk::NetworkReachability::ReachableViaLocalAreaNetwork;
    std::unique_ptr<engine::platform::Harness> harness;
    engine::Subscription authored;
};

} // namespace testsupport
