/*
 * Test files alias TempDataDir to name their suites, and the path joins suite, test name and pid,
 * so parallel runs do not collide.
 */
#pragma once
// A fresh temporary data directory per test, set as the engine's data dir.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Paths.h"

class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
            ("shardfall-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same pid may have left.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Paths::SetDataDir(m_dir);
    }
    void TearDown() override
    {
        // Reset first, so the engine does not point at a deleted directory.
        engine::Paths::ResetDataDir();
        std::filesystem::remove_all(m_dir);
    }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};
