/*
 * Plays the merge grid inside a booted game: levels are bought or put on tiles, dragged onto one
 * another, saved and loaded again. The tests compare three views of the grid that have to agree:
 * the level and object on a tile, the area's list of free tiles, and the saved records. Spawns are
 * followed by a frame before most checks, while the result of a drag is read from the tiles as
 * soon as it ends. Merge events are static, so a test that adds a callback takes it off again
 * before it ends.
 */
#include "GameplayFixture.h"

#include <set>

#include "game/gameplay/MergeObject.h"
#include "game/gameplay/Turret.h"
#include "game/render/InstancedRenderer.h"

using namespace Nimbo;

class GameplayMergeGrid : public testsupport::GameplayFixture {
protected:
    // Spawns straight onto the given tile, past the area's own choice of tile and level, then runs
    // a frame. It also works on an occupied tile, whose level it replaces, and it does not add to
    // the count of bought objects.
    void Put(int tileIndex, int level)
    {
        tile(tileIndex)->SpawnNewObject(level);
        Step();
    }

    // Keeps tile order, with 0 for an empty tile, so comparing two results checks where the
    // turrets stand as well as their levels.
    std::vector<int> Levels() const
    {
        std::vector<int> out;
        for (MergeTile* t : area()->SpawnTiles()) out.push_back(t->currentMergeLevel);
        return out;
    }

    // The free list holds every empty tile once and nothing else.
    void ExpectFreeListIsTheEmptyTiles(const char* after) const
    {
        const auto& listed = area()->AvailableSpawnTiles();
        // The set drops repeats, so it comes out smaller than the list when a tile is listed
        // twice. Comparing the two sets afterwards finds both a missing empty tile and a listed
        // full one, whatever the order.
        const std::set<MergeTile*> free(listed.begin(), listed.end());
        std::set<MergeTile*> empty;
        for (MergeTile* t : area()->SpawnTiles())
            if (!t->currentObject) empty.insert(t);
        EXPECT_EQ(free.size(), listed.size()) << after << ": a tile is listed twice";
        EXPECT_EQ(free, empty) << after;
    }

    glm::vec3 Top(int tileIndex) const { return tile(tileIndex)->node()->position() + glm::vec3(0.f, 0.2f, 0.f); }

    int successes = 0;
    int failures = 0;
    // Both callbacks capture the fixture. Left on the static events after a test, they would be
    // called with a fixture that no longer exists.
    Tasking::TaskCallback onSuccess{[this] { ++successes; }};
    Tasking::TaskCallback onFailure{[this] { ++failures; }};
};

TEST_F(GameplayMergeGrid, FirstStartMakesOneEmptyRecordPerTile)
{
    Boot();
    ASSERT_EQ(area()->SpawnTiles().size(), 12u);
    const auto& records = datas().GetAllMergeObjectData();
    ASSERT_EQ(records.size(), 12u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].index, static_cast<int>(i));
        EXPECT_EQ(records[i].currentObjectLevel, 0);
    }
    EXPECT_EQ(area()->GetHighestMergeObjectLvl(), 0);
    // With no object to look at, the lowest level reads 1000 and the highest 0, so neither can be
    // mistaken for a turret on the grid.
    EXPECT_EQ(area()->GetLowestMergeObjectLvl(), 1000);
    EXPECT_EQ(area()->GetHighestMergeObject(), nullptr);
}

TEST_F(GameplayMergeGrid, BuyingPicksAFreeTileAndTheLowestLevelWhenOneTileIsLeftWithoutAMerge)
{
    Boot();
    StartPlay();
    area()->TrySpawnNewObjectWithForcedLevel(area()->BuyForcedLevel());
    Step();
    EXPECT_EQ(area()->GetCurrentAmountOfMergeObjectOnArea(), 1);
    EXPECT_EQ(area()->GetHighestMergeObjectLvl(), 1);
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), 1);
    EXPECT_EQ(area()->AvailableSpawnTiles().size(), 11u);

    // Eleven tiles of distinct levels 3..13: all but one tile full, no pair.
    for (MergeTile* t : area()->SpawnTiles()) t->ResetTile();
    for (int i = 0; i < 11; ++i) Put(i, i + 3);
    EXPECT_FALSE(area()->CheckIfAMergeIsCurrentlyPossible());
    // One more level without a twin would fill the grid and leave no merge to make. The lowest
    // level, 3, pairs with tile 0.
    EXPECT_EQ(area()->BuyForcedLevel(), 3);
    area()->TrySpawnNewObjectWithForcedLevel(area()->BuyForcedLevel());
    Step();
    EXPECT_EQ(tile(11)->currentMergeLevel, 3);
    EXPECT_TRUE(area()->AvailableSpawnTiles().empty());
    // With a merge possible, the last tile gets a level 1.
    tile(11)->ResetTile();
    // Tile 10 held 13. As a 3 it pairs with tile 0, so the last free tile needs no help and the
    // answer is -1, no forced level.
    Put(10, 3);
    EXPECT_EQ(area()->BuyForcedLevel(), -1);
    // No free tile: nothing happens, but the occupancy is still recorded.
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    Step();
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    EXPECT_EQ(datas().GetAllMergeObjectData()[11].currentObjectLevel, 1);
    // Three buys found a tile: the first one, the forced 3 and the level 1. The turrets from Put
    // and the buy on a full grid do not count.
    EXPECT_EQ(datas().nbrOfMergeObjectSpawned(), 3);
}

TEST_F(GameplayMergeGrid, DraggingEqualsMergesIntoTheNextLevelAndTintsTheTile)
{
    Boot();
    StartPlay();
    MergeTile::onMergeSuccess += onSuccess;
    MergeTile::onMergeFailed += onFailure;
    Put(0, 2);
    Put(4, 2);
    Drag(Top(0), Top(4));
    EXPECT_EQ(tile(4)->currentMergeLevel, 3);
    EXPECT_EQ(tile(0)->currentMergeLevel, 0);
    EXPECT_EQ(tile(0)->currentObject, nullptr);
    EXPECT_EQ(successes, 1);
    // Levels count from one and the colours from zero, so level 3 takes entry 2.
    EXPECT_EQ(tile(4)->instancedRenderer->GetColor("_Color"), app->m_gameAssets->tileColors[2]);
    // The new turret's own level and the saved records are read two frames later, as they need not
    // be up to date when the drag returns.
    Step(2);
    EXPECT_EQ(tile(4)->currentObject->GetComponent<Turret>()->Level(), 3);
    EXPECT_EQ(datas().GetAllMergeObjectData()[4].currentObjectLevel, 3);
    EXPECT_EQ(datas().GetAllMergeObjectData()[0].currentObjectLevel, 0);
    // The freed tile can be bought onto again.
    EXPECT_EQ(area()->AvailableSpawnTiles().size(), 11u);
    MergeTile::onMergeSuccess -= onSuccess;
    MergeTile::onMergeFailed -= onFailure;
}

TEST_F(GameplayMergeGrid, TopLevelTwinsAndOtherLevelsRefuseAndReturnHome)
{
    Boot();
    StartPlay();
    MergeTile::onMergeFailed += onFailure;
    // Two turrets of the top level are equal but have no next level to become, so the drag counts
    // as a failed merge just like one between different levels.
    const int top = MergeArea::MaxLevel();
    Put(0, top);
    Put(1, top);
    Put(2, 5);
    const glm::vec3 home = tile(0)->currentObject->node()->position();
    Drag(Top(0), Top(1));
    EXPECT_EQ(tile(0)->currentMergeLevel, top);
    EXPECT_EQ(tile(1)->currentMergeLevel, top);
    EXPECT_EQ(failures, 1);
    EXPECT_NEAR(glm::length(tile(0)->currentObject->node()->position() - home), 0.f, 1e-4f);
    Drag(Top(2), Top(0));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(tile(2)->currentMergeLevel, 5);
    // Onto its own tile or off the grid: back home, no merge attempted.
    Drag(Top(2), Top(2) + glm::vec3(0.3f, 0.f, 0.f));
    Drag(Top(2), glm::vec3(0.f, 5.f, 5.f));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(tile(2)->currentMergeLevel, 5);
    MergeTile::onMergeFailed -= onFailure;
}

TEST_F(GameplayMergeGrid, MovesToFreeTilesFollowCanInteractWithMap)
{
    Boot();
    StartPlay();
    Put(0, 4);
    level()->canInteractWithMap = false;
    Drag(Top(0), Top(5));
    EXPECT_EQ(tile(0)->currentMergeLevel, 4);
    EXPECT_EQ(tile(5)->currentMergeLevel, 0);
    level()->canInteractWithMap = true;
    // The pointer is kept to show that a move carries the same object over, with its parent tile
    // changed, instead of spawning a new one.
    MergeObject* moved = tile(0)->currentObject;
    Drag(Top(0), Top(5));
    EXPECT_EQ(tile(5)->currentMergeLevel, 4);
    EXPECT_EQ(tile(5)->currentObject, moved);
    EXPECT_EQ(moved->parentTile, tile(5));
    EXPECT_EQ(tile(0)->currentMergeLevel, 0);
    // Local x and z of zero mean that the turret is centred on its new place. Its height is not
    // checked.
    EXPECT_NEAR(moved->node()->localPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(moved->node()->localPosition().z, 0.f, 1e-4f);
    EXPECT_EQ(moved->GetComponent<Turret>()->Level(), 4);
    // Merges still work while moves are refused.
    level()->canInteractWithMap = false;
    // Tile 5 still holds the moved 4, so this drag ends on an equal level and gives 5, where a
    // move to a free tile would be refused.
    Put(1, 4);
    Drag(Top(1), Top(5));
    EXPECT_EQ(tile(5)->currentMergeLevel, 5);
}

TEST_F(GameplayMergeGrid, SavedRecordsRebuildTheSameGridAfterARestart)
{
    harness = std::make_unique<engine::platform::Harness>();
    Boot();
    StartPlay();
    Put(0, 1);
    Put(3, 7);
    Put(11, 2);
    area()->SaveMergeObjects();
    // Taken from the live tiles before the restart. Three of the twelve tiles are full, which
    // leaves nine free afterwards.
    const std::vector<int> before = Levels();
    Restart();
    EXPECT_EQ(Levels(), before);
    EXPECT_EQ(area()->AvailableSpawnTiles().size(), 9u);
}

TEST_F(GameplayMergeGrid, DamagedRecordsAreRebuiltWithoutLosingValidTurrets)
{
    Boot([](GameAssets&, GameConfig&, GameDatas& d) {
        // Records 0 and 2 are good, and 2 is found although it comes last. Index 99 has no tile,
        // and level 500 leaves tile 3 empty. The list ends with one record for each of the twelve
        // tiles again.
        d.GetAllMergeObjectData() = {{0, 3}, {1, 0}, {99, 4}, {3, 500}, {2, 6}};
    });
    EXPECT_EQ(tile(0)->currentMergeLevel, 3);
    EXPECT_EQ(tile(2)->currentMergeLevel, 6);
    EXPECT_EQ(tile(3)->currentMergeLevel, 0);
    EXPECT_EQ(datas().GetAllMergeObjectData().size(), 12u);
}

TEST_F(GameplayMergeGrid, AutomaticSpawnsFollowTheLevelDifferenceRule)
{
    Boot();
    // The rule looks at the levels already on the grid, so a frame runs after each spawn to let
    // the next choice see it.
    area()->m_useSpawnLevelDifference = true;
    Put(0, 5);
    Put(1, 2);
    area()->TrySpawnNewObject(); // lowest 2 < 3 and alone: its partner
    Step();
    EXPECT_EQ(area()->GetNbrOfMergeObjectOfLevel(2), 2);
    area()->TrySpawnNewObject(); // two of level 2 now: level 3
    Step();
    EXPECT_EQ(area()->GetNbrOfMergeObjectOfLevel(3), 1);
    for (MergeTile* t : area()->SpawnTiles()) t->ResetTile();
    Put(0, 2); // highest 2 is not above the difference: level 1
    area()->TrySpawnNewObject();
    Step();
    EXPECT_EQ(area()->GetNbrOfMergeObjectOfLevel(1), 1);
}

TEST_F(GameplayMergeGrid, FreeListFollowsTheTilesInEveryGameStateAndAcrossAReload)
{
    using State = GameManager::GameState;
    Boot();
    StartPlay();
    for (State state : {State::InGame, State::EndGame, State::InMenu, State::InShop, State::InFinisher}) {
        SCOPED_TRACE(static_cast<int>(state));
        gm->gameState(state);
        for (MergeTile* t : area()->SpawnTiles()) t->ResetTile();
        ExpectFreeListIsTheEmptyTiles("reset");
        // Three buys within one frame must land on three different tiles, so the free list has to
        // shrink at each buy and not at the next frame.
        area()->TrySpawnNewObjectWithForcedLevel(2);
        area()->TrySpawnNewObjectWithForcedLevel(2);
        area()->TrySpawnNewObjectWithForcedLevel(5);
        Step();
        ExpectFreeListIsTheEmptyTiles("buy");
        const std::vector<MergeTile*> twins = area()->GetAllMergeObjectOfSpecificLevel(2);
        ASSERT_EQ(twins.size(), 2u);
        // The merged turret stays on the tile that Merge is called on, and the tile passed in
        // becomes free. Levels 2, 2 and 5 turn into 3 and 5, two objects.
        ASSERT_TRUE(twins[1]->Merge(twins[0]));
        Step();
        ExpectFreeListIsTheEmptyTiles("merge");
        MergeTile* to = area()->AvailableSpawnTiles().front();
        // Called on the receiving tile: the free one takes the merged turret and twins[1] goes
        // back on the free list.
        to->SwapCurrentObjectWithOtherTile(twins[1]);
        Step();
        ExpectFreeListIsTheEmptyTiles("move");
        EXPECT_EQ(area()->GetCurrentAmountOfMergeObjectOnArea(), 2);
        EXPECT_EQ(area()->AvailableSpawnTiles().size(), area()->SpawnTiles().size() - 2);
    }
    // After a level reload the grid comes back from the records, as does its free list.
    area()->SaveMergeObjects();
    gm->LoadLevelWithIndex(0);
    // The wait below ends at the first planet it sees, so the old level gets two frames to go
    // first.
    Step(2);
    ASSERT_TRUE(harness->StepUntil([this] { return planet() != nullptr; }, 5.0));
    ExpectFreeListIsTheEmptyTiles("reload");
    EXPECT_EQ(area()->GetCurrentAmountOfMergeObjectOnArea(), 2);
    // A full grid still fills every tile, one buy per tile.
    gm->gameState(State::EndGame);
    // Read once, before the loop, because each buy shortens the list. Tested against the live
    // size, ten free tiles would end the loop after five buys.
    const size_t free = area()->AvailableSpawnTiles().size();
    for (size_t i = 0; i < free; ++i) area()->TrySpawnNewObjectWithForcedLevel(1);
    Step();
    EXPECT_EQ(area()->GetCurrentAmountOfMergeObjectOnArea(), static_cast<int>(area()->SpawnTiles().size()));
    ExpectFreeListIsTheEmptyTiles("full");
}
