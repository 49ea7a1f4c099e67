/*
 * Drives the two failure macros through one function that returns a value and one that returns
 * nothing. A counter in the message builder shows whether the message expression was evaluated,
 * and a log capture counts the errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"

namespace {

int g_built = 0;
std::string Message()
{
    ++g_built;
    return "half of nothing";
}

int Half(int v)
{
    ENGINE_FAIL_IF_V(v < 0, -1, Message());
    return v / 2;
}

void Store(int v, int& out)
{
    ENGINE_FAIL_IF(v < 0, Message());
    out = v;
}

TEST(CoreErrorMacros, FailureLogsOnceAndReturnsTheFallback)
{
    engine::LogCapture capture;
    g_built = 0;
    EXPECT_EQ(Half(8), 4);
    int stored = 7;
    Store(3, stored);
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(g_built, 0) << "no message is built when nothing fails";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);

    EXPECT_EQ(Half(-2), -1);
    Store(-1, stored);
    EXPECT_EQ(stored, 3) << "the failing call returns before its work";
    // One error comes from Half(-2) and one from Store(-1).
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "half of nothing"));
}

} // namespace
