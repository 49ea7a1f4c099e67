/*
 * Exercises atomic writes, bounded reads, moving files aside and the sweep of stale temporaries
 * against a real file system. Tests work in the directory that TempDataDir makes for them, read
 * results back through ReadAll and look for leftovers through Names. Where a write must fail
 * midway, might hang or is to be killed, a forked child does it, and the parent judges the exit
 * status and the files left behind. Those children end by _exit or a signal, so they never reach
 * the fixture's teardown, which would delete the directory while the parent still needs it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirFixture.h"
#include "support/BuildSkips.h"

namespace {

// Returns the raw bytes. A file that cannot be opened reads as an empty string, so a missing file
// shows up as a content mismatch and not as an error.
std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths come back relative to dir and include the contents of subdirectories. Directory iteration
// has no defined order, so the sort is what lets callers compare against a fixed list.
std::vector<std::string> Names(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(entry.path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A pid that no process has any more: a child that has been reaped.
pid_t DeadPid()
{
    // The wait matters: until it is reaped, an ended child stays a zombie and its pid still counts
    // as in use.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

using CoreAtomicFile = TempDataDir;

} // namespace

TEST_F(CoreAtomicFile, ReplacesWholeFileAndLeavesNoTemporary)
{
    // Neither "sub" nor "deeper" exists yet, so the first write also has to create the parent
    // directories.
    const auto file = dir() / "sub" / "deeper" / "data.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("first version"), &error)) << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("second"), &error)) << error;
    EXPECT_EQ(ReadAll(file), "second");
    // Counts the directory's entries: data.bin alone gives 1, and a leftover temporary would make
    // it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(CoreAtomicFile, FailedWriteKeepsThePreviousFile)
{
    SKIP_WITHOUT_DEATH_TESTS();
    const auto file = dir() / "save.bin";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string_view("previous")));

    // The child may write at most 1 KiB, so the 1 MiB replacement fails midway.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the file size limit raises SIGXFSZ, which kills the process by default.
        // Ignored, it lets the write call return an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // 1 << 20 is 1,048,576 bytes against a limit of 1,024. The child exits with 0 only if the
        // write failed and the message contains "cannot write"; a write that succeeds or gives
        // another message exits with 1.
        const bool ok = engine::WriteFileAtomically(file, std::string(1 << 20, 'n'), &error);
        ::_exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // False if a signal ended the child, in which case there would be no exit code to read below.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed and said why";
    EXPECT_EQ(ReadAll(file), "previous");
    EXPECT_EQ(Names(dir()), std::vector<std::string>{"save.bin"}) << "the temporary file stayed";
}

// Two writers of one file (two threads here, two processes in the field)
// used to share one temporary name and fail each other's rename.
TEST_F(CoreAtomicFile, WritersOfOneFileNeverFailEachOther)
{
    SKIP_WITHOUT_THREADS();
    const auto file = dir() / "product.sav";
    // Counted from both threads, hence atomic. The string beside it needs the mutex, and both are
    // read only after the joins.
    std::atomic<int> failures{0};
    std::string lastError;
    std::mutex errorMutex;
    const auto writer = [&](char fill) {
        for (int i = 0; i < 300; ++i) {
            std::string error;
            // Each success goes straight to the next round, so up to 600 replacements of the same
            // file compete.
            if (engine::WriteFileAtomically(file, std::string(4096, fill), &error)) continue;
            ++failures;
            std::lock_guard lock(errorMutex);
            lastError = error;
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << lastError;
    const std::string now = ReadAll(file);
    // Both writers use the same length, so the size alone would not reveal a mix. The content has
    // to be 4096 copies of a single letter.
    EXPECT_TRUE(now == std::string(4096, 'a') || now == std::string(4096, 'b'));
    EXPECT_EQ(Names(dir()), std::vector<std::string>{"product.sav"});
}

// Whatever sits at the old fixed temporary name is never opened: a FIFO
// would block the write for good, a link would send it elsewhere, a
// directory would fail it. Each write runs in a child that an alarm ends.
TEST_F(CoreAtomicFile, WhatSitsAtATemporaryNameIsNeverWrittenThrough)
{
    SKIP_WITHOUT_DEATH_TESTS();
    const auto outside = dir() / "outside.txt";
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ, used in the fifo case, leaves its function with a plain
        // return.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside, p); }},
        {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir() / "data" / "save.bin";
        // Clears the planted entry and the save of the previous case, so that each case starts
        // from an empty directory.
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        // Rewritten for each case. The unnamed stream closes at the end of this statement, so the
        // text is on disk before the child starts.
        std::ofstream(outside) << "not the game's";
        const auto planted = file.parent_path() / "save.bin.tmp";
        c.make(planted);
        // symlink_status reports on the link itself, where status would follow it. Remembering the
        // type lets the last check prove that the planted entry was neither replaced nor removed.
        const auto kind = std::filesystem::symlink_status(planted).type();

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(5);
            ::_exit(engine::WriteFileAtomically(file, std::string_view("progress")) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // SIGALRM's default action ends a child still blocked after 5 seconds. That is an end by
        // signal, so WIFEXITED is false.
        ASSERT_TRUE(WIFEXITED(status)) << "the write hung";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(ReadAll(file), "progress");
        EXPECT_EQ(ReadAll(outside), "not the game's");
        EXPECT_EQ(std::filesystem::symlink_status(planted).type(), kind);
    }
}

TEST_F(CoreAtomicFile, KilledWriterLeavesOldOrNewWhole)
{
    SKIP_WITHOUT_DEATH_TESTS();
    const auto file = dir() / "save.bin";
    const std::string a(2 << 20, 'a');
    const std::string b(2 << 20, 'b');
    // Puts a whole version in place first, so a child killed before its first replacement still
    // leaves a valid file.
    ASSERT_TRUE(engine::WriteFileAtomically(file, a));

    for (int round = 0; round < 12; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Starts with b, as i is 0, then alternates, so a finished write changes the content.
            // The loop has no exit: the parent's SIGKILL is what ends the child.
            for (int i = 0;; ++i) engine::WriteFileAtomically(file, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The delay before the kill grows from 2 ms in round 0 to 18.5 ms in round 11, which
        // spreads the kills over different moments of a write. An absent file would read as empty
        // and fail the check too.
        const std::string now = ReadAll(file);
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": torn file of " << now.size() << " bytes";
    }
}

TEST_F(CoreAtomicFile, BoundedRead)
{
    const auto file = dir() / "f.bin";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string(100, 'z')));

    // The limit is inclusive: 100 bytes fit a limit of 100. With 99 the read fails outright and
    // returns no bytes, not a truncated prefix.
    auto ok = engine::ReadFileBounded(file, 100);
    EXPECT_EQ(ok.status, engine::FileReadStatus::Ok);
    EXPECT_EQ(ok.bytes.size(), 100u);

    auto tooBig = engine::ReadFileBounded(file, 99);
    EXPECT_EQ(tooBig.status, engine::FileReadStatus::Failed);
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_NE(tooBig.error.find("larger"), std::string::npos);

    // An absent file has its own status, so callers can tell "nothing saved yet" from a read that
    // went wrong. A directory exists but cannot be read as a file, so it counts as Failed.
    EXPECT_EQ(engine::ReadFileBounded(dir() / "absent", 10).status, engine::FileReadStatus::Missing);
    EXPECT_EQ(engine::ReadFileBounded(dir(), 10).status, engine::FileReadStatus::Failed);
}

TEST_F(CoreAtomicFile, MoveAsideKeepsTheNewestThreeCopies)
{
    const auto file = dir() / "product.sav";
    const auto at = [](std::int64_t s) { return engine::FakeClock::UtcFromUnixSeconds(s); };
    const std::int64_t christmas = 1798156800; // 2026-12-25 00:00:00 UTC
    struct Move {
        std::int64_t utc;
        const char* name;
    };
    // The order of the moves matters. A second move within one second gets the suffix "-2", and
    // 3661 seconds after midnight gives 010101. The last entry is a day older than the rest, so
    // pruning by time alone would delete the copy just made.
    const Move moves[] = {
        {christmas, "product.sav.damaged-20261225T000000Z"},
        {christmas, "product.sav.damaged-20261225T000000Z-2"}, // same second
        {christmas + 3661, "product.sav.damaged-20261225T010101Z"},
        {christmas + 7200, "product.sav.damaged-20261225T020000Z"},
        {christmas - 86400, "product.sav.damaged-20261224T000000Z"}, // clock set back
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        // MoveAside takes the file away, so each round writes a new one. The number in its text
        // shows which round a copy came from.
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
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"product.sav.damaged-20261224T000000Z",
                        "product.sav.damaged-20261225T010101Z", "product.sav.damaged-20261225T020000Z"}));

    std::string error;
    EXPECT_FALSE(engine::MoveAside(dir() / "absent", at(christmas), &error));
    EXPECT_NE(error.find("cannot move"), std::string::npos) << error;
}

TEST_F(CoreAtomicFile, RemovesOnlyStaleTemporaryFiles)
{
    SKIP_WITHOUT_POSIX_FILES();
    // Writes directly, so the file has exactly the given name and no temporary of its own is
    // involved.
    const auto write = [this](const std::string& name, std::size_t size) {
        std::ofstream(dir() / name, std::ios::binary) << std::string(size, 't');
    };
    const std::string dead = std::to_string(DeadPid());
    const std::string self = std::to_string(::getpid());
    // The parent process serves as a pid that is sure to be alive and is not this process.
    const std::string parent = std::to_string(::getppid());
    write("product.sav.tmp", 8u << 20);                // an older build's name
    write("prefs.json.tmp", 10);
    write("product.bak." + dead + "-3.tmp", 10);       // a writer that is gone
    write("product.sav." + parent + "-1.tmp", 10);     // another live process mid-write
    write("product.sav." + self + "-7.tmp", 10);       // this process's own writer
    write("product.sav", 10);
    write("notes.txt", 10);
    // Nothing stands before the suffix, and the sweep is expected to leave this one alone.
    write(".tmp", 10);
    std::filesystem::create_directory(dir() / "folder.tmp");
    std::filesystem::create_directory(dir() / "sub");
    write("sub/deeper.tmp", 10);
    std::filesystem::create_symlink(dir() / "notes.txt", dir() / "link.tmp");
    ASSERT_EQ(::mkfifo((dir() / "fifo.tmp").c_str(), 0644), 0);

    const std::int64_t christmas = 1798156800; // 2026-12-25 00:00:00 UTC
    engine::LogCapture log;
    // The 3 counts deletions: product.sav.tmp, prefs.json.tmp and the one with the dead pid. The
    // fifo, folder and link are moved aside instead, and they account for the 3 warnings checked
    // below.
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir(), engine::FakeClock::UtcFromUnixSeconds(christmas)), 3);
    const std::string aside = ".damaged-20261225T000000Z";
    // Files with a live pid stay under their names, and so does sub/deeper.tmp, because the sweep
    // does not descend into subdirectories.
    std::vector<std::string> kept = {".tmp", "fifo.tmp" + aside, "folder.tmp" + aside, "link.tmp" + aside, "notes.txt",
        "product.sav", "product.sav." + parent + "-1.tmp", "product.sav." + self + "-7.tmp", "sub", "sub/deeper.tmp"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir()), kept);
    // Still a link after the move, so the entry itself was renamed and its target notes.txt was
    // not touched.
    EXPECT_EQ(std::filesystem::symlink_status(dir() / ("link.tmp" + aside)).type(), std::filesystem::file_type::symlink);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fifo.tmp is not a regular file; moved to"));
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir() / "absent", engine::FakeClock::UtcFromUnixSeconds(christmas)), 0);
}
