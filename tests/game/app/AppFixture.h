#pragma once

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Reachability.h"
#include "game/app/ApplicationManager.h"
#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/services/AAdsAgent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// An ads agent whose SDK answers when the test says so.
class ScriptedAdAgent final : public AdsManagement::AAdsAgent {
public:
    // Not owned, and may be null, in which case nothing is recorded. Boot points it at the
    // fixture's journal.
    std::vector<std::string>* journal = nullptr;
    bool ready = true;
    std::vector<std::string> shown;

    void InitializeInternal() override
    {
        if (journal) journal->push_back("ads initialise");
        // Reports success inside the call itself, so no frame passes between the request and the
        // answer.
        ReportInitializeDone(true);
    }
    bool IsInterstitialReady(const std::string&, const std::string&) override { return false; }
    void ShowInterstitialInternal(const std::string&) override { ReportInterstitial(AdsManagement::InterstitialEvent::Failed); }
    bool IsRewardedAdReady(const std::string&) override { return ready; }
    // Only notes the placement. The ad stays open until the test calls Answer, which lets a test
    // act while a video is pending.
    void ShowRewardedVideoInternal(const std::string& placementId) override { shown.push_back(placementId); }
    void ShowBanner() override {}
    void HideBanner() override {}

    void Answer(AdsManagement::RewardedVideoEvent result) { ReportRewardedVideo(result); }
};

// Boots a scene holding the services root (and a scripted ads agent) in a
// fresh data directory, on the harness's fake clock.
class AppFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kNewYear2026 = 1767225600; // 2026-01-01 00:00:00 UTC

    void TearDown() override { harness.reset(); }

    // Builds the scene; no frame has run yet.
    void Boot(std::int64_t utc = kNewYear2026 + 40 * 86400, std::function<void(Nimbo::GameConfig&)> author = {})
    {
        // An existing harness is kept, so on a second Boot within one test the utc argument has no
        // effect.
        if (!harness) harness = std::make_unique<engine::platform::Harness>(Options(utc));
        // The author callback is captured by copy because Relaunch runs this builder again long
        // after Boot has returned. Each run replaces app and agent.
        engine::Engine::RegisterScene("AppTest", [this, author] {
            engine::Node* root = engine::Node::Create("Services");
            app = root->AddComponent<Nimbo::ApplicationManager>();
            agent = root->AddComponent<ScriptedAdAgent>();
            agent->journal = &journal;
            app->m_adsAgent = agent;
            app->m_gameConfig->application.enableAds = true;
            // Runs after the defaults above, so a test can override them, for instance by
            // switching ads off again.
            if (author) author(*app->m_gameConfig);
        });
        harness->Boot("AppTest");
    }

    // Runs frames until the launch bookkeeping has run.
    void BootAndStart(std::int64_t utc = kNewYear2026 + 40 * 86400)
    {
        Boot(utc);
        ASSERT_TRUE(harness->StepUntil([] { return Nimbo::Session::utcInitialized(); }, 1.0));
    }

    void Relaunch()
    {
        harness->Shutdown();
        harness->Boot("AppTest");
    }

    // Every launch is online unless a test says otherwise, then runs onBoot.
    engine::platform::Harness::Options Options(std::int64_t utc)
    {
        engine::platform::Harness::Options o;
        o.utcStart = utc;
        o.onBoot = [this] {
            engine::sdk::Reachability::Force(engine::sdk::NetworkReachability::ReachableViaLocalAreaNetwork);
            if (onBoot) onBoot();
        };
        return o;
    }
    std::function<void()> onBoot;

    std::filesystem::path DataFile(const char* name) const { return harness->dataDir() / name; }

    // The events of one sink file, properties in their order.
    std::vector<nlohmann::ordered_json> Events(const char* file) const
    {
        // Flushed first so that events still held in memory are in the file before it is read.
        engine::sdk::PublisherAnalytics::Flush();
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(DataFile(file));
        // One JSON object per line. A missing file gives an empty list, while a blank or broken
        // line makes parse throw and fails the test.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    // Declared before harness, so it is constructed earlier and destroyed later.
    engine::LogCapture quiet; // start-up chatter stays out of the test output
    std::unique_ptr<engine::platform::Harness> harness;
    Nimbo::ApplicationManager* app = nullptr;
    ScriptedAdAgent* agent = nullptr;
    std::vector<std::string> journal;
};
