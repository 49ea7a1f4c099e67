/*
 * Checks the order in which the data directory is chosen: an explicit SetDataDir, then an absolute
 * XDG_DATA_HOME, then .local/share under HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Paths.h"

namespace {

// Sets an environment variable for the scope of a test and restores it.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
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
    // Not copied, so the name must outlive the object; the string literals used here do.
    const char* m_name;
    // Empty means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace

TEST(PathsTest_platform, CommandLineThenXdgThenHome)
{
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(engine::Paths::DataDir(), "/xdg/data/shardfall");
        engine::Paths::SetDataDir("/tmp/chosen");
        EXPECT_EQ(engine::Paths::DataDir(), "/tmp/chosen");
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
