// The first-session figures of --report [cli][report].

#include <nlohmann/json.hpp>

#include "game/cli/FirstSessionReport.h"
#include "game/app/GameManager.h"
#include "game/gameplay/GameplayFixture.h"
#include "game/gameplay/SpecialProjectileManager.h"

using namespace Nimbo;

namespace {

class CliFirstSessionReport : public testsupport::GameplayFixture {};

TEST_F(CliFirstSessionReport, TimesCountFromStartAndTheLongestWaitIncludesTheEnd)
{
    Boot();
    Nimbo::FirstSessionReport report;
    const auto hook = harness->engine().AddHook(engine::Phase::EndOfFrame, [&] { report.Observe(); });
    area()->TrySpawnNewObjectWithForcedLevel(-1); // before START: not the session's
    StepSeconds(5.0);
    const double start = engine::Time::unscaledTimeAsDouble();
    gm->StartGame();
    StepSeconds(2.0);
    area()->TrySpawnNewObjectWithForcedLevel(-1); // first turret at 2 s
    StepSeconds(3.0);
    tile(0)->SpawnNewObject(2);
    tile(1)->SpawnNewObject(2);
    Step();
    tile(1)->Merge(tile(0)); // first merge at 5 s
    StepSeconds(20.0);
    SpecialProjectileManager::Instance()->LaunchMeteorite(); // 25 s: the longest wait so far (20 s)
    StepSeconds(4.0);
    datas().CurrentPlanetIndex(3); // one jump past the first world's planets: a burst and the boss
    StepSeconds(40.0);
    const double end = engine::Time::unscaledTimeAsDouble();
    harness->engine().RemoveHook(hook);

    const nlohmann::ordered_json r = report.ToJson(end);
    EXPECT_NEAR(r["startLoopSeconds"].get<double>(), start, 0.05);
    EXPECT_NEAR(r["firstTurret"].get<double>(), 2.0, 0.05);
    EXPECT_NEAR(r["firstMerge"].get<double>(), 5.0, 0.05);
    EXPECT_NEAR(r["firstPower"].get<double>(), 25.0, 0.05);
    EXPECT_NEAR(r["firstBurst"].get<double>(), 29.0, 0.05);
    EXPECT_NEAR(r["firstBossReached"].get<double>(), 29.0, 0.05);
    EXPECT_TRUE(r["firstBossWon"].is_null());
    EXPECT_NEAR(r["longestWait"].get<double>(), end - start - 29.0, 0.1) << "the quiet end of the run counts";
    EXPECT_NEAR(r["longestWaitEnds"].get<double>(), end - start, 0.1);
    EXPECT_DOUBLE_EQ(r["longestWaitFirst10Min"].get<double>(), r["longestWait"].get<double>()) << "a run under ten minutes";
    // A run that stays quiet: the first ten minutes end their wait at ten minutes, the hour at its own end.
    const nlohmann::ordered_json quiet = report.ToJson(start + 3000.0);
    EXPECT_NEAR(quiet["longestWaitFirst10Min"].get<double>(), 600.0 - 29.0, 0.1);
    EXPECT_NEAR(quiet["longestWait"].get<double>(), 3000.0 - 29.0, 0.1);

    GameManager::onLevelEnd.Invoke(true);
    EXPECT_NEAR(report.ToJson(end)["firstBossWon"].get<double>(), end - start, 0.05);
}

TEST_F(CliFirstSessionReport, NothingBeforeStartGivesNulls)
{
    Boot();
    Nimbo::FirstSessionReport report;
    area()->TrySpawnNewObjectWithForcedLevel(-1);
    report.Observe();
    const auto r = report.ToJson(10.0);
    for (const char* key : {"startLoopSeconds", "firstTurret", "firstMerge", "firstBurst", "firstBossReached", "longestWait",
             "longestWaitFirst10Min"})
        EXPECT_TRUE(r[key].is_null()) << key;
}

} // namespace
