#include "GameplayFixture.h"

#include <vector>

#include "engine/gfx/VirtualCamera.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/SpecialProjectileManager.h"

using namespace Nimbo;
using engine::Time;
using GameState = GameManager::GameState;

// The first planet of the save is a world's boss (index 3); the countdown is
// authored per test.
class GameplayBossFight : public testsupport::GameplayFixture {
protected:
    void BootAtBoss(float countdown, int planetIndex = 3)
    {
        Boot([countdown, planetIndex](GameAssets&, GameConfig& config, GameDatas& datas) {
            config.game.bossCountdownDuration = countdown;
            datas.CurrentPlanetIndex(planetIndex);
        });
        ends = GameManager::onLevelEnd.Subscribe([this](bool won) { results.push_back(won); });
    }
    void Burst() { planet()->StartCoroutine(planet()->PlayPlanetDestroyedCR()); }
    // Reloads the level as the screens do after an end, and plays it again.
    void ReloadAndPlay()
    {
        gm->gameState(GameState::InMenu);
        gm->SetTargetLevelAndLoadLevel();
        ASSERT_TRUE(harness->StepUntil([this] { return GameManager::levelLoaded && planet() != nullptr; }, 3.0));
        gm->StartGame();
        Step();
    }

    std::vector<bool> results;
    engine::Subscription ends;
};

TEST_F(GameplayBossFight, BossPlanetIsFoughtInTheFinisherWithTheCountdownOnGameTime)
{
    BootAtBoss(45.f);
    EXPECT_FLOAT_EQ(gm->BossTimeRemaining(), 0.f); // nothing runs in the menu
    gm->StartGame();
    Step();
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_finisherVirtualCamera);
    EXPECT_NEAR(gm->BossTimeRemaining(), 45.f - 1.f / 60.f, 1e-4f);

    // The player keeps merging in the fight: the whole grid stays in view.
    StepSeconds(1.5);
    const engine::gfx::Camera* camera = engine::gfx::Camera::main();
    for (MergeTile* t : area()->SpawnTiles())
        for (const glm::vec3 corner : {glm::vec3(-1.f, 0.f, -1.f), glm::vec3(1.f, 0.f, 1.f)}) {
            const glm::vec3 v = camera->WorldToViewportPoint(t->node()->position() + corner);
            EXPECT_TRUE(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f && v.z > 0.f) << t->node()->name();
        }

    // Turrets fire, the grid takes buys and powers fly as in normal play.
    const std::uint64_t before = soft();
    area()->TrySpawnNewObjectWithForcedLevel(2);
    SpecialProjectileManager::Instance()->LaunchMeteorite();
    StepSeconds(4.0);
    EXPECT_GT(soft(), before);
    EXPECT_EQ(area()->AvailableSpawnTiles().size(), area()->SpawnTiles().size() - 1);

    const float t0 = gm->BossTimeRemaining();
    level()->m_isAutoClicking = true; // holds the speed where the test puts it
    Time::timeScale(2.f);
    StepSeconds(1.0);
    EXPECT_NEAR(t0 - gm->BossTimeRemaining(), 2.f, 0.05f);
    Time::timeScale(0.f); // a rewarded video or the settings popup stops it
    StepSeconds(1.0);
    EXPECT_NEAR(t0 - gm->BossTimeRemaining(), 2.f, 0.05f);
    Time::timeScale(1.f);
    level()->m_isAutoClicking = false;
    EXPECT_TRUE(results.empty());
}

TEST_F(GameplayBossFight, CountdownRunningOutFailsOnceAndTheReloadReplaysTheBoss)
{
    BootAtBoss(3.f);
    gm->StartGame();
    StepSeconds(2.9);
    EXPECT_TRUE(results.empty());
    StepSeconds(0.2);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(gm->gameState(), GameState::EndGame);
    EXPECT_FLOAT_EQ(gm->BossTimeRemaining(), 0.f);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_levelFailedVirtualCamera);

    // Shots still in flight burst the lost boss outside play: no win, and
    // the boss stays to be fought again.
    Burst();
    StepSeconds(6.5);
    EXPECT_EQ(datas().CurrentPlanetIndex(), 4);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    ReloadAndPlay();
    EXPECT_EQ(datas().CurrentPlanetIndex(), 3);
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_NEAR(gm->BossTimeRemaining(), 3.f, 0.05f);
    EXPECT_EQ(datas().totalLevelDoneCount(), 0);
}

TEST_F(GameplayBossFight, BurstWinsOnceWhenItEndsEvenIfTheCountdownWouldHaveRunOut)
{
    BootAtBoss(2.f);
    gm->StartGame();
    StepSeconds(1.0);
    Burst();
    StepSeconds(3.0); // the clock stands while the boss bursts
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    ASSERT_TRUE(harness->StepUntil([this] { return !results.empty(); }, 4.0));
    EXPECT_EQ(datas().CurrentPlanetIndex(), 4);
    EXPECT_EQ(gm->gameState(), GameState::EndGame);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_levelWonVirtualCamera);
    EXPECT_EQ(datas().totalLevelDoneCount(), 1);
    StepSeconds(3.0);
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // The next level starts on the next world's first planet, in normal play.
    ReloadAndPlay();
    EXPECT_EQ(datas().CurrentPlanetIndex(), 4);
    StepSeconds(1.0);
    EXPECT_EQ(gm->gameState(), GameState::InGame);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(GameplayBossFight, BurstBegunInTheFrameTheCountdownEndsWins)
{
    BootAtBoss(1.f);
    gm->StartGame();
    ASSERT_TRUE(harness->StepUntil([this] { 
        return gm->gameState() == GameState::InFinisher && gm->BossTimeRemaining() <= 1.5f / 60.f;
    }, 2.0));
    ASSERT_GT(gm->BossTimeRemaining(), 0.f);
    Burst(); // the next frame's tick would empty the clock
    ASSERT_TRUE(harness->StepUntil([this] { return !results.empty(); }, 8.0));
    StepSeconds(1.0);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(GameplayBossFight, ReviveFightsTheBossAgainWithAFullCountdown)
{
    BootAtBoss(2.f);
    gm->StartGame();
    StepSeconds(2.5);
    ASSERT_EQ(results, (std::vector<bool>{false}));
    gm->Revive();
    Step();
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_EQ(engine::gfx::VirtualCamera::Live(), level()->m_finisherVirtualCamera);
    EXPECT_NEAR(gm->BossTimeRemaining(), 2.f, 0.05f);
    Burst();
    ASSERT_TRUE(harness->StepUntil([this] { return results.size() == 2; }, 8.0));
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(GameplayBossFight, EachBossForgivesItsFirstFailureOnceWithoutAVideo)
{
    BootAtBoss(1.f);
    gm->StartGame();
    Step();
    EXPECT_FALSE(gm->FreeRetryOffered()) << "nothing failed yet";
    StepSeconds(1.5);
    ASSERT_EQ(results, (std::vector<bool>{false}));
    ASSERT_TRUE(gm->FreeRetryOffered());
    gm->Retry();
    Step();
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_NEAR(gm->BossTimeRemaining(), 1.f, 0.05f);
    EXPECT_EQ(gm->CurrentLevelAdsWatchedToContinue(), 0);
    StepSeconds(1.5);
    ASSERT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(gm->FreeRetryOffered()) << "the second failure asks for a video";
    gm->Retry();
    EXPECT_EQ(gm->gameState(), GameState::EndGame);
    gm->Revive();
    Step();
    Burst();
    ASSERT_TRUE(harness->StepUntil([this] { return results.size() == 3; }, 8.0));
    EXPECT_EQ(results.back(), true);

    // The next world's boss has a free retry of its own.
    gm->gameState(GameState::InMenu);
    datas().CurrentPlanetIndex(7);
    ReloadAndPlay();
    StepSeconds(1.5);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_FALSE(results.back());
    EXPECT_TRUE(gm->FreeRetryOffered());
}

TEST_F(GameplayBossFight, LeavingWhileTheBossBurstsReplaysIt)
{
    BootAtBoss(20.f);
    gm->StartGame();
    StepSeconds(1.0);
    Burst();
    StepSeconds(1.0);
    gm->LeaveGame();
    ReloadAndPlay();
    EXPECT_EQ(datas().CurrentPlanetIndex(), 3);
    EXPECT_EQ(gm->gameState(), GameState::InFinisher);
    EXPECT_NEAR(gm->BossTimeRemaining(), 20.f, 0.05f);
    EXPECT_TRUE(results.empty());
}

namespace {
// The HUD's part: the destruction measure bursts the planet.
struct BurstOnMeasure {
    float measure = 0.f;
    engine::Subscription impacts = Projectile::onProjectileImpact.Subscribe([this](int n) {
        Planet* p = GameManager::Instance()->level()->currentPlanet.get();
        if (!p || p->isDestroyed) return;
        measure += p->DestructionShareOf(n);
        if (measure >= 1.f) p->StartCoroutine(p->PlayPlanetDestroyedCR());
    });
    engine::Subscription planets = Level::onNewPlanetSpawned.Subscribe([this] { measure = 0.f; });
};
} // namespace

// The shipped countdown against a player who buys whenever the money allows
// and merges every pair, with no taps and no powers: they win with a few
// seconds left; a player's taps and powers make the real margin.
TEST_F(GameplayBossFight, BuyingAndMergingBeatsTheFirstBossWithTimeToSpare)
{
    Boot();
    BurstOnMeasure hud;
    ends = GameManager::onLevelEnd.Subscribe([this](bool won) { results.push_back(won); });
    gm->StartGame();
    float spare = 0.f;
    for (int second = 0; second < 4800 && results.empty(); ++second) {
        for (;;) {
            const int n = datas().nbrOfMergeObjectSpawned();
            const std::uint64_t price = n == 0 ? 0 : static_cast<std::uint64_t>(30 * n - 10);
            if (area()->AvailableSpawnTiles().empty() || soft() < price) break;
            area()->TrySpawnNewObjectWithForcedLevel(area()->BuyForcedLevel());
            Session::RemoveCurrency("Soft", price);
        }
        const auto& tiles = area()->SpawnTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->currentObject && tiles[j]->currentObject &&
                    tiles[i]->currentMergeLevel == tiles[j]->currentMergeLevel)
                    tiles[j]->Merge(tiles[i]);
        if (gm->gameState() == GameState::InFinisher && planet() && planet()->isDestroyed)
            spare = gm->BossTimeRemaining();
        StepSeconds(1.0);
    }
    ASSERT_EQ(results, (std::vector<bool>{true}));
    EXPECT_GT(spare, 0.05f * app->m_gameConfig->game.bossCountdownDuration);
}
