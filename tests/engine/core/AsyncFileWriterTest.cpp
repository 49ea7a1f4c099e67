#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DataDirFixture.h"
#include "support/BuildSkips.h"

namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

using CoreAsyncFileWriter = TempDataDir;

// A writer whose first write is held on the disk until released; what lands
// and what each caller is told are kept in order.
struct HeldWriter {
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> landed; // only the worker touches it until Flush returns
    std::vector<std::string> told;
    bool first = true;
    engine::AsyncFileWriter writer{
        [this](const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
            if (first) {
                first = false;
                started.set_value();
                released.wait();
            }
            landed.emplace_back(bytes.begin(), bytes.end());
            return engine::WriteFileAtomically(path, bytes, error);
        }};

    engine::AsyncFileWriter::Completion Tell(std::string name)
    {
        return [this, name](bool ok, const std::string&) { told.push_back(name + (ok ? " ok" : " failed")); };
    }
};

} // namespace

// The first write is held on the disk while three newer buffers arrive: the
// held one lands, then only the newest; the two in between are replaced
// unwritten, and nothing older lands after something newer.
TEST_F(CoreAsyncFileWriter, SlowWriteLetsOnlyTheNewestBufferLandAfterIt)
{
    SKIP_WITHOUT_THREADS();
    const auto file = dir() / "save.bin";
    HeldWriter held;
    held.writer.Submit(file, Bytes("v1"), held.Tell("v1"));
    held.started.get_future().wait();
    for (const char* v : {"v2", "v3", "v4"}) held.writer.Submit(file, Bytes(v), held.Tell(v));
    held.writer.Poll();
    EXPECT_TRUE(held.told.empty()) << "completions run only on the caller of Poll or Flush, once written";
    held.release.set_value();
    held.writer.Flush();

    EXPECT_EQ(held.landed, (std::vector<std::string>{"v1", "v4"}));
    EXPECT_EQ(held.told, (std::vector<std::string>{"v1 ok", "v4 ok"}));
    EXPECT_EQ(ReadAll(file), "v4");
}

TEST_F(CoreAsyncFileWriter, ManyWritesInARowEndWithTheNewestOnEveryPath)
{
    engine::AsyncFileWriter writer;
    for (int i = 0; i < 300; ++i)
        for (const char* name : {"a.bin", "b.bin"}) writer.Submit(dir() / name, Bytes(name + std::to_string(i)));
    writer.Flush();
    EXPECT_EQ(ReadAll(dir() / "a.bin"), "a.bin299");
    EXPECT_EQ(ReadAll(dir() / "b.bin"), "b.bin299");
    for (const auto& entry : std::filesystem::directory_iterator(dir()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // After a flush the writer starts again on the next submit.
    writer.Submit(dir() / "a.bin", Bytes("again"));
    writer.Flush();
    EXPECT_EQ(ReadAll(dir() / "a.bin"), "again");
}

TEST_F(CoreAsyncFileWriter, FailureComesBackToTheFlushingThreadWithItsReason)
{
    SKIP_WITHOUT_THREADS();
    std::filesystem::create_directories(dir() / "taken");
    // A directory in the file's place: the rename fails.
    const auto file = dir() / "taken";
    engine::AsyncFileWriter writer;
    bool ok = true;
    std::string reason;
    std::thread::id where;
    writer.Submit(file, Bytes("x"), [&](bool landed, const std::string& error) {
        ok = landed;
        reason = error;
        where = std::this_thread::get_id();
    });
    writer.Flush();
    EXPECT_FALSE(ok);
    EXPECT_NE(reason.find("cannot replace"), std::string::npos) << reason;
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// What a pause leaves: the file is under its name when Replace returns, an
// older buffer being written is waited for and a pending one dropped, so
// neither lands over it; the fsync comes back through Flush. A replacement
// that cannot be made is told at once.
TEST_F(CoreAsyncFileWriter, ReplaceIsVisibleAtOnceAndNothingOlderLandsOverIt)
{
    SKIP_WITHOUT_THREADS();
    const auto file = dir() / "save.bin";
    const auto other = dir() / "other.bin";
    HeldWriter held;
    held.writer.Submit(file, Bytes("old, being written"), held.Tell("written"));
    held.started.get_future().wait();
    held.writer.Submit(other, Bytes("o1"), held.Tell("other"));
    held.writer.Submit(file, Bytes("old, pending"), held.Tell("pending"));
    auto replaced = std::async(std::launch::async, [&] { held.writer.Replace(file, Bytes("new"), held.Tell("replaced")); });
    EXPECT_EQ(replaced.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the write in flight on the same path is waited for";
    held.release.set_value();
    replaced.get();
    EXPECT_EQ(ReadAll(file), "new") << "visible when Replace returns, before any flush";
    held.writer.Flush();
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(ReadAll(other), "o1");
    EXPECT_EQ(held.landed, (std::vector<std::string>{"old, being written", "o1"}));
    EXPECT_EQ(held.told, (std::vector<std::string>{"written ok", "other ok", "replaced ok"}));

    held.told.clear();
    std::filesystem::create_directories(dir() / "taken");
    held.writer.Replace(dir() / "taken", Bytes("x"), held.Tell("onto a directory"));
    EXPECT_EQ(held.told, (std::vector<std::string>{"onto a directory failed"}));
    held.writer.Flush();
    EXPECT_EQ(held.told.size(), 1u);
}
