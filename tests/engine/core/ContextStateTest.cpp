/*
 * Checks how per-context module state is created, found and torn down. State<T>() makes a module's
 * slot on first use in the newest living ContextState, and destructors that write to g_log reveal
 * the order in which slots end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContextReset.h"
#include "engine/core/ContextState.h"

namespace {

using engine::ContextState;

std::vector<std::string> g_log;
int g_registered = 0;
// Registered during static initialisation, before any test runs, so the callback is in place when
// a context ends.
const engine::ContextReset kRegisteredReset{[] { g_registered = 0; }};

struct Counter {
    int value = 0;
};

// Logs its end; while ending it still reaches itself, and reaches a module
// made earlier, as a module's teardown may.
struct Second {
    ~Second() { g_log.push_back("second ends, sees " + std::to_string(ContextState::State<Counter>().value)); }
};
struct Third {
    int value = 3;
    ~Third() { g_log.push_back("third ends, sees itself at " + std::to_string(ContextState::State<Third>().value)); }
};

TEST(CoreContextState, SlotsEndInReverseOrderAndRegisteredResetsRunLast)
{
    // The log is a global that outlives the contexts, so entries from an earlier run in this
    // process would break the comparison.
    g_log.clear();
    {
        const ContextState context;
        // First use fixes the order: Counter, Second, Third. Teardown runs backwards, so Counter
        // still holds 7 when Second's destructor reads it.
        ContextState::State<Counter>().value = 7;
        ContextState::State<Second>();
        ContextState::State<Third>();
        g_registered = 5;
        EXPECT_EQ(&ContextState::State<Counter>(), &ContextState::State<Counter>()) << "one slot per module";
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"third ends, sees itself at 3", "second ends, sees 7"}));
    EXPECT_EQ(g_registered, 0);
}

TEST(CoreContextState, TheNewestOwnerIsCurrentUntilItEnds)
{
    const ContextState outer;
    ContextState::State<Counter>().value = 1;
    {
        const ContextState inner;
        EXPECT_EQ(ContextState::State<Counter>().value, 0) << "a new owner starts clean";
        ContextState::State<Counter>().value = 2;
    }
    EXPECT_EQ(ContextState::State<Counter>().value, 1) << "the outer owner's state is untouched";
}

} // namespace
