#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/RunReport.h"
#include "engine/core/Log.h"

namespace {

class CliRunReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
            ("shardfall-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

} // namespace

// A FIFO in place of the analytics log has no writer: reading it must not wait.
TEST_F(CliRunReport, AFifoInPlaceOfTheAnalyticsLogDoesNotHang)
{
    ASSERT_EQ(::mkfifo((dir() / "analytics.jsonl").c_str(), 0644), 0);
    const std::string out = (dir() / "report.json").string();
    EXPECT_EXIT(
        {
            ::alarm(10);
            Shardfall::RunReport report(dir());
            std::exit(report.Write(out, 1.0) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(out);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("\"eventCounts\": {}"), std::string::npos);
}

TEST_F(CliRunReport, ATargetThatCannotTakeTheReportFailsWithOneLine)
{
    ASSERT_EQ(::mkfifo((dir() / "fifo").c_str(), 0644), 0);
    const std::string targets[] = {"/dev/full", "/proc/version", dir().string(), (dir() / "fifo").string(),
        (dir() / "missing" / "r.json").string()};
    Shardfall::RunReport report(dir());
    for (const auto& target : targets) {
        engine::LogCapture log;
        EXPECT_FALSE(report.Write(target, 1.0)) << target;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << target;
        std::string error;
        // A full disk shows only when the bytes go in.
        EXPECT_EQ(Shardfall::RunReport::CheckWritable(target, error), target == "/dev/full") << target;
    }

    // The check leaves a file it had to create as it found it: absent.
    std::string error;
    const auto fresh = dir() / "r.json";
    EXPECT_TRUE(Shardfall::RunReport::CheckWritable(fresh.string(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_TRUE(report.Write(fresh.string(), 1.0));
    EXPECT_GT(std::filesystem::file_size(fresh), 0u);
}
