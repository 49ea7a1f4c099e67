/*
 * Plays the game headless from the init scene until the first planet is destroyed and the next one
 * takes hits. Impacts reach `Hud`, which adds them up and starts the burst coroutine on the
 * current planet, while `Buy` and `MergeAPair` work the merge grid between one-second steps. The
 * session's money and planet index tie the two sides together: currency pays for turrets, and the
 * index ends the main loop. The scene hooks are cleared and the content and scenes registered
 * before the harness boots.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameAssets.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/PlanetPart.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"

using namespace Nimbo;

namespace {
// What the HUD does with impacts: the destruction measure, and the burst.
struct Hud {
    float measure = 0.f;
    int knockedOff = 0;
    int bursts = 0;
    engine::Subscription impacts = Projectile::onProjectileImpact.Subscribe([this](int n) { OnHit(n); });
    engine::Subscription planets = Level::onNewPlanetSpawned.Subscribe([this] { measure = 0.f; });

    static Planet* Current()
    {
        const GameManager* gm = GameManager::Instance();
        return gm && gm->level() ? gm->level()->currentPlanet.get() : nullptr;
    }
    void OnHit(int n)
    {
        Planet* p = Current();
        // Impacts that arrive after the planet is marked destroyed are dropped, so late shots add
        // neither to the count nor to a second burst.
        if (!p || p->isDestroyed) return;
        knockedOff += n;
        measure += p->DestructionShareOf(n);
        if (measure >= 1.f) {
            ++bursts;
            p->StartCoroutine(p->PlayPlanetDestroyedCR());
        }
    }
};

// The buy button: price 30 x bought - 10, paid in "Soft".
bool Buy()
{
    MergeArea* area = GameManager::Instance()->mergeArea;
    GameDatas& d = Session::datas();
    const int n = d.nbrOfMergeObjectSpawned();
    // The first turret is free, the second costs 20 and the third 50. Zero is handled apart
    // because 30 * 0 - 10 is negative and would wrap to a huge unsigned price.
    const std::uint64_t price = n == 0 ? 0 : static_cast<std::uint64_t>(30 * n - 10);
    // A full grid or too little money ends the attempt before anything is spawned or paid, which
    // also ends the buying loop in the test.
    if (area->AvailableSpawnTiles().empty() || d.GetCurrencyValue("Soft") < price) return false;
    area->TrySpawnNewObjectWithForcedLevel(area->BuyForcedLevel());
    Session::RemoveCurrency("Soft", price);
    return true;
}

// A player's merge: the first two tiles of equal level.
void MergeAPair()
{
    const auto& tiles = GameManager::Instance()->mergeArea->SpawnTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i]->currentObject && tiles[j]->currentObject &&
                tiles[i]->currentMergeLevel == tiles[j]->currentMergeLevel) {
                // One merge per call. The inner loop starts at i + 1, so a tile is never paired
                // with itself.
                tiles[j]->Merge(tiles[i]);
                return;
            }
}
} // namespace

TEST(GameplayEndToEnd, TurretsDestroyAPlanetAndTheNextOneGrows)
{
    engine::LogCapture quiet;
    Scene::ClearHooks();
    Content::RegisterGameplayContent();
    Scene::RegisterGameScenes();
    auto harness = std::make_unique<engine::platform::Harness>();
    harness->Boot(Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([] { return Hud::Current() != nullptr; }, 10.0));
    EXPECT_EQ(harness->engine().activeSceneName(), Scene::kMainScene);

    Hud hud;
    GameManager* gm = GameManager::Instance();
    gm->StartGame();
    GameDatas& datas = Session::datas();
    Planet* first = Hud::Current();
    // `totalFragmentAmount` is one less than the number of fragments, so this is the full count;
    // the check on `knockedOff` takes the one off again.
    const int fragments = first->totalFragmentAmount + 1;

    // A few turrets bought and merged up as a player would, then minutes of play.
    ASSERT_TRUE(Buy());
    std::uint64_t earned = 0;
    auto paid = Session::onCurrencyAdded.Subscribe([&](const std::string&, std::uint64_t v) { earned += v; });
    // At most 600 seconds are played, and the loop ends early once the planet index leaves 0.
    for (int second = 0; second < 600 && datas.CurrentPlanetIndex() == 0; ++second) {
        while (Buy()) {
        }
        MergeAPair();
        if (second % 20 == 0) SpecialProjectileManager::Instance()->LaunchMeteorite();
        harness->StepSeconds(1.0);
    }
    EXPECT_GT(datas.nbrOfMergeObjectSpawned(), 3);
    EXPECT_GT(earned, 0u);
    // The cast drops the fraction: with 15 counted fragments, 0.7 x 15 = 10.5 asks for at least 10
    // knocked off.
    EXPECT_GE(hud.knockedOff, static_cast<int>(0.7f * static_cast<float>(fragments - 1)));
    EXPECT_EQ(hud.bursts, 1);
    ASSERT_EQ(datas.CurrentPlanetIndex(), 1);

    // The next planet grows in and play goes on against it.
    ASSERT_TRUE(harness->StepUntil([&] { return Hud::Current() && Hud::Current() != first; }, 2.0));
    Planet* next = Hud::Current();
    EXPECT_EQ(next->m_inactiveFragments.front()->m_lifePoint, 3);
    EXPECT_EQ(next->node()->name(), Session::assets().planets[1].name());
    const int before = hud.knockedOff;
    harness->StepSeconds(20.0);
    EXPECT_GT(hud.knockedOff, before);
    EXPECT_FALSE(next->isDestroyed);
    // The harness goes before the hooks do, and `datas` and the planet pointers must not be read
    // past this point.
    harness.reset();
    Scene::ClearHooks();
}
