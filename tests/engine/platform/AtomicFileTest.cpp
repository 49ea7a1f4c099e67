/*
 * Puts the file helpers through failure as well as success: writes that replace a file whole,
 * reads with a size limit, moving a damaged file aside and clearing old temporary files. Real
 * faults are produced in forked children, which run into a file size limit or are killed while
 * writing, and the parent then looks at what is left on disk. All of it happens in the fixture's
 * data directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirFixture.h"

namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using PlatformAtomicFile = TempDataDir;

} // namespace

TEST_F(PlatformAtomicFile, ReplacesWholeFileAndLeavesNoTemporary)
{
    // Neither folder exists yet, so the first write has to create them. The single entry counted
    // at the end is the file itself, with no temporary beside it.
    const auto file = dir() / "sub" / "deeper" / "data.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("first version"), &error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("second"), &error)) << error;
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(PlatformAtomicFile, FailedWriteKeepsThePreviousFile)
{
    const auto file = dir() / "save.bin";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("previous")));

    // The child may write at most 1 KiB, so the 1 MiB replacement fails midway.
    const pid_t pid = ::fork();
    // The size limit holds for a whole process and cannot be raised again once the hard limit is
    // lowered, so it is set in a child and the test process keeps its own.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the limit raises SIGXFSZ, which kills the process by default. With the signal
        // ignored the write fails with an error instead, and WriteFileAtomically gets to clean up
        // and report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The child passes its verdict through the exit code, 0 for a failure with the expected
        // message. Leaving by _exit keeps it from running exit handlers or the rest of the test.
        const bool ok = engine::WriteFileAtomically(file, std::string(1 << 20, 'n'), &error);
        ::_exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // False if a signal ended the child, in which case the exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed and said why";
    EXPECT_EQ(ReadAll(file), "previous");
    EXPECT_FALSE(std::filesystem::exists(dir() / "save.bin.tmp"));
}

TEST_F(PlatformAtomicFile, KilledWriterLeavesOldOrNewWhole)
{
    const auto file = dir() / "save.bin";
    // At 2 MiB each, writing takes long enough for a kill to land in the middle. Each text repeats
    // one letter, so a mixed or shortened file equals neither.
    const std::string a(2 << 20, 'a');
    const std::string b(2 << 20, 'b');
    ASSERT_TRUE(engine::WriteFileAtomically(file, a));

    // The pause before the kill grows from 2 ms in round 0 to 18.5 ms in round 11, so the writer
    // is struck at different points of its work.
    for (int round = 0; round < 12; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Never ends by itself: the child swaps between the two contents until the parent
            // kills it.
            for (int i = 0;; ++i) engine::WriteFileAtomically(file, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string now = ReadAll(file);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": torn file of " << now.size() << " bytes";
    }
}

TEST_F(PlatformAtomicFile, BoundedRead)
{
    const auto file = dir() / "f.bin";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string(100, 'z')));

    // The limit is inclusive: 100 bytes pass at 100. At 99 the read fails and hands back no bytes,
    // not the first 99.
    auto ok = engine::ReadFileBounded(file, 100);
    EXPECT_EQ(ok.status, engine::FileReadStatus::Ok);
    EXPECT_EQ(ok.bytes.size(), 100u);

    auto tooBig = engine::ReadFileBounded(file, 99);
    EXPECT_EQ(tooBig.status, engine::FileReadStatus::Failed);
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_NE(tooBig.error.find("larger"), std::string::npos);

    // A missing file has its own status, so a caller can tell "nothing there yet" from a path that
    // exists but cannot be read as a file, such as a directory.
    EXPECT_EQ(engine::ReadFileBounded(dir() / "absent", 10).status, engine::FileReadStatus::Missing);
    EXPECT_EQ(engine::ReadFileBounded(dir(), 10).status, engine::FileReadStatus::Failed);
}

TEST_F(PlatformAtomicFile, MoveAsideKeepsTheNewestThreeCopies)
{
    const auto file = dir() / "product.sav";
    const auto at = [](std::int64_t s) { return engine::FakeClock::UtcFromUnixSeconds(s); };
    const std::int64_t christmas = 1798156800; // 2026-12-25 00:00:00 UTC
    struct Move {
        std::int64_t utc;
        const char* name;
    };
    // The name carries the time passed in, not that of the real clock: 3661 seconds past midnight
    // is 01:01:01. A second move within the same second gets "-2" and so does not overwrite the
    // first.
    const Move moves[] = {
        {christmas, "product.sav.damaged-20261225T000000Z"},
        {christmas, "product.sav.damaged-20261225T000000Z-2"}, // same second
        {christmas + 3661, "product.sav.damaged-20261225T010101Z"},
        {christmas + 7200, "product.sav.damaged-20261225T020000Z"},
        {christmas - 86400, "product.sav.damaged-20261224T000000Z"}, // clock set back
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        // Each move takes the file away, so it is written anew every round; its number shows that
        // the right content went to the right name.
        ASSERT_TRUE(engine::WriteFileAtomically(file, "copy " + std::to_string(i)));
        std::string error;
        const auto moved = engine::MoveAside(file, at(moves[i].utc), &error);
        ASSERT_TRUE(moved) << error;
        EXPECT_EQ(*moved, dir() / moves[i].name);
        EXPECT_EQ(ReadAll(*moved), "copy " + std::to_string(i));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The newest two by time stay, and the one just moved even though its time is older.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) left.push_back(entry.path().filename().string());
    // Directory order is unspecified, hence the sort. Both midnight copies of the 25th are gone;
    // going by time alone would have thrown out the copy just moved and kept one of them.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"product.sav.damaged-20261224T000000Z",
                        "product.sav.damaged-20261225T010101Z", "product.sav.damaged-20261225T020000Z"}));

    std::string error;
    EXPECT_FALSE(engine::MoveAside(dir() / "absent", at(christmas), &error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
}

TEST_F(PlatformAtomicFile, RemovesOnlyStaleTemporaryFiles)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next call.
    const auto write = [this](const char* name, std::size_t size) {
        std::ofstream(dir() / name, std::ios::binary) << std::string(size, 't');
    };
    // Size plays no part: the 8 MiB file and the 10 byte one are the two that get removed.
    write("product.sav.tmp", 8u << 20);
    write("prefs.json.tmp", 10);
    write("product.sav", 10);
    write("notes.txt", 10);
    // From here on come entries that look like a match but must stay: a name that is nothing but
    // the suffix, a folder, a file one level down and a symbolic link.
    write(".tmp", 10);
    std::filesystem::create_directory(dir() / "folder.tmp");
    std::filesystem::create_directory(dir() / "sub");
    write("sub/deeper.tmp", 10);
    std::filesystem::create_symlink(dir() / "notes.txt", dir() / "link.tmp");

    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir()), 2);
    std::vector<std::string> left;
    // The listing goes into subfolders, unlike the clean-up, to show that sub/deeper.tmp is still
    // there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir()))
        left.push_back(entry.path().lexically_relative(dir()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".tmp", "folder.tmp", "link.tmp", "notes.txt", "product.sav", "sub",
                        "sub/deeper.tmp"}));
    // A directory that does not exist counts as nothing to remove.
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir() / "absent"), 0);
}
