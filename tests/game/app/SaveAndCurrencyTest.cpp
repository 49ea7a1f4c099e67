/*
 * Tests the delayed save and the currency operations of a started application. The fixture writes
 * each balance event as a line of text into the journal, so a test can compare order and values
 * together. In those lines change carries the new balance and added the amount gained. Journal and
 * haptic history are cleared last in SetUp, so that start-up leaves nothing in the counts.
 */
#include "AppFixture.h"

#include <limits>

using Nimbo::ApplicationManager;
using Nimbo::FeedbackFlags;

class AppSaveAndCurrency : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        changes.push_back(ApplicationManager::onCurrencyChange.Subscribe(
            [this](const std::string& c, std::uint64_t v) { journal.push_back("change " + c + " " + std::to_string(v)); }));
        changes.push_back(ApplicationManager::onCurrencyAdded.Subscribe(
            [this](const std::string& c, std::uint64_t v) { journal.push_back("added " + c + " " + std::to_string(v)); }));
        journal.clear();
        engine::sdk::Haptics::ClearHistory();
    }
    bool Saved() const { return std::filesystem::exists(DataFile(Nimbo::GameDatas::kSaveFileName)); }
    std::vector<engine::Subscription> changes;
};

// A new request restarts the one-second wait. At 1.4 s the first request alone would already have
// been written, but only 0.9 s have passed since the second; 1.1 s after it the file is there. The
// last part shows that one wait makes one write.
TEST_F(AppSaveAndCurrency, DeferredSaveWritesOnceASecondAfterTheLastRequest)
{
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    ApplicationManager::SaveGameDatas();
    harness->StepSeconds(0.5);
    ApplicationManager::SaveGameDatas();
    harness->StepSeconds(0.9);
    EXPECT_FALSE(Saved());
    harness->StepSeconds(0.2);
    EXPECT_TRUE(Saved());
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    harness->StepSeconds(2);
    EXPECT_FALSE(Saved());
}

TEST_F(AppSaveAndCurrency, DeferredSaveCountsRealTimeEvenWhenGameTimeStops)
{
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    // Scale 0 stops game time, and a wait counted in it would not end.
    engine::Time::timeScale(0.f);
    ApplicationManager::SaveGameDatas();
    harness->StepSeconds(1.1);
    engine::Time::timeScale(1.f);
    EXPECT_TRUE(Saved());
}

// A currency without a balance starts from 0, so 5 and then 7 give 12. Adding 0 raises nothing,
// and none of these additions asks for a save.
TEST_F(AppSaveAndCurrency, AddCreatesTheBalanceAndRaisesChangeThenAdded)
{
    ApplicationManager::AddCurrency("Gem", 0);
    EXPECT_TRUE(journal.empty());
    ApplicationManager::AddCurrency("Gem", 5, FeedbackFlags::Haptic);
    ApplicationManager::AddCurrency("Gem", 7, FeedbackFlags::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Gem 5", "added Gem 5", "change Gem 12", "added Gem 7"}));
    EXPECT_EQ(ApplicationManager::datas().GetCurrencyValue("Gem"), 12u);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
    EXPECT_FALSE(ApplicationManager::isSavePending());
}

// 10 - 4 leaves 6, and taking 100 from that stops at 0 instead of wrapping, with one error logged.
// Removing 0 raises nothing, and no removal here raises added.
TEST_F(AppSaveAndCurrency, RemoveSaturatesAtZeroAndLogsTheMistake)
{
    ApplicationManager::SetCurrency("Soft", 10, FeedbackFlags::None);
    ApplicationManager::RemoveCurrency("Soft", 0);
    ApplicationManager::RemoveCurrency("Soft", 4, FeedbackFlags::None);
    engine::LogCapture log;
    ApplicationManager::RemoveCurrency("Soft", 100, FeedbackFlags::Haptic);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ApplicationManager::datas().GetCurrencyValue("Soft"), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft 10", "change Soft 6", "change Soft 0"}));
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
}

TEST_F(AppSaveAndCurrency, SetToZeroStillRaisesTheChange)
{
    ApplicationManager::AddCurrency("Soft", 3, FeedbackFlags::None);
    journal.clear();
    ApplicationManager::SetCurrency("Soft", 0, FeedbackFlags::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft 0"}));
    EXPECT_EQ(ApplicationManager::datas().GetCurrencyValue("Soft"), 0u);
}

// Only the addition falls back to the configured gain feedback; the removal, left at its own
// default, adds no haptic.
TEST_F(AppSaveAndCurrency, DefaultFeedbackComesFromTheConfiguration)
{
    ApplicationManager::config().game.gainCurrencyDefaultFeedback = FeedbackFlags::Haptic;
    ApplicationManager::AddCurrency("Soft", 1);
    ApplicationManager::RemoveCurrency("Soft", 1);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
}

// Wrapping would turn kMax - 5 + 10 into 4. The balance stops at kMax instead, and added reports
// 5, the part that fitted. Adding once more at the limit leaves the balance alone but logs a
// second error.
TEST_F(AppSaveAndCurrency, AddSaturatesAtTheLimitAndLogsTheMistake)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    ApplicationManager::SetCurrency("Soft", kMax - 5, FeedbackFlags::None);
    journal.clear();
    engine::LogCapture log;
    ApplicationManager::AddCurrency("Soft", 10, FeedbackFlags::None);
    EXPECT_EQ(ApplicationManager::datas().GetCurrencyValue("Soft"), kMax);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("stops at " + std::to_string(kMax)));
    // The added amount reported is what the balance really gained.
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft " + std::to_string(kMax), "added Soft 5"}));

    ApplicationManager::AddCurrency("Soft", kMax, FeedbackFlags::None);
    EXPECT_EQ(ApplicationManager::datas().GetCurrencyValue("Soft"), kMax);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}
