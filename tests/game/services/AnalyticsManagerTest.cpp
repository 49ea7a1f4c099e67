/*
 * Boots the whole game for each test, sends events through AnalyticsManager and reads back the
 * JSONL files that the two sinks write. The local file has its line as soon as an event is sent.
 * The publisher keeps its events in memory until a flush, a forced send or shutdown writes them
 * out.
 */
#include "game/app/AppFixture.h"

#include "game/services/AnalyticsManager.h"

using Nimbo::AnalyticsManager;

class ServicesAnalyticsManager : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
    }
    // Reopens the file on each call; one that does not exist yet counts as 0, since the first
    // getline fails.
    std::size_t Lines(const char* file) const
    {
        std::ifstream in(DataFile(file));
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

TEST_F(ServicesAnalyticsManager, EventWithoutPropertiesReachesBothSinksByName)
{
    AnalyticsManager::SendEvent("app_ping");
    engine::sdk::PublisherAnalytics::Flush();
    for (const char* file : {"analytics.jsonl", "publisher_analytics.jsonl"}) {
        auto events = Events(file);
        ASSERT_EQ(events.size(), 1u) << file;
        EXPECT_EQ(events[0]["name"], "app_ping");
        EXPECT_FALSE(events[0].contains("properties"));
        EXPECT_EQ(events[0]["time"], "2026-02-10T00:00:00Z");
    }
}

TEST_F(ServicesAnalyticsManager, ForcedSendingFlushesThePublisherAtOnce)
{
    // The unforced event waits in the publisher's buffer, so the forced one after it takes both
    // out: 0 lines, then 2.
    AnalyticsManager::SendEvent("upgrade_done", {{"upgrade_type", "FireRate"}, {"upgrade_level", 3}}, false);
    EXPECT_EQ(Lines("analytics.jsonl"), 1u);
    EXPECT_EQ(Lines("publisher_analytics.jsonl"), 0u);
    AnalyticsManager::SendEvent("level_start", {{"level_number", 1}}, true);
    EXPECT_EQ(Lines("publisher_analytics.jsonl"), 2u);
    EXPECT_EQ(Events("publisher_analytics.jsonl")[0]["properties"].dump(), R"({"upgrade_type":"FireRate","upgrade_level":3})");
}

TEST_F(ServicesAnalyticsManager, QuitFlushesWhatThePublisherStillBuffers)
{
    AnalyticsManager::SendEvent("content_unlocked", {{"content_type", "HAIRCUT"}, {"content_index", 2}}, false);
    harness->Shutdown();
    EXPECT_EQ(Lines("publisher_analytics.jsonl"), 1u);
}
