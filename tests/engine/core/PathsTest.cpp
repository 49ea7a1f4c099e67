/*
 * Checks how the data directory is found and whether a directory can take files. A directory set
 * by hand comes first, then an absolute XDG path, then the home directory. The tests change the
 * real process environment through a guard that puts it back, and the test that limits file size
 * does so in a child process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "support/BuildSkips.h"

namespace {

// Sets an environment variable for the scope of a test and restores it.
class EnvVar {
public:
    // A null value unsets the variable. The old value is copied because setenv may change the text
    // that getenv pointed to. Only the pointer to the name is kept, so the name must outlive the
    // object, as the literals here do.
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set at all, which differs from set to an empty string; the
    // destructor then unsets it again.
    std::optional<std::string> m_old;
};

} // namespace

TEST(CorePaths, CommandLineThenXdgThenHome)
{
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(engine::Paths::DataDir(), "/xdg/data/shardfall");
        engine::Paths::SetDataDir("/tmp/chosen");
        EXPECT_EQ(engine::Paths::DataDir(), "/tmp/chosen");
        // Once reset, the environment counts again, and the XDG guard is still in scope.
        engine::Paths::ResetDataDir();
        EXPECT_EQ(engine::Paths::DataDir(), "/xdg/data/shardfall");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::Paths::DataDir(), "/home/player/.local/share/shardfall");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/dir"); // ignored, as XDG asks
        EXPECT_EQ(engine::Paths::DataDir(), "/home/player/.local/share/shardfall");
    }
}

TEST(CorePaths, NoAbsoluteHomeNamesNoDirectory)
{
    struct Case {
        const char* home;
        const char* xdg;
        const char* expected; // nullptr: none, with a reason
    };
    // Only absolute paths count. An absolute XDG path is enough without a home; an empty or
    // relative one falls through to the home, which must be absolute too.
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"", nullptr, nullptr},
        {"relative/home", nullptr, nullptr},
        {".", "relative/xdg", nullptr},
        {nullptr, "/xdg", "/xdg/shardfall"},
        {"relative/home", "/xdg", "/xdg/shardfall"},
        {"/home/p", "", "/home/p/.local/share/shardfall"},
    };
    for (const Case& c : cases) {
        EnvVar home("HOME", c.home);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        std::string why;
        const auto dir = engine::Paths::EnvironmentDataDir(&why);
        // The null checks matter, as building a string from a null pointer is undefined.
        const std::string label = std::string(c.home ? c.home : "(unset)") + " " + (c.xdg ? c.xdg : "(unset)");
        if (c.expected) {
            EXPECT_EQ(dir, std::filesystem::path(c.expected)) << label;
        } else {
            EXPECT_FALSE(dir) << label;
            EXPECT_NE(why.find("HOME"), std::string::npos) << label << ": " << why;
        }
    }
}

TEST(CorePaths, ADataDirectoryThatCannotTakeAFileIsNamedWithTheReason)
{
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto base = std::filesystem::temp_directory_path() / ("shardfall-unwritable-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    std::ofstream(base / "a-file") << "x";
    // None of these can take a new file even for root, so the result does not depend on who runs
    // the test.
    const std::filesystem::path bad[] = {"/dev/null", "/proc/self", "/proc/self/fresh", base / "a-file",
        base / "a-file" / "below"};
    for (const auto& dir : bad) {
        std::string error;
        EXPECT_FALSE(engine::Paths::CheckWritable(dir, error)) << dir;
        EXPECT_FALSE(error.empty()) << dir;
    }
    std::string error;
    EXPECT_TRUE(engine::Paths::CheckWritable(base / "new" / "dir", error)) << error;
    // The check makes missing parents and must leave no trial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(base / "new" / "dir"));
    std::filesystem::remove_all(base);
}

namespace {
// A full disk, as the process sees it: no file may grow past 0 bytes.
[[noreturn, maybe_unused]] void CheckUnderAZeroFileSizeLimit(const std::filesystem::path& dir)
{
    // By default this signal ends the process. Ignored, the write fails with an error that
    // CheckWritable can see.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // The exit code is 0 when the directory is refused, which the parent test expects.
    std::exit(engine::Paths::CheckWritable(dir, error) ? 1 : 0);
}
} // namespace

TEST(CorePaths, ADataDirectoryWhereNothingFitsIsRefused)
{
    const auto dir = std::filesystem::temp_directory_path() / ("shardfall-full-" + std::to_string(::getpid()));
    SKIP_WITHOUT_DEATH_TESTS();
#if SHARDFALL_HAS_DEATH_TESTS
    // The statement runs in a child process, so the limit and the ignored signal end with it.
    EXPECT_EXIT(CheckUnderAZeroFileSizeLimit(dir), ::testing::ExitedWithCode(0), "");
#endif
    std::filesystem::remove_all(dir);
}
