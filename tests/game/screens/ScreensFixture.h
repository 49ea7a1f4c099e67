#pragma once
// The whole game booted headless from a fresh data directory, played through
// its screens: taps by node name through the event system, as a player's
// finger would land.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/Reachability.h"
#include "engine/uikit/UI.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/save/GameDatas.h"
#include "game/screens/GamePanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/WinPanel.h"
#include "game/tasks/TaskManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/SkinnedPushButton.h"

namespace screenstest {

using Nimbo::Scene::MainScene::UI::GamePanel;
using Nimbo::Scene::MainScene::UI::MainPanel;
using Nimbo::Scene::MainScene::UI::WinPanel;

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override { Nimbo::Content::RegisterGameContent(); }
    void TearDown() override { harness.reset(); }

    // Boots and waits until the main panel accepts taps. before runs once the
    // save is loaded, before any screen wakes.
    void Boot(std::function<void()> before = {})
    {
        if (!harness) harness = std::make_unique<engine::platform::Harness>(Online());
        if (before) {
            ready = Nimbo::GameDatas::onLoadComplete.Subscribe([before] { before(); });
        }
        harness->Boot(Nimbo::Scene::kInitScene);
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && mainPanel()->CanClick() && !Covered(); }, 10.0));
    }

    // Every launch starts online; a test goes offline once booted.
    static engine::platform::Harness::Options Online()
    {
        engine::platform::Harness::Options options;
        options.onBoot = [] { engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::ReachableViaLocalAreaNetwork); };
        return options;
    }
    bool Shown(const char* name) const
    {
        engine::Node* n = harness->Find(name);
        return n && n->activeInHierarchy();
    }
    // The launch cover or a fade still hides the screen.
    bool Covered() const { return Shown("LaunchGameFade") || Shown("SimpleFade"); }
    bool Tap(const char* name)
    {
        engine::Node* n = harness->Find(name);
        const bool hit = n && engine::ui::UiSystem::Get().events().Tap(n);
        harness->Step(2);
        return hit;
    }
    // Taps START and waits until the HUD accepts taps.
    void StartPlaying()
    {
        ASSERT_TRUE(Tap("StartBtn"));
        ASSERT_TRUE(harness->StepUntil([this] { return Shown("GamePanel") && gamePanel()->CanClick(); }, 3.0));
    }

    // The HUD's home button asks first; leaving is the confirmed answer.
    void LeaveLevel()
    {
        ASSERT_TRUE(Tap("HomeBtn"));
        auto* ask = Component<Nimbo::UI::AUIPopup>("LeaveLevelPopup");
        ASSERT_TRUE(ask && harness->StepUntil([ask] { return ask->node()->activeInHierarchy() && ask->CanClick(); }, 2.0));
        ASSERT_TRUE(Tap("LeaveButton"));
    }

    // Merges the first two turrets of one level, as a finger would drag them.
    bool MergeEqualPair()
    {
        const auto& tiles = area()->SpawnTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->currentObject && tiles[j]->currentObject && tiles[i]->currentMergeLevel == tiles[j]->currentMergeLevel)
                    return tiles[j]->Merge(tiles[i]);
        return false;
    }
    // A merge, then the turret-unlock popup it may bring closed again.
    void MergeOnce()
    {
        if (!MergeEqualPair()) return;
        harness->Step(2);
        CloseUnlockPopup();
    }
    // Buys until n turrets were bought, merging when the grid is full.
    void BuyUpTo(int n)
    {
        SetSoft(1000000);
        while (datas().nbrOfMergeObjectSpawned() < n) {
            ASSERT_TRUE(harness->StepUntil(
                [this] { return button("NeedNewTurretButton")->isInteractable() && !TaskRunning(GamePanel::kTapStep); }, 6.0));
            if (area()->AvailableSpawnTiles().empty()) MergeOnce();
            ASSERT_TRUE(Tap("NeedNewTurretButton")) << "purchase " << datas().nbrOfMergeObjectSpawned() + 1;
        }
    }
    // A merge to a new highest level brings the turret-unlock popup over the
    // HUD; a player closes it to play on.
    void CloseUnlockPopup()
    {
        harness->Step(2);
        auto* popup = Component<Nimbo::UI::AUIPopup>("TurretUnlockPopup");
        if (!popup || !Shown("TurretUnlockPopup")) return;
        ASSERT_TRUE(harness->StepUntil([popup] { return popup->CanClick(); }, 2.0));
        // Other popups have a close button of the same name: tap this one's.
        engine::Node* close = popup->node()->FindInDescendants("CloseButton");
        ASSERT_TRUE(close && engine::ui::UiSystem::Get().events().Tap(close));
        harness->Step(2);
        ASSERT_TRUE(harness->StepUntil([this] { return !Shown("TurretUnlockPopup"); }, 2.0));
    }

    template <class T> T* Component(const char* name) const
    {
        engine::Node* n = harness->Find(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    MainPanel* mainPanel() const { return Component<MainPanel>("MainPanel"); }
    GamePanel* gamePanel() const { return Component<GamePanel>("GamePanel"); }
    WinPanel* winPanel() const { return Component<WinPanel>("WinPanel"); }
    Nimbo::UI::SkinnedPushButton* button(const char* name) const { return Component<Nimbo::UI::SkinnedPushButton>(name); }
    std::string Text(const char* name) const
    {
        auto* t = Component<engine::ui::Text>(name);
        return t ? t->text() : "<missing>";
    }

    static Nimbo::GameDatas& datas() { return Nimbo::Session::datas(); }
    static Nimbo::GameConfig& config() { return Nimbo::Session::config(); }
    static Nimbo::GameManager* game() { return Nimbo::GameManager::Instance(); }
    static Nimbo::MergeArea* area() { return game()->mergeArea; }
    static std::uint64_t soft() { return datas().GetCurrencyValue("Soft"); }
    static void SetSoft(std::uint64_t v) { Nimbo::Session::SetCurrency("Soft", v, Nimbo::FeedbackFlags::None); }
    static void SaveTask(const char* id) { datas().OnTaskCompletedPermanent(id); }
    static bool TaskRunning(const char* id)
    {
        auto* m = Nimbo::Tasking::TaskManager::Instance();
        return m && m->ContainsDescriptionID(id);
    }

    engine::LogCapture quiet;
    std::unique_ptr<engine::platform::Harness> harness;
    engine::Subscription ready;
};

} // namespace screenstest
