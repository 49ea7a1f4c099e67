/*
 * Checks scheduled notifications and the JSON file that carries them from one run to the next.
 * Channels are registered first, notifications are sent to them for a time on the test clock, and
 * closing and reopening the same file stands for a restart. A file that breaks any tested rule is
 * rejected as a whole, and its content is kept beside the new one. Writing goes through a shared
 * asynchronous writer, so the batch test flushes that writer before it looks at the disk.
 */
#include "SdkFixture.h"

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalNotifications.h"

using namespace engine::sdk;

class SdkLocalNotifications : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        file = dir / "notifications.json";
        LocalNotifications::Open(file);
        // Sending needs a registered channel, so the tests get one to work with.
        LocalNotifications::RegisterNotificationChannel({"Main", "Shardfall", "Generic notifications", 3});
    }
    void TearDown() override
    {
        LocalNotifications::Close();
        SdkTest::TearDown();
    }
    // The fire time is absolute, counted from the test clock at the moment of the call. Moving the
    // clock afterwards brings the notification closer.
    Notification InHours(int hours, std::string title = "t")
    {
        return {std::move(title), "body", clock.UtcNow() + std::chrono::hours(hours), "small", "large"};
    }
    void WriteFile(const std::string& text)
    {
        // Binary mode keeps the bytes exactly as given, since the damaged copies are later
        // compared with this text.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // Matches by prefix because the rest of a copy's name is chosen when the damaged file is set
    // aside.
    std::vector<std::filesystem::path> DamagedCopies() const
    {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("notifications.json.damaged-")) copies.push_back(entry.path());
        return copies;
    }
    static std::string ReadAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path file;
};

TEST_F(SdkLocalNotifications, PendingNotificationsAndChannelsSurviveARestart)
{
    int a = LocalNotifications::SendNotification(InHours(4, "Come back!"), "Main");
    int b = LocalNotifications::SendNotification(InHours(48), "Main");
    EXPECT_NE(a, b);
    LocalNotifications::Close();
    // Everything checked from here on comes from the file, including the number to hand out next.
    LocalNotifications::Open(file);
    EXPECT_EQ(LocalNotifications::GetNotificationChannel("Main").description, "Generic notifications");
    auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, a);
    EXPECT_EQ(pending[0].notification.title, "Come back!");
    EXPECT_EQ(pending[0].notification.largeIcon, "large");
    EXPECT_EQ(pending[0].notification.fireTime, clock.UtcNow() + std::chrono::hours(4));
    // Numbers stay unique across runs.
    EXPECT_GT(LocalNotifications::SendNotification(InHours(1), "Main"), b);
}

TEST_F(SdkLocalNotifications, CancelRemovesOnlyThatNumber)
{
    int a = LocalNotifications::SendNotification(InHours(4), "Main");
    int b = LocalNotifications::SendNotification(InHours(5), "Main");
    LocalNotifications::CancelNotification(a);
    // A number that was never handed out is ignored and leaves the rest alone.
    LocalNotifications::CancelNotification(12345);
    auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, b);
}

TEST_F(SdkLocalNotifications, FiredNotificationIsDeliveredAndNoLongerPending)
{
    LocalNotifications::SendNotification(InHours(4), "Main");
    LocalNotifications::SendNotification(InHours(6), "Main");
    // Five hours on, the 4-hour notification has fired and the 6-hour one is still waiting, so
    // each count is 1.
    clock.SetUtc(clock.UtcNow() + std::chrono::hours(5));
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::DeliveredCount(), 1);
}

TEST_F(SdkLocalNotifications, UnknownChannelSendsNothing)
{
    engine::LogCapture capture;
    // Looking up an unknown channel gives one with an empty id, which is how the other tests
    // recognise a missing channel.
    EXPECT_TRUE(LocalNotifications::GetNotificationChannel("Other").id.empty());
    // The value -1 stands for "not sent"; nothing is queued under it.
    EXPECT_EQ(LocalNotifications::SendNotification(InHours(4), "Other"), -1);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(SdkLocalNotifications, DamagedFilesStartEmptyWithOneError)
{
    // Both fragments are valid by themselves, so a case built from them fails only for the rule it
    // is meant to break.
    const std::string okChannel = R"({"id":"Main","name":"n","description":"d","importance":3})";
    const std::string okPending = R"({"id":1,"channel":"Main","title":"t","text":"b","fireTime":1767240000,)"
                                  R"("smallIcon":"s","largeIcon":"l"})";
    // The cases run from text that is no JSON object, through fields of the wrong type, missing
    // fields and an empty channel id, to values out of range. A pending number must be below
    // nextId: id 1 with nextId 1 is refused because that number would be handed out again. Other
    // cases break limits on size: 300 KiB of spaces in an otherwise valid file, a title of 5000
    // characters, and arrays nested 100 deep under an unknown key.
    const std::vector<std::string> cases = {
        "",
        "not json",
        "[1,2,3]",
        R"({"nextId":2,"delivered":0,"channels":[],"pending":{}})",
        R"({"nextId":"2","delivered":0,"channels":[],"pending":[]})",
        R"({"nextId":-5,"delivered":0,"channels":[],"pending":[]})",
        R"({"nextId":2,"delivered":0,"channels":[)" + okChannel + R"(],"pending":[{"id":1}]})",
        R"({"nextId":1,"delivered":0,"channels":[],"pending":[)" + okPending + "]}",
        R"({"nextId":2,"delivered":0,"channels":[{"id":"","name":"n","description":"d","importance":3}],"pending":[]})",
        R"({"nextId":99999999999999999999,"delivered":0,"channels":[],"pending":[]})",
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[)" + okPending + "," + std::string(300 * 1024, ' ') + "]}",
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[{"id":1,"channel":"Main","title":")" +
            std::string(5000, 'x') + R"(","text":"b","fireTime":1767240000,"smallIcon":"s","largeIcon":"l"}]})",
        // Fire times past what the save's 32-bit seconds hold (2^40 would overflow the clock).
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[{"id":1,"channel":"Main","title":"t","text":"b",)"
        R"("fireTime":1099511627776,"smallIcon":"s","largeIcon":"l"}]})",
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[{"id":1,"channel":"Main","title":"t","text":"b",)"
        R"("fireTime":4294967296,"smallIcon":"s","largeIcon":"l"}]})",
        // Repeated keys and numbers: which one is meant cannot be known.
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[],"nextId":9})",
        R"({"nextId":3,"delivered":0,"channels":[],"pending":[)" + okPending + "," + okPending + "]}",
        R"({"nextId":2,"delivered":0,"channels":[)" + okChannel + "," + okChannel + R"(],"pending":[]})",
        R"({"nextId":2,"delivered":0,"channels":[],"pending":[],"x":)" + std::string(100, '[') + std::string(100, ']') + "}",
    };
    for (const auto& text : cases) {
        // Shortened because one case is over 300 KiB long and would flood the failure output.
        SCOPED_TRACE(text.substr(0, 120));
        LocalNotifications::Close();
        // Copies left by the previous case are removed, so the single copy expected below belongs
        // to this one.
        for (const auto& copy : DamagedCopies()) std::filesystem::remove(copy);
        WriteFile(text);
        engine::LogCapture capture;
        LocalNotifications::Open(file);
        // Counted before the registration further down, so this is the number of errors from
        // opening alone.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(LocalNotifications::Pending().empty());
        // Valid parts of a damaged file are not rescued: one case holds a good Main channel next
        // to a broken notification, and the channel is gone as well.
        EXPECT_TRUE(LocalNotifications::GetNotificationChannel("Main").id.empty());

        // The next change rewrites the file; what could not be read stays beside it.
        LocalNotifications::RegisterNotificationChannel({"Main", "Shardfall", "Generic notifications", 3});
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match byte for byte, so that nothing of the player's old data is lost when
        // the file is rewritten.
        EXPECT_EQ(ReadAll(copies[0]), text);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "moved to " + copies[0].string()));
    }
}

TEST_F(SdkLocalNotifications, WellFormedFileFromAnEarlierRunLoads)
{
    LocalNotifications::Close();
    // Number 7 is below nextId 8, as the rule on numbers demands. The fire time is 04:00 UTC on 1
    // January 2026, four hours after the test clock's start, so the notification is still pending.
    WriteFile(R"({"nextId":8,"delivered":2,"channels":[{"id":"Main","name":"n","description":"d","importance":3}],)"
              R"("pending":[{"id":7,"channel":"Main","title":"t","text":"b","fireTime":1767240000,)"
              R"("smallIcon":"s","largeIcon":"l"}]})");
    engine::LogCapture capture;
    LocalNotifications::Open(file);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].id, 7);
    EXPECT_EQ(LocalNotifications::DeliveredCount(), 2);

    // The latest fire time the file may hold loads as that very time.
    LocalNotifications::Close();
    // 4294967295 is 2^32 - 1, the last second allowed; one more is among the damaged cases. The
    // file lists no channels, which shows that a pending entry does not need its channel to be
    // present in order to load.
    WriteFile(R"({"nextId":2,"delivered":0,"channels":[],"pending":[{"id":1,"channel":"Main","title":"t","text":"b",)"
              R"("fireTime":4294967295,"smallIcon":"s","largeIcon":"l"}]})");
    LocalNotifications::Open(file);
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(engine::Clock::ToUnixSeconds(LocalNotifications::Pending()[0].notification.fireTime), engine::kMaxUnixSeconds);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(SdkLocalNotifications, ARepeatedKeyIsNamedAsSuch)
{
    LocalNotifications::Close();
    // Many JSON parsers silently keep one of two equal keys, here 2 or 9. The message has to name
    // the key, so that the cause can be told from other damage.
    WriteFile(R"({"nextId":2,"delivered":0,"channels":[],"pending":[],"nextId":9})");
    engine::LogCapture capture;
    LocalNotifications::Open(file);
    EXPECT_TRUE(capture.Contains("repeated key \"nextId\"")) << capture.records().at(0).message;
}

// A pause refreshes every reminder: inside a batch nothing is written until
// the outermost batch ends, then the file holds every change at once.
TEST_F(SdkLocalNotifications, ABatchWritesItsChangesOnceWhenItEnds)
{
    const int kept = LocalNotifications::SendNotification(InHours(2, "kept"), "Main");
    // Writes happen in the background, so the file is complete only after a flush. Without it, the
    // text taken as the starting point might lack the notification just sent.
    engine::AsyncFileWriter::Shared().Flush();
    const std::string before = ReadAll(file);
    {
        const LocalNotifications::Batch outer;
        {
            // The inner batch ends while the outer one is still open, so its end must not write
            // anything.
            const LocalNotifications::Batch inner;
            LocalNotifications::SendNotification(InHours(4, "refreshed"), "Main");
        }
        LocalNotifications::CancelNotification(kept);
        LocalNotifications::SendNotification(InHours(48, "later"), "Main");
        // Pushes out any write already queued. Without this flush, a write made too early could
        // still be on its way and the comparison would pass by luck.
        engine::AsyncFileWriter::Shared().Flush();
        EXPECT_EQ(ReadAll(file), before) << "written before the outermost batch ended";
    }
    engine::AsyncFileWriter::Shared().Flush();
    const std::string after = ReadAll(file);
    // The quotes are part of the search, so it finds the title as a whole JSON string and not the
    // same letters inside another word.
    EXPECT_EQ(after.find("\"kept\""), std::string::npos);
    EXPECT_NE(after.find("\"refreshed\""), std::string::npos);
    EXPECT_NE(after.find("\"later\""), std::string::npos);
    LocalNotifications::Close();
    LocalNotifications::Open(file);
    // Three were sent and one was cancelled, so two come back from the file.
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
}
