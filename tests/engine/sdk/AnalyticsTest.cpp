/*
 * Checks two event logs that write one JSON object per line: the engine log, whose events reach
 * the file straight away, and the publisher log, which holds them in memory until a flush, a full
 * buffer or a close. Both are opened in the test directory and read back from disk, so the tests
 * judge what was really written. The later tests put the files in trouble (wrong file type, torn
 * last line, size bound, full disk) and check that the logs drop events or rotate without harming
 * other data, reporting a lasting fault once.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "support/BuildSkips.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

using namespace engine::sdk;

class SdkAnalytics : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        EngineAnalytics::Open(dir / "analytics.jsonl");
        PublisherAnalytics::Open(dir / "publisher.jsonl");
    }
    void TearDown() override
    {
        EngineAnalytics::Close();
        PublisherAnalytics::Close();
        SdkTest::TearDown();
    }
};

TEST_F(SdkAnalytics, LineKeepsPropertyOrderTypesAndUtcTime)
{
    // The keys are deliberately not in alphabetical order, so sorting them would fail the text
    // comparison below. The last value is 2^40 = 1099511627776, which a 32-bit integer could not
    // hold.
    AnalyticsProperties props{{"zeta", 3}, {"alpha", "easy"}, {"flag", false}, {"big", std::int64_t{1} << 40}};
    EngineAnalytics::CustomEvent("level_start", props);
    auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Compared as raw text because parsing would hide the order of the keys.
    EXPECT_EQ(lines[0],
        R"({"name":"level_start","properties":{"zeta":3,"alpha":"easy","flag":false,"big":1099511627776},)"
        R"("time":"2026-01-01T00:00:00Z"})");
}

TEST_F(SdkAnalytics, EventWithoutPropertiesCarriesItsNameAlone)
{
    EngineAnalytics::CustomEvent("ping");
    auto line = nlohmann::json::parse(Lines(dir / "analytics.jsonl").at(0));
    EXPECT_EQ(line["name"], "ping");
    EXPECT_FALSE(line.contains("properties"));
}

TEST_F(SdkAnalytics, PublisherBuffersUntilFlushedAndFlushesWhenFull)
{
    PublisherAnalytics::ReportEvent("a");
    PublisherAnalytics::ReportEvent("b", {{"k", 1}});
    EXPECT_TRUE(Lines(dir / "publisher.jsonl").empty());
    EXPECT_EQ(PublisherAnalytics::BufferedCount(), 2u);
    PublisherAnalytics::Flush();
    EXPECT_EQ(Lines(dir / "publisher.jsonl").size(), 2u);
    // The buffer is empty after the flush, so exactly kBufferLimit events fill it and the last one
    // sets off the write. That leaves nothing buffered and 2 + kBufferLimit lines in the file.
    for (std::size_t i = 0; i < PublisherAnalytics::kBufferLimit; ++i) PublisherAnalytics::ReportEvent("filler");
    EXPECT_EQ(PublisherAnalytics::BufferedCount(), 0u);
    EXPECT_EQ(Lines(dir / "publisher.jsonl").size(), 2u + PublisherAnalytics::kBufferLimit);
}

TEST_F(SdkAnalytics, ClosingThePublisherWritesWhatIsBuffered)
{
    PublisherAnalytics::ReportEvent("last");
    PublisherAnalytics::Close();
    ASSERT_EQ(Lines(dir / "publisher.jsonl").size(), 1u);
    // A closed log discards the event instead of buffering it, so it cannot turn up in a file
    // opened later.
    PublisherAnalytics::ReportEvent("after close");
    EXPECT_EQ(PublisherAnalytics::BufferedCount(), 0u);
}

TEST_F(SdkAnalytics, ControlCharactersAndInvalidUtf8StayOnOneLine)
{
    // The newline must be escaped or it would split the record in two, and the byte 0xff is never
    // valid in UTF-8, so it has to be replaced or dropped for the line to parse.
    EngineAnalytics::CustomEvent("odd", {{"text", std::string("a\nb\xff")}});
    auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // With exceptions turned off, a parse failure comes back as a discarded value, which the check
    // can test for.
    EXPECT_FALSE(nlohmann::json::parse(lines[0], nullptr, false).is_discarded());
}

// Something other than a regular file in the log's place is refused, once
// reported, and never waited on or written through.
TEST_F(SdkAnalytics, OnlyARegularFileIsWritten)
{
    SKIP_WITHOUT_POSIX_FILES();
    const auto log = dir / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    // A reader on the FIFO, so that a writer that does not check gets through.
    const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        engine::LogCapture capture;
        EngineAnalytics::CustomEvent("first");
        EngineAnalytics::CustomEvent("second");
        // Two events meet the same fault, but only the first is reported.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains("not a regular file"));
    }
    char byte = 0;
    // A read gives 0 when no writer is connected and -1 when one is but has sent nothing. A
    // positive count would mean an event went into the FIFO.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);

    std::filesystem::remove(log);
    // The link's target is a regular file, so a check that followed links would accept it. The
    // unchanged content shows that the link itself is refused.
    std::ofstream(dir / "elsewhere") << "keep\n";
    std::filesystem::create_symlink(dir / "elsewhere", log);
    EngineAnalytics::CustomEvent("through a link");
    EXPECT_EQ(Lines(dir / "elsewhere"), std::vector<std::string>{"keep"});

    // Once the file is usable again, events go in and a later fault is reported anew.
    std::filesystem::remove(log);
    // With nothing in the way, the log creates its file again without being reopened. This success
    // also ends the silence about faults, so the link below is reported once more.
    EngineAnalytics::CustomEvent("back");
    EXPECT_EQ(Lines(log).size(), 1u);
    std::filesystem::remove(log);
    std::filesystem::create_symlink(dir / "elsewhere", log);
    engine::LogCapture capture;
    EngineAnalytics::CustomEvent("through a link");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Lines(dir / "elsewhere"), std::vector<std::string>{"keep"});
}

TEST_F(SdkAnalytics, ALastLineCutShortIsNotJoinedToTheNextEvent)
{
    std::ofstream(dir / "analytics.jsonl", std::ios::binary) << R"({"name":"cut","ti)";
    EngineAnalytics::CustomEvent("next");
    PublisherAnalytics::ReportEvent("also");
    PublisherAnalytics::Flush();
    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "next");
    EXPECT_EQ(Lines(dir / "publisher.jsonl").size(), 1u);
}

// Both logs, however long the game runs: at most the current file and one
// older one, each within the bound, every line whole, the newest events kept.
TEST_F(SdkAnalytics, LogsRotateAtTheBoundKeepingOneOlderFile)
{
    const std::string padding(8000, 'x');
    // The padding alone adds up to about three times the bound, so each log has to rotate more
    // than once and an older file has to be replaced.
    const int events = static_cast<int>(3 * kRotateBytes / padding.size());
    for (int i = 0; i < events; ++i) {
        EngineAnalytics::CustomEvent("e", {{"i", i}, {"pad", padding}});
        PublisherAnalytics::ReportEvent("p", {{"i", i}, {"pad", padding}});
    }
    PublisherAnalytics::Flush();
    for (const char* name : {"analytics.jsonl", "publisher.jsonl"}) {
        SCOPED_TRACE(name);
        const auto current = dir / name;
        const auto older = dir / (std::string(name) + ".1");
        EXPECT_LE(std::filesystem::file_size(current), kRotateBytes);
        EXPECT_LE(std::filesystem::file_size(older), kRotateBytes);
        // The older file must be more than half full, which rules out rotating long before the
        // bound is reached.
        EXPECT_GT(std::filesystem::file_size(older), kRotateBytes / 2);
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(name) + ".2")));
        std::vector<int> seen;
        // The older file is read first so that the numbers run in the order the events were
        // logged.
        for (const auto& file : {older, current})
            for (const auto& line : Lines(file)) seen.push_back(nlohmann::json::parse(line)["properties"]["i"]);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), events - 1);
        // The sequence need not start at 0, since the oldest events went with the replaced files.
        // From the first one kept, though, each number follows the last, so no event was lost or
        // doubled at a rotation.
        for (std::size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[k - 1] + 1);
    }
}

// A nearly full disk: the logs give way to the save, say so once, and
// write again once there is room.
TEST_F(SdkAnalytics, ANearlyFullDiskDropsEventsToKeepRoomForTheSave)
{
    // Captured by reference below, so assigning to it later changes what the probe reports.
    std::uint64_t free = kReservedBytes + 10; // less than a line
    SetFreeSpaceProbe([&](int) { return std::optional<std::uint64_t>(free); });
    engine::LogCapture capture;
    EngineAnalytics::CustomEvent("dropped");
    EngineAnalytics::CustomEvent("dropped too");
    PublisherAnalytics::ReportEvent("dropped");
    PublisherAnalytics::Flush();
    // The engine log drops two events but speaks once, and the publisher log adds one line of its
    // own: 1 + 1 = 2.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2) << "one line per log";
    EXPECT_TRUE(capture.Contains("keep room for the save"));
    EXPECT_TRUE(Lines(dir / "analytics.jsonl").empty());
    EXPECT_TRUE(Lines(dir / "publisher.jsonl").empty());
    // Now 4096 bytes lie above the reserve, enough for a short event. The dropped events do not
    // come back.
    free = kReservedBytes + 4096;
    EngineAnalytics::CustomEvent("kept");
    // The probe refers to the local variable above, so it must be removed before the test returns.
    SetFreeSpaceProbe({});
    ASSERT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Lines(dir / "analytics.jsonl")[0])["name"], "kept");
}
