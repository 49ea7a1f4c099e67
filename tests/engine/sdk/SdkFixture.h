#pragma once

#include "engine/core/Clock.h"
#include "engine/core/ContextState.h"
#include "engine/sdk/MainThread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fake clock, a context of its own and a fresh temporary directory per test.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::Set(&clock);
        dir = std::filesystem::temp_directory_path() /
            ("shardfall-sdk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        engine::Clock::Set(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Advances real time and pumps the answers that are due, like one frame.
    void Frame(double seconds = 1.0 / 60.0)
    {
        clock.Advance(seconds);
        engine::sdk::MainThread::Pump();
    }

    // A final newline adds no empty entry, and a file that cannot be opened gives an empty list.
    static std::vector<std::string> Lines(const std::filesystem::path& file)
    {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    engine::ContextState context;
    engine::FakeClock clock{engine::FakeClock::UtcFromUnixSeconds(1767225600)};
    std::filesystem::path dir;
};
