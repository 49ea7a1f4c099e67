// The HUD's words for a goal within reach: the closest to done of the next
// achievement steps and the day's missions, once three quarters there.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/GoalWords.h"

namespace {

using Nimbo::DailyMission;
using Nimbo::GoalsProgress;
using Nimbo::Goals::GoalBook;
using Nimbo::Goals::Stat;

// Each case fills a fresh book and mission list, and the words returned must match exactly. A
// result of length 0 stands for no goal near enough.
TEST(ScreensGoalWords, NamesTheGoalClosestToDone)
{
    struct Case {
        const char* what;
        // Runs before NearGoal; the order of calls inside it matters where a mission starts from a
        // count already reached.
        std::function<void(GoalBook&, std::vector<DailyMission>&)> setUp;
        const char* words; // empty: the planet's words stay
    };
    const Case cases[] = {
        {"nothing near", [](GoalBook&, std::vector<DailyMission>&) {}, ""},
        {"an achievement step 9 of 10 done",
         [](GoalBook& b, std::vector<DailyMission>&) {
             b.Add(Stat::Merges, 1);
             b.Add(Stat::Merges, 8);
         },
         "1 MERGE TO AN ACHIEVEMENT"},
        {"a mission closer than any step",
         [](GoalBook& b, std::vector<DailyMission>& m) {
             // The first 100 bursts come before the mission, which starts at 100 and asks for 20
             // more. With 119 counted it is 19 of 20 done, leaving one.
             b.Add(Stat::Bursts, 100);
             m.push_back({"burst", 100, 20});
             b.Add(Stat::Bursts, 19);
         },
         "1 PLANET TO A MISSION"},
        {"a mission claimed is no goal",
         [](GoalBook& b, std::vector<DailyMission>& m) {
             // At 16 of 17 this would be near enough, so only the claimed flag keeps it out.
             m.push_back({"merge", 0, 17, true});
             b.Add(Stat::Merges, 16);
         },
         ""},
        {"money left is not counted in play",
         [](GoalBook& b, std::vector<DailyMission>&) { b.Add(Stat::MoneyEarned, 990); },
         ""},
        {"a turret level",
         [](GoalBook& b, std::vector<DailyMission>& m) {
             b.Raise(Stat::TurretLevel, 8);
             // For a turret level the last number is the level to reach, not an amount to add to
             // the start.
             m.push_back({"turretLevel", 8, 9});
         },
         "LEVEL 9 TURRET FOR A MISSION"},
    };
    for (const Case& c : cases) {
        GoalsProgress p;
        GoalBook book(p);
        std::vector<DailyMission> missions;
        c.setUp(book, missions);
        std::array<char, 64> out{};
        const std::size_t n = Nimbo::GoalWords::NearGoal(book, missions, out);
        // Builds the string from the returned length, so the check does not rely on a terminator.
        EXPECT_EQ(std::string(out.data(), n), c.words) << c.what;
    }
}

// The full text is 25 characters long and only 8 are offered; 7 are reported as written.
TEST(ScreensGoalWords, ASmallBufferIsCutNotOverrun)
{
    GoalsProgress p;
    GoalBook book(p);
    book.Add(Stat::Merges, 9);
    std::array<char, 12> out{};
    out.fill('#');
    const std::size_t n = Nimbo::GoalWords::NearGoal(book, {}, std::span<char>(out.data(), 8));
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::string(out.data(), n), "1 MERGE");
    // The first element past the span still holds its fill mark, so nothing was written beyond the
    // space given.
    EXPECT_EQ(out[8], '#');
}

} // namespace
