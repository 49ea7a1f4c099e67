/*
 * Runs the save dump against a temporary data directory and checks its exit code, its two output
 * streams and the files it read. Each test sets up the primary and backup files, or leaves them
 * absent, then calls RunSaveDump with string streams. The save's JSON goes to the first stream,
 * while messages about unreadable files go to the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/game/save/SaveFixture.h"

using Nimbo::GameDatas;

namespace {

using SaveDumpCommand = SaveTest;

// Binary mode keeps the bytes as stored, so a comparison catches a change of even one byte. A file
// that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(SaveDumpCommand, PrintsIndentedJsonInStoredOrder)
{
    Nimbo::SavedDatas d;
    d.currentPlanetIndex = 4;
    ASSERT_TRUE(Nimbo::WriteSaveFile(GameDatas::SaveFilePath(), d, nullptr));
    std::ostringstream out, err;
    EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0);
    EXPECT_TRUE(out.str().starts_with("{\n  \"currentPlanetIndex\": 4,\n  \"currentHighestTurretLevel\": 0,")) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(SaveDumpCommand, FallsBackToTheBackupAndTouchesNothing)
{
    std::ofstream(GameDatas::SaveFilePath(), std::ios::binary) << "garbage";
    Nimbo::SavedDatas d;
    d.currentPlanetIndex = 8;
    ASSERT_TRUE(Nimbo::WriteSaveFile(GameDatas::BackupFilePath(), d, nullptr));
    const std::string backupBefore = Bytes(GameDatas::BackupFilePath());

    std::ostringstream out, err;
    EXPECT_EQ(Nimbo::RunSaveDump(out, err), 0);
    EXPECT_NE(out.str().find("\"currentPlanetIndex\": 8"), std::string::npos);
    EXPECT_NE(err.str().find("product.sav is unreadable: invalid binary stream"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("printed " + GameDatas::BackupFilePath().string()), std::string::npos) << err.str();
    EXPECT_EQ(Bytes(GameDatas::SaveFilePath()), "garbage");
    EXPECT_EQ(Bytes(GameDatas::BackupFilePath()), backupBefore);
}

TEST_F(SaveDumpCommand, NothingReadableExitsOne)
{
    std::ostringstream out, err;
    EXPECT_EQ(Nimbo::RunSaveDump(out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no readable save"), std::string::npos);

    // Both streams still hold the first call's text, so this second run is judged by its exit code
    // and the file alone.
    std::ofstream(GameDatas::BackupFilePath(), std::ios::binary) << "also garbage";
    EXPECT_EQ(Nimbo::RunSaveDump(out, err), 1);
    EXPECT_TRUE(std::filesystem::exists(GameDatas::BackupFilePath()));
}
