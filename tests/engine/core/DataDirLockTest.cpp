/*
 * Checks that a data directory has one lock holder at a time, across processes and within one, and
 * that the lock is free again once its holder is killed or destroyed. A forked child plays the
 * other process and reports through a pipe.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/DataDirFixture.h"
#include "engine/core/DataDirLock.h"
#include "support/BuildSkips.h"

namespace {

using CoreDataDirLock = TempDataDir;
using Outcome = engine::DataDirLock::Outcome;

} // namespace

TEST_F(CoreDataDirLock, OneHolderAtATimeUntilItEndsHoweverItEnds)
{
    SKIP_WITHOUT_DEATH_TESTS();
    // A second process holds the directory, then is killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::optional<engine::DataDirLock> lock;
        std::string error;
        const char held = engine::DataDirLock::Acquire(dir(), lock, error) == Outcome::Held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has tried to acquire, so the attempt below cannot run before the lock
    // is held.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 'y');

    std::optional<engine::DataDirLock> lock;
    std::string error;
    EXPECT_EQ(engine::DataDirLock::Acquire(dir(), lock, error), Outcome::InUse);
    EXPECT_FALSE(lock);
    EXPECT_NE(error.find("pid " + std::to_string(holder)), std::string::npos) << error;

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // SIGKILL leaves the child no chance to clean up, and the wait makes sure it is gone before
    // this attempt.
    ASSERT_EQ(engine::DataDirLock::Acquire(dir(), lock, error), Outcome::Held) << error;

    // Within one process too: each acquisition is its own holder.
    std::optional<engine::DataDirLock> again;
    EXPECT_EQ(engine::DataDirLock::Acquire(dir(), again, error), Outcome::InUse);
    EXPECT_NE(error.find("pid " + std::to_string(::getpid())), std::string::npos) << error;
    lock.reset();
    EXPECT_EQ(engine::DataDirLock::Acquire(dir(), again, error), Outcome::Held) << error;
}

TEST_F(CoreDataDirLock, ALockFileThatIsNoFileIsNotFollowed)
{
    const auto target = dir() / "elsewhere";
    // The link dangles: opening it with creation allowed would make "elsewhere" appear, which the
    // exists check below would catch.
    std::filesystem::create_symlink(target, dir() / engine::DataDirLock::kFileName);
    std::optional<engine::DataDirLock> lock;
    std::string error;
    EXPECT_EQ(engine::DataDirLock::Acquire(dir(), lock, error), Outcome::Unsupported);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_NE(error.find(".lock"), std::string::npos) << error;
}
