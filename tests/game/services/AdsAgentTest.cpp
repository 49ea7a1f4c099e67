/*
 * Checks two rewarded-video agents through the results they hand to the caller's callback. The
 * first runs against the simulated ad mediation: a test queues load results, steps the game, then
 * clicks, rewards or closes the video by hand and compares the callback results, the load count
 * and the analytics log. The second builds its own screen from a template, and the screen's
 * buttons decide the result. Both fixtures gather results in a vector that grows over several
 * shows, so its exact content also proves that nothing was reported twice.
 */
#include "game/app/AppFixture.h"

#include "engine/sdk/AdMediation.h"
#include "game/services/AppLovinMaxAdAgent.h"
#include "game/services/EditorAdAgent.h"
#include "game/services/EditorAgentRewardedVideo.h"

using AdsManagement::RewardedVideoEvent;
namespace Sim = engine::sdk::AdMediation::Simulation;

namespace {
// Reduces the log to "name:result" strings such as "video_ads_started:start". rfind with position
// 0 can match only at the start, so it is a prefix test, and events with other names are skipped
// before their result is read.
std::vector<std::string> Words(const std::vector<nlohmann::ordered_json>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e["name"].get<std::string>().rfind("video_ads_", 0) == 0)
            out.push_back(e["name"].get<std::string>() + ":" + e["properties"]["result"].get<std::string>());
    return out;
}
} // namespace

class ServicesAppLovinAgent : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Set before booting, so that no video is watched on its own and each test decides about
        // click, reward and close.
        onBoot = [] { Sim::SetAutoWatch(false); };
        BootAndStart();
        engine::Node* n = engine::Node::Create("Max");
        max = n->AddComponent<AdsManagement::AppLovinMaxAdAgent>();
        max->Initialize([this](bool ok) { initialised = ok; });
    }
    void Show(const char* placement = "RV_FreeUpgrade")
    {
        max->ShowRewardedVideo([this](RewardedVideoEvent e) { results.push_back(e); }, placement);
    }
    // Counts load requests whatever their outcome, so retries after a failure show up here too.
    int Loads() const { return Sim::loadRequestCount(max->rewardedAdUnitId()); }

    AdsManagement::AppLovinMaxAdAgent* max = nullptr;
    bool initialised = false;
    std::vector<RewardedVideoEvent> results;
};

TEST_F(ServicesAppLovinAgent, StartsTheSdkThenLoadsTheRewardedUnit)
{
    // The callback does not run inside Initialize; it needs a step or two of the game.
    EXPECT_FALSE(initialised);
    harness->Step(2);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(max->isInitialized());
    EXPECT_EQ(engine::sdk::AdMediation::sdkKey().size(), 86u);
    EXPECT_EQ(Loads(), 1);
    harness->StepSeconds(1);
    EXPECT_TRUE(engine::sdk::AdMediation::IsRewardedAdReady(max->rewardedAdUnitId()));
}

TEST_F(ServicesAppLovinAgent, FailedLoadsRetryAfterDoublingDelaysUntilOneSucceeds)
{
    // Without load latency, the gaps measured below are the retry delays alone.
    Sim::SetLoadLatency(0.0);
    // Three failures and a success serve the first run of retries; the last failure is kept for
    // the reload after the video is closed.
    Sim::QueueLoadResults("a1b2c3d4e5f60718", {false, false, false, true, false});
    harness->Step(3); // started, first load failed
    std::vector<double> retries;
    double elapsed = 0;
    int seen = Loads();
    // Retries come at about 2, 6 and 14 s. The loop still runs on to 30 s with room for a fourth,
    // so a needless load after the success would be caught.
    while (elapsed < 30 && retries.size() < 4) {
        harness->Step();
        elapsed += harness->step();
        if (Loads() != seen) {
            seen = Loads();
            retries.push_back(elapsed);
        }
    }
    // 2, 4 and 8 s after each failure; the fourth load succeeds, so the video
    // shown next and its reload failure start again at 2 s.
    ASSERT_EQ(retries.size(), 3u);
    EXPECT_NEAR(retries[0], 2.0, 0.05);
    EXPECT_NEAR(retries[1] - retries[0], 4.0, 0.05);
    EXPECT_NEAR(retries[2] - retries[1], 8.0, 0.05);
    // A successful load sets the attempt count back to 0, which is what returns the next delay to
    // 2 s.
    EXPECT_EQ(max->rewardedRetryAttempt(), 0);
    Show();
    harness->Step(2);
    Sim::Close(); // not rewarded: reload, which fails
    harness->Step(2);
    EXPECT_EQ(max->rewardedRetryAttempt(), 1);
    const int before = Loads();
    // Checking at 1.9 s and again at 2.1 s brackets the 2 s delay from both sides.
    harness->StepSeconds(1.9);
    EXPECT_EQ(Loads(), before);
    harness->StepSeconds(0.2);
    EXPECT_EQ(Loads(), before + 1);
}

TEST_F(ServicesAppLovinAgent, RetryDelaysRunOnGameTime)
{
    Sim::SetLoadLatency(0.0);
    Sim::QueueLoadResults("a1b2c3d4e5f60718", {false});
    harness->Step(3);
    const int before = Loads();
    // Time stops once the failure has started the 2 s delay. Five stepped seconds then bring no
    // retry, and 2.1 s at normal speed bring exactly one.
    engine::Time::timeScale(0.f);
    harness->StepSeconds(5);
    EXPECT_EQ(Loads(), before);
    engine::Time::timeScale(1.f);
    harness->StepSeconds(2.1);
    EXPECT_EQ(Loads(), before + 1);
}

// One way to watch a video and what must come of it. The reward alone decides the result, while a
// click decides the logged word even when the reward was earned too.
struct WatchCase {
    const char* name;
    bool click, reward;
    const char* word;
    RewardedVideoEvent result;
};

class ServicesAppLovinWatch : public ServicesAppLovinAgent, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(ServicesAppLovinWatch, ClosingReportsOneResultAndTheWatchWord)
{
    const WatchCase& c = GetParam();
    harness->StepSeconds(1);
    Show("RV_GamePanel_AutoClick");
    // The video has to be on display before it can be clicked, rewarded or closed.
    harness->Step(2);
    if (c.click) Sim::Click();
    if (c.reward) Sim::EarnReward();
    Sim::Close();
    harness->Step(2);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{c.result}));
    EXPECT_FALSE(max->hasPendingRewardedVideo());
    auto events = Events("analytics.jsonl");
    EXPECT_EQ(Words(events), (std::vector<std::string>{"video_ads_available:success", "video_ads_started:start",
                                 std::string("video_ads_watch:") + c.word}));
    // The properties are compared as dumped text, so their order counts as well as their values.
    EXPECT_EQ(events.back()["properties"].dump(),
        std::string(R"({"ad_type":"rewarded","placement":"RV_GamePanel_AutoClick","result":")") + c.word +
            R"(","connection":true})");
    EXPECT_EQ(Loads(), 2); // the next video is loaded
}

INSTANTIATE_TEST_SUITE_P(Cases, ServicesAppLovinWatch,
    ::testing::Values(WatchCase{"Watched", false, true, "watched", RewardedVideoEvent::Rewarded},
        WatchCase{"ClickedAndRewarded", true, true, "clicked", RewardedVideoEvent::Rewarded},
        WatchCase{"ClosedEarly", false, false, "canceled", RewardedVideoEvent::Failed},
        WatchCase{"ClickedNotRewarded", true, false, "clicked", RewardedVideoEvent::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesAppLovinAgent, NoVideoReadyFailsAtOnce)
{
    // With its first load set to fail, the unit has no video to offer when Show is called.
    Sim::QueueLoadResults("a1b2c3d4e5f60718", {false});
    harness->Step(3);
    Show();
    // No step lies between Show and this check, so the failure is reported inside the call.
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed}));
    auto events = Events("analytics.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "video_ads_available");
    EXPECT_EQ(events.back()["properties"].dump(),
        R"({"ad_type":"rewarded","placement":"RV_FreeUpgrade","result":"not_available","connection":true})");
}

TEST_F(ServicesAppLovinAgent, DisplayFailureAndRaisedErrorEachEndInOneFailure)
{
    harness->StepSeconds(1);
    Sim::FailNextDisplay("a1b2c3d4e5f60718");
    Show();
    harness->Step(2);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed}));
    EXPECT_EQ(Words(Events("analytics.jsonl")).back(), "video_ads_started:failed");
    // Gives the replacement video time to load, so the second show fails through the raised error
    // and not for want of a video.
    harness->StepSeconds(1);
    Sim::RaiseOnNextShow("internal error");
    Show();
    harness->Step(2);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed, RewardedVideoEvent::Failed}));
}

class ServicesEditorAgent : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        engine::Node* n = engine::Node::Create("Editor");
        editor = n->AddComponent<AdsManagement::EditorAdAgent>();
        // Show builds the screen from this template, so it must be set first and must put the
        // screen component on the root.
        editor->m_rewardedVideoTemplate = engine::Template("EditorRewardedVideo", [](engine::Node& root) {
            root.AddComponent<AdsManagement::EditorAgentRewardedVideo>();
        });
        editor->Initialize([this](bool ok) { initialised = ok; });
    }
    void Show()
    {
        editor->ShowRewardedVideo([this](RewardedVideoEvent e) { results.push_back(e); }, "RV_GamePanel_MoneyMult");
    }
    AdsManagement::EditorAdAgent* editor = nullptr;
    bool initialised = false;
    std::vector<RewardedVideoEvent> results;
};

TEST_F(ServicesEditorAgent, ScreenAppearsAfterHalfASecondOfRealTimeWithItsPlacement)
{
    // Unlike the other agent, this one reports success during Initialize, before any step.
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(editor->IsRewardedAdReady("anything"));
    // With game time stopped the screen can only arrive on real time: not yet at 0.4 s, there at
    // 0.6 s.
    engine::Time::timeScale(0.f);
    Show();
    harness->StepSeconds(0.4);
    EXPECT_EQ(editor->currentScreen(), nullptr);
    harness->StepSeconds(0.2);
    ASSERT_NE(editor->currentScreen(), nullptr);
    EXPECT_EQ(editor->currentScreen()->placement(), "RV_GamePanel_MoneyMult");
    engine::Time::timeScale(1.f);
}

TEST_F(ServicesEditorAgent, CloseReportsRewardedThenClosedAndSkipOnlyFailed)
{
    Show();
    harness->StepSeconds(0.6);
    editor->currentScreen()->OnClickClose();
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
    // The results arrive within the click, but the screen is checked as gone only after a step.
    harness->Step();
    EXPECT_EQ(editor->currentScreen(), nullptr);
    EXPECT_EQ(harness->engine().FindObjectOfType<AdsManagement::EditorAgentRewardedVideo>(), nullptr);

    results.clear();
    Show();
    harness->StepSeconds(0.6);
    auto* screen = editor->currentScreen();
    // Skip has already given the one answer, so the close that follows adds neither Rewarded nor
    // Closed.
    screen->OnClickSkip();
    screen->OnClickClose();
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed}));
}

TEST_F(ServicesEditorAgent, MissingScreenTemplateFailsInsteadOfWaitingForever)
{
    // With an empty template no screen can appear to be clicked, so the agent itself must report
    // the failure.
    editor->m_rewardedVideoTemplate = {};
    Show();
    harness->StepSeconds(0.6);
    EXPECT_EQ(results, (std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed}));
}
