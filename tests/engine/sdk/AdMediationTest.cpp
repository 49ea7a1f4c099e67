/*
 * Drives rewarded ads through a simulated mediation layer and checks which events come back and in
 * what order. The fixture turns the subscribed events into words in one log, which the tests
 * compare with the expected sequence. Loads answer through events on later frames, so the tests
 * advance time before they expect an outcome. Simulation switches are set before the load or show
 * they are meant to change.
 */
#include "SdkFixture.h"

#include "engine/sdk/AdMediation.h"

using namespace engine::sdk;
namespace Sim = AdMediation::Simulation;

class SdkAdMediation : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        subs.push_back(AdMediation::onRewardedAdLoaded.Subscribe([this](auto&, auto&) { log.push_back("loaded"); }));
        subs.push_back(AdMediation::onRewardedAdLoadFailed.Subscribe([this](auto&, auto&) { log.push_back("loadFailed"); }));
        subs.push_back(AdMediation::onRewardedAdDisplayed.Subscribe([this](auto&, auto&) { log.push_back("displayed"); }));
        subs.push_back(AdMediation::onRewardedAdDisplayFailed.Subscribe(
            [this](auto&, auto&, auto&) { log.push_back("displayFailed"); }));
        subs.push_back(AdMediation::onRewardedAdClicked.Subscribe([this](auto&, auto&) { log.push_back("clicked"); }));
        subs.push_back(AdMediation::onRewardedAdReceivedReward.Subscribe(
            [this](auto&, auto&, auto&) { log.push_back("reward"); }));
        // The placement goes into the entry so that a test can tell that the name given to the
        // show call comes back with the event.
        subs.push_back(AdMediation::onRewardedAdHidden.Subscribe([this](auto&, const AdInfo& info) {
            log.push_back("hidden:" + info.placement);
        }));
        AdMediation::InitializeSdk();
        Frame();
    }
    void TearDown() override
    {
        // The handlers capture this fixture and write to its log, so they are dropped before the
        // base teardown and nothing raised there can reach them.
        subs.clear();
        SdkTest::TearDown();
    }
    // One second is enough for the simulated load to answer. A successful load leaves "loaded" in
    // the log, which is why tests that compare a whole show sequence clear the log afterwards.
    void Load()
    {
        AdMediation::LoadRewardedAd("unit");
        Frame(1.0);
    }
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
};

TEST_F(SdkAdMediation, LoadsAfterItsLatencyAndFailsAsScripted)
{
    Sim::QueueLoadResults("unit", {false});
    AdMediation::LoadRewardedAd("unit");
    // At 0.1 s the answer is still outstanding; the next frame brings the total to 0.6 s, past the
    // latency.
    Frame(0.1);
    EXPECT_TRUE(log.empty());
    Frame(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"loadFailed"}));
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("unit"));
    // The script held a single failure, so this second load succeeds.
    Load();
    EXPECT_TRUE(AdMediation::IsRewardedAdReady("unit"));
}

TEST_F(SdkAdMediation, WatchedVideoEarnsItsRewardThenHides)
{
    Load();
    log.clear();
    // The result carries an error when there is one, so false means the call raised none. Showing
    // also uses up the loaded video, hence not ready below.
    EXPECT_FALSE(AdMediation::ShowRewardedAd("unit", "RV_Test"));
    EXPECT_TRUE(Sim::IsShowing());
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("unit"));
    Frame(3.0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"displayed", "reward", "hidden:RV_Test"}));
    EXPECT_FALSE(Sim::IsShowing());
}

TEST_F(SdkAdMediation, ViewerDrivesTheVideoWhenAutoWatchIsOff)
{
    Sim::SetAutoWatch(false);
    Load();
    log.clear();
    AdMediation::ShowRewardedAd("unit", "RV_Test");
    // Ten seconds would be ample for an automatic watch, yet no reward is logged: the video stays
    // open until Close.
    Frame(10.0);
    Sim::Click();
    Sim::Close();
    EXPECT_EQ(log, (std::vector<std::string>{"displayed", "clicked", "hidden:RV_Test"}));
}

TEST_F(SdkAdMediation, ShowingWithoutAReadyVideoFailsToDisplay)
{
    // A failed display is not an error of the call: it returns none and reports through the event.
    EXPECT_FALSE(AdMediation::ShowRewardedAd("unit", "RV_Test"));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"displayFailed"}));
    Load();
    Sim::FailNextDisplay("unit");
    AdMediation::ShowRewardedAd("unit", "RV_Test");
    Frame();
    EXPECT_EQ(log.back(), "displayFailed");
    EXPECT_FALSE(Sim::IsShowing());
}

TEST_F(SdkAdMediation, RaisedErrorIsReturnedFromTheShowCall)
{
    Load();
    Sim::RaiseOnNextShow("boom");
    auto error = AdMediation::ShowRewardedAd("unit", "RV_Test");
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "boom");
    EXPECT_FALSE(Sim::IsShowing());
}

TEST_F(SdkAdMediation, AnswersOfAnEndedContextAreDroppedAndTheNextStartsUninitialised)
{
    {
        // A new context does not inherit the fixture's initialisation, so the SDK is initialised
        // again here. The load below is left unanswered when the scope ends.
        const engine::ContextState earlier;
        AdMediation::InitializeSdk();
        Frame();
        ASSERT_TRUE(AdMediation::IsInitialized());
        AdMediation::LoadRewardedAd("unit");
    }
    {
        const engine::ContextState next;
        EXPECT_FALSE(AdMediation::IsInitialized());
        Frame(1.0);
        EXPECT_TRUE(log.empty()) << "the earlier load never answers";
    }
    EXPECT_TRUE(AdMediation::IsInitialized()) << "the fixture's own context is untouched";
}
