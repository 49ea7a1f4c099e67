#include <gtest/gtest.h>

#include "game/gameplay/GameplayFixture.h"
#include "game/gameplay/MergeObject.h"

using namespace Nimbo;

namespace {
class AutoplayFingerMerge : public testsupport::GameplayFixture {
protected:
    glm::vec3 At(int tileIndex) const { return tile(tileIndex)->node()->position(); }
};
} // namespace

// The harness finger on the real grid: a world drag through the main camera is
// what the merging controller sees from a mouse.
TEST_F(AutoplayFingerMerge, DraggingThroughTheCameraMergesTwinsAndLeavesOtherPairsAlone)
{
    Boot();
    StartPlay();
    tile(0)->SpawnNewObject(2);
    tile(5)->SpawnNewObject(2);
    tile(7)->SpawnNewObject(4);
    tile(9)->SpawnNewObject(3);
    Step();

    ASSERT_TRUE(harness->DragWorld(At(0), At(5)));
    EXPECT_EQ(tile(0)->currentMergeLevel, 0);
    EXPECT_EQ(tile(5)->currentMergeLevel, 3);

    // Unequal levels: refused, the turret goes back home.
    MergeObject* moved = tile(5)->currentObject;
    ASSERT_TRUE(harness->DragWorld(At(5), At(7)));
    EXPECT_EQ(tile(5)->currentObject, moved);
    EXPECT_EQ(tile(7)->currentMergeLevel, 4);
    EXPECT_EQ(moved->node()->position(), moved->spawnPos);

    ASSERT_TRUE(harness->DragWorld(At(9), At(5), 3));
    ASSERT_TRUE(harness->DragWorld(At(5), At(7)));
    EXPECT_EQ(tile(5)->currentMergeLevel, 0);
    EXPECT_EQ(tile(7)->currentMergeLevel, 5);
    EXPECT_EQ(datas().GetAllMergeObjectData()[7].currentObjectLevel, 5) << "the drop records the grid";
}
