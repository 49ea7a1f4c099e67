// The rules of achievements and daily missions over their save record:
// claims pay once, the day's set and its reroll across day changes and a
// clock set back, missions scaled to the player's progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/gameplay/GoalBook.h"

namespace {

using Nimbo::DailyMission;
using Nimbo::GoalsProgress;
using Nimbo::Goals::GoalBook;
using Nimbo::Goals::ProgressContext;
using Nimbo::Goals::Stat;

// The day the tests count from; they use it, the day before and days up to 39 later.
constexpr std::uint32_t kDay = 20'454;

// A set drops repeats and order, so a size of 3 proves three different kinds, and two sets compare
// equal however their missions are arranged.
std::set<std::string> Kinds(const std::vector<DailyMission>& missions)
{
    std::set<std::string> kinds;
    for (const DailyMission& m : missions) kinds.insert(m.kind);
    return kinds;
}
std::set<std::string> Kinds(const GoalsProgress& p) { return Kinds(p.missions); }

TEST(GameplayGoalBook, CatalogueHasEveryTierAndUniqueIdsWithRisingSteps)
{
    const auto& all = Nimbo::Goals::Achievements();
    EXPECT_GE(all.size(), 60u);
    std::set<std::string> ids;
    for (const auto& a : all) {
        // `insert` reports false in `second` when the id is already there.
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        // Addresses are compared, so the lookup has to return the catalogue's own entry and not a
        // copy.
        EXPECT_EQ(Nimbo::Goals::FindAchievement(a.id), &a);
    }
    // A tier is a run of `count` entries starting at `first`. With first 5 and count 3, entry 5 is
    // compared with 6 and 6 with 7; a tier of one entry has nothing to compare.
    for (const auto& tier : Nimbo::Goals::Tiers())
        for (int i = tier.first + 1; i < tier.first + tier.count; ++i)
            EXPECT_LT(all[static_cast<std::size_t>(i - 1)].target, all[static_cast<std::size_t>(i)].target) << tier.name;
    EXPECT_GE(Nimbo::Goals::MissionKinds().size(), 12u);
    EXPECT_EQ(Nimbo::Goals::FindAchievement("bursts-999"), nullptr);
}

TEST(GameplayGoalBook, AchievementIsClaimedOnceAndOnlyWhenDone)
{
    GoalsProgress p;
    // The book works on the caller's record, which is why the tests can set up and read `p`
    // directly around its calls.
    GoalBook book(p);
    const auto* firstMerge = Nimbo::Goals::FindAchievement("merges-1");
    ASSERT_NE(firstMerge, nullptr);
    EXPECT_FALSE(book.Claim(*firstMerge)) << "not done yet";
    EXPECT_TRUE(book.Add(Stat::Merges, 1));
    // One merge completes this achievement and no other, so exactly one is waiting.
    EXPECT_EQ(book.Claimable(), 1);
    EXPECT_TRUE(book.Claim(*firstMerge));
    EXPECT_FALSE(book.Claim(*firstMerge)) << "a second claim pays nothing";
    EXPECT_EQ(p.achievementsClaimed, std::vector<std::string>{"merges-1"});
    EXPECT_EQ(book.Claimable(), 0);
}

// A hand-edited save: repeats go, the list stops at its bound, a newer
// build's ids stay.
TEST(GameplayGoalBook, ClaimsFromASaveAreCutToUniqueAndBounded)
{
    // 5003 ids go in and 5002 of them differ. The first three checked below show that the repeat
    // is gone, that the order is kept and that the cut falls on the end of the list.
    GoalsProgress p;
    p.achievementsClaimed = {"merges-1", "fromANewerBuild-3", "merges-1"};
    for (int i = 0; i < 5000; ++i) p.achievementsClaimed.push_back("x" + std::to_string(i));
    GoalBook book(p);
    EXPECT_TRUE(book.Normalize());
    ASSERT_EQ(p.achievementsClaimed.size(), GoalBook::kMaxClaims);
    EXPECT_EQ(p.achievementsClaimed[0], "merges-1");
    EXPECT_EQ(p.achievementsClaimed[1], "fromANewerBuild-3");
    EXPECT_EQ(p.achievementsClaimed[2], "x0");
    EXPECT_FALSE(book.Normalize()) << "a record in bounds is left as it is";
}

TEST(GameplayGoalBook, CountersSaturateAndLevelsOnlyRise)
{
    GoalsProgress p;
    GoalBook book(p);
    EXPECT_TRUE(book.Add(Stat::MoneyEarned, ~0ull - 1));
    // A plain sum would wrap round to 3. The counter moves up by the one step left and stops at
    // the top, and since it did move, the call still returns true.
    EXPECT_TRUE(book.Add(Stat::MoneyEarned, 5));
    EXPECT_EQ(book.Count(Stat::MoneyEarned), ~0ull);
    EXPECT_FALSE(book.Add(Stat::MoneyEarned, 5)) << "nothing changes at the top";
    // `Add` and `Raise` return whether the record changed, so adding zero is false.
    EXPECT_FALSE(book.Add(Stat::Merges, 0));
    EXPECT_TRUE(book.Raise(Stat::TurretLevel, 7));
    EXPECT_FALSE(book.Raise(Stat::TurretLevel, 4)) << "a rebirth's smaller grid takes nothing back";
    EXPECT_EQ(book.Count(Stat::TurretLevel), 7u);
}

// Each row: the day the game sees, and what the record should say after it,
// starting from a set drawn on kDay with the reroll used.
TEST(GameplayGoalBook, DayChangesAndAClockSetBack)
{
    struct Case {
        const char* what;
        std::uint32_t day;
        bool newSet;
        std::uint64_t daysPlayed;
        std::uint32_t missionDay;
    };
    // Days played counts days with play, not days gone by: three days later gives 2, not 4. With
    // the clock set back, the record keeps the later mission day.
    const Case cases[] = {
        {"the same day again", kDay, false, 1, kDay},
        {"the next day", kDay + 1, true, 2, kDay + 1},
        {"three days later", kDay + 3, true, 2, kDay + 3},
        {"the clock set back a day", kDay - 1, false, 1, kDay},
    };
    for (const Case& c : cases) {
        GoalsProgress p;
        GoalBook book(p);
        ASSERT_TRUE(book.StartDay(kDay, {}));
        // The reroll is spent first, so that `rerollUsed` can tell a kept set from a new one.
        ASSERT_TRUE(book.Reroll({}));
        // Copied after the reroll, because the reroll may itself change the missions.
        const std::vector<DailyMission> before = p.missions;
        book.StartDay(c.day, {});
        EXPECT_EQ(p.missions.size(), 3u) << c.what;
        EXPECT_EQ(book.Count(Stat::DaysPlayed), c.daysPlayed) << c.what;
        EXPECT_EQ(p.missionDay, c.missionDay) << c.what;
        EXPECT_EQ(p.rerollUsed, !c.newSet) << c.what << ": a new set brings a new reroll";
        const bool same = std::equal(before.begin(), before.end(), p.missions.begin(), p.missions.end(),
                                     [](const DailyMission& a, const DailyMission& b) { return a.kind == b.kind && a.target == b.target; });
        // A new draw may happen to repeat the old kinds and targets, so only a kept set is
        // compared.
        if (!c.newSet) {
            EXPECT_TRUE(same) << c.what;
        }
    }
}

// Back and forth over midnight: each day counts and draws once, however
// often the clock goes back to the day before and forward again.
TEST(GameplayGoalBook, ClockSetBackThenForwardCountsTheDayOnce)
{
    GoalsProgress p;
    GoalBook book(p);
    book.StartDay(kDay, {});
    book.StartDay(kDay + 1, {});
    // Adding the mission's whole target to its own stat completes it, whichever kind the day has
    // drawn.
    book.Add(Nimbo::Goals::FindMissionKind(p.missions[0].kind)->stat, p.missions[0].target);
    ASSERT_TRUE(book.ClaimMission(0));
    const std::vector<DailyMission> setOfTheDay = p.missions;
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(book.StartDay(kDay, {})) << "setting the clock back changes nothing";
        EXPECT_FALSE(book.StartDay(kDay + 1, {})) << "nor does coming back to the day";
    }
    // kDay and kDay + 1 count once each; the three rounds back and forth add nothing.
    EXPECT_EQ(book.Count(Stat::DaysPlayed), 2u);
    EXPECT_EQ(Kinds(p), Kinds(setOfTheDay));
    EXPECT_TRUE(p.missions[0].claimed) << "the claim stands";
    EXPECT_TRUE(book.StartDay(kDay + 2, {}));
    EXPECT_EQ(book.Count(Stat::DaysPlayed), 3u);
}

TEST(GameplayGoalBook, MissionsCountFromTheirDrawAndPayOnce)
{
    GoalsProgress p;
    GoalBook book(p);
    book.Add(Stat::Merges, 500);
    book.Raise(Stat::TurretLevel, 6);
    // Each entry holds the kind, the counter's value at the draw, and the target. The merge
    // mission starts at 500, so 519 merges make 19 of 20, and 549 make 49, which is reported as
    // 20.
    p.missions = {{"merge", 500, 20}, {"turretLevel", 6, 7}, {"burst", 0, 3}};
    // Both days are set to kDay so that `StartDay` takes the hand-made set for today's and does
    // not draw over it.
    p.missionDay = kDay;
    p.lastPlayedDay = kDay;
    EXPECT_FALSE(book.StartDay(kDay, {})) << "a whole stored set is kept";
    EXPECT_EQ(book.Progress(p.missions[0]), 0u) << "merges before the draw do not count";
    book.Add(Stat::Merges, 19);
    EXPECT_FALSE(book.IsDone(p.missions[0]));
    EXPECT_FALSE(book.ClaimMission(0));
    book.Add(Stat::Merges, 30);
    EXPECT_EQ(book.Progress(p.missions[0]), 20u) << "at most the target";
    EXPECT_TRUE(book.ClaimMission(0));
    EXPECT_FALSE(book.ClaimMission(0));
    // Levels do not subtract the value at the draw: 6 of 7 is reported although the mission
    // started at 6.
    EXPECT_EQ(book.Progress(p.missions[1]), 6u) << "a level counts from zero";
    book.Raise(Stat::TurretLevel, 7);
    EXPECT_TRUE(book.IsDone(p.missions[1]));
    EXPECT_FALSE(book.ClaimMission(7)) << "no such slot";
}

TEST(GameplayGoalBook, StoredSetThatDoesNotFitIsDrawnAgain)
{
    // In turn: no missions, too few, a kind the catalogue does not know, and a target of zero,
    // which would be done from the start.
    const std::vector<std::vector<DailyMission>> stored = {
        {},
        {{"merge", 0, 20}},
        {{"merge", 0, 20}, {"somethingNewer", 0, 5}, {"burst", 0, 3}},
        {{"merge", 0, 0}, {"burst", 0, 3}, {"boss", 0, 1}},
    };
    for (const auto& missions : stored) {
        GoalsProgress p;
        p.missions = missions;
        // The stored day is today, so a new draw can only come from the set itself being unfit.
        p.missionDay = kDay;
        p.lastPlayedDay = kDay;
        GoalBook book(p);
        EXPECT_TRUE(book.StartDay(kDay, {}));
        ASSERT_EQ(p.missions.size(), 3u);
        for (const DailyMission& m : p.missions) {
            EXPECT_NE(Nimbo::Goals::FindMissionKind(m.kind), nullptr) << m.kind;
            EXPECT_GT(m.target, 0u);
        }
    }
}

TEST(GameplayGoalBook, SetsHoldDistinctOfferedKindsScaledToProgress)
{
    ProgressContext early;
    ProgressContext late;
    // The late player has powers unlocked and a shop item left, so kinds kept from the early
    // player may be offered, while the turret level leaves nothing to reach.
    late.planetIndex = 800;
    late.bestTurretLevel = 20;
    late.powerUnlocked[1] = late.powerUnlocked[2] = late.powerUnlocked[3] = true;
    late.shopItemLeft = true;
    late.incomePerMinute = 5'000'000;
    // Forty days in a row are drawn, since a single set could leave out the unwanted kinds by
    // chance. Each day uses fresh records, so nothing carries over from the day before.
    for (std::uint32_t day = kDay; day < kDay + 40; ++day) {
        GoalsProgress p;
        GoalBook book(p);
        book.StartDay(day, early);
        EXPECT_EQ(Kinds(p).size(), 3u) << "three different kinds";
        for (const DailyMission& m : p.missions) {
            EXPECT_NE(m.kind, "nuke") << "a power not unlocked yet is not asked for";
            EXPECT_NE(m.kind, "shop") << "nothing left in the shop";
        }
        GoalsProgress q;
        GoalBook(q).StartDay(day, late);
        for (const DailyMission& m : q.missions) EXPECT_NE(m.kind, "turretLevel") << "the top level is reached";
    }
    using Nimbo::Goals::FindMissionKind;
    using Nimbo::Goals::MissionTarget;
    for (const char* kind : {"merge", "burst", "buyTurrets", "earn"})
        EXPECT_GT(MissionTarget(*FindMissionKind(kind), late), MissionTarget(*FindMissionKind(kind), early)) << kind;
    // 5,000,000 a minute x 10 = 50,000,000.
    EXPECT_EQ(MissionTarget(*FindMissionKind("earn"), late), 50'000'000u) << "ten minutes of income";
}

TEST(GameplayGoalBook, RerollOncePerDayKeepsMissionsDone)
{
    GoalsProgress p;
    GoalBook book(p);
    p.missions = {{"merge", 0, 20}, {"burst", 0, 3}, {"boss", 0, 1}};
    p.missionDay = kDay;
    p.lastPlayedDay = kDay;
    // Twenty merges complete the first mission only; the burst and boss missions stay open and are
    // the ones to be replaced.
    book.Add(Stat::Merges, 20);
    ASSERT_TRUE(book.CanReroll());
    ASSERT_TRUE(book.Reroll({}));
    EXPECT_EQ(p.missions[0].kind, "merge") << "a mission done stays to be claimed";
    // A replaced slot may not get its old kind back, nor the kind of the other replaced slot. The
    // size check after the loop also rules out a second merge mission.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NE(p.missions[i].kind, "burst");
        EXPECT_NE(p.missions[i].kind, "boss");
    }
    EXPECT_EQ(Kinds(p).size(), 3u);
    EXPECT_FALSE(book.Reroll({})) << "one a day";
    // The next day's set brings the reroll back.
    book.StartDay(kDay + 1, {});
    EXPECT_TRUE(book.CanReroll());
}

} // namespace
