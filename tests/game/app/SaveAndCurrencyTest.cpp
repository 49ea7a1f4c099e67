/*
 * Checks how Session changes currency balances and when it writes the save file. The fixture boots
 * the game and logs currency events into a shared journal, so a test can compare order and amounts
 * in one go. The save tests delete the file, make a change, step the harness for a given time and
 * see whether the file came back. Currency tests check the balance, the journal, the haptic count
 * and the logged errors together, because one call can touch all four.
 */
#include "AppFixture.h"

#include <limits>

#include "engine/core/Time.h"
#include "game/save/SaveFile.h"

using Nimbo::Session;
using Nimbo::FeedbackFlags;

class AppSaveAndCurrency : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        BootAndStart();
        // The change event carries the new balance and the added event the amount gained; the word
        // in front keeps them apart in the journal.
        changes.push_back(Session::onCurrencyChange.Subscribe(
            [this](const std::string& c, std::uint64_t v) { journal.push_back("change " + c + " " + std::to_string(v)); }));
        changes.push_back(Session::onCurrencyAdded.Subscribe(
            [this](const std::string& c, std::uint64_t v) { journal.push_back("added " + c + " " + std::to_string(v)); }));
        // Booting writes to the journal too, so it is emptied last; the tests compare its whole
        // contents.
        journal.clear();
        engine::sdk::Haptics::ClearHistory();
    }
    bool Saved() const { return std::filesystem::exists(DataFile(Nimbo::GameDatas::kSaveFileName)); }
    std::vector<engine::Subscription> changes;
};

// A change after a quiet spell is written at the next frame; changes that
// follow within the save interval wait for it and share one write; nothing
// changed, nothing written.
TEST_F(AppSaveAndCurrency, ChangesAreWrittenSoonAndAtMostOncePerInterval)
{
    const double interval = Session::kSaveInterval;
    struct Step {
        const char* change; // what the player did, or nullptr
        double wait;        // seconds stepped after it
        bool written;       // a new file landed by then
    };
    // The rows build on each other. The merge is written at once after the quiet first row. The
    // purchase and the burst fall within the interval that this write opened, so they wait. The
    // second half interval after the setting carries the clock past it, and one write covers all
    // three.
    const Step steps[] = {
        {nullptr, interval + 0.5, false},
        {"merge", 0.05, true},
        {"buy", 0.05, false},
        {"burst", interval * 0.5, false},
        {"setting", interval * 0.5, true},
        {nullptr, interval * 2, false},
        {"reward", 0.05, true},
    };
    engine::Time::timeScale(1.f);
    // Lets the interval of any save made while starting run out before the first row.
    harness->StepSeconds(interval);
    auto& d = Session::datas();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change ? s.change : "nothing");
        // The flush must come before the removal: a write still in progress could otherwise put
        // the file back and count for this step. It does not bring a waiting save forward, as the
        // purchase and burst rows flush again and still expect no file.
        Nimbo::GameDatas::FlushSaves();
        std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
        const std::string change = s.change ? s.change : "";
        if (change == "merge") {
            // The list is edited through a reference, so Changed() has to announce it; the setters
            // below need no such call.
            d.GetAllMergeObjectData().push_back({0, 3});
            d.Changed();
        }
        if (change == "buy") d.nbrOfMergeObjectSpawned(d.nbrOfMergeObjectSpawned() + 1);
        if (change == "burst") d.CurrentPlanetIndex(d.CurrentPlanetIndex() + 1);
        if (change == "setting") d.isFPSCounterVisible(true);
        if (change == "reward") Session::AddCurrency("Soft", 25, FeedbackFlags::None);
        harness->StepSeconds(s.wait);
        Nimbo::GameDatas::FlushSaves();
        EXPECT_EQ(Saved(), s.written);
    }
    // The file read here is the one from the reward row, the earlier ones having been deleted. It
    // still holds the setting, the planet and the purchase, so a save contains the full state and
    // not just the latest change.
    const auto saved = Nimbo::ReadSaveFile(DataFile(Nimbo::GameDatas::kSaveFileName));
    EXPECT_TRUE(saved.datas.isFPSCounterVisible);
    EXPECT_EQ(saved.datas.currentPlanetIndex, d.CurrentPlanetIndex());
    EXPECT_EQ(saved.datas.nbrOfMergeObjectSpawned, d.nbrOfMergeObjectSpawned());
}

TEST_F(AppSaveAndCurrency, SaveIntervalCountsRealTimeEvenWhenGameTimeStops)
{
    harness->StepSeconds(Session::kSaveInterval);
    Nimbo::GameDatas::FlushSaves();
    std::filesystem::remove(DataFile(Nimbo::GameDatas::kSaveFileName));
    engine::Time::timeScale(0.f);
    // The request only marks the save as pending. The frames stepped at time scale 0 have to write
    // it, which a countdown in game time would never do.
    Session::SaveGameDatas();
    EXPECT_TRUE(Session::isSavePending());
    harness->StepSeconds(0.1);
    engine::Time::timeScale(1.f);
    Nimbo::GameDatas::FlushSaves();
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(Session::isSavePending());
}

TEST_F(AppSaveAndCurrency, AddCreatesTheBalanceAndRaisesChangeThenAdded)
{
    // Adding zero raises neither event.
    Session::AddCurrency("Gem", 0);
    EXPECT_TRUE(journal.empty());
    Session::AddCurrency("Gem", 5, FeedbackFlags::Haptic);
    Session::AddCurrency("Gem", 7, FeedbackFlags::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Gem 5", "added Gem 5", "change Gem 12", "added Gem 7"}));
    EXPECT_EQ(Session::datas().GetCurrencyValue("Gem"), 12u);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
    EXPECT_TRUE(Session::isSavePending()) << "a balance is progress";
}

TEST_F(AppSaveAndCurrency, RemoveSaturatesAtZeroAndLogsTheMistake)
{
    Session::SetCurrency("Soft", 10, FeedbackFlags::None);
    // Removing zero leaves no journal entry; the next call takes 10 to 6.
    Session::RemoveCurrency("Soft", 0);
    Session::RemoveCurrency("Soft", 4, FeedbackFlags::None);
    // Capture starts after the valid calls, so the single error belongs to taking 100 from a
    // balance of 6.
    engine::LogCapture log;
    Session::RemoveCurrency("Soft", 100, FeedbackFlags::Haptic);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Session::datas().GetCurrencyValue("Soft"), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft 10", "change Soft 6", "change Soft 0"}));
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
}

TEST_F(AppSaveAndCurrency, SetToZeroStillRaisesTheChange)
{
    Session::AddCurrency("Soft", 3, FeedbackFlags::None);
    journal.clear();
    Session::SetCurrency("Soft", 0, FeedbackFlags::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft 0"}));
    EXPECT_EQ(Session::datas().GetCurrencyValue("Soft"), 0u);
}

TEST_F(AppSaveAndCurrency, DefaultFeedbackComesFromTheConfiguration)
{
    Session::config().game.gainCurrencyDefaultFeedback = FeedbackFlags::Haptic;
    Session::AddCurrency("Soft", 1);
    // Both calls leave the feedback out. One impact in total means the gain setting does not reach
    // removals.
    Session::RemoveCurrency("Soft", 1);
    EXPECT_EQ(engine::sdk::Haptics::Count(engine::sdk::HapticTypes::LightImpact), 1u);
}

TEST_F(AppSaveAndCurrency, AddSaturatesAtTheLimitAndLogsTheMistake)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    Session::SetCurrency("Soft", kMax - 5, FeedbackFlags::None);
    journal.clear();
    engine::LogCapture log;
    // Plain unsigned addition would wrap round to 4 here. The balance stops at the limit instead,
    // and the added event reports 5 of the 10.
    Session::AddCurrency("Soft", 10, FeedbackFlags::None);
    EXPECT_EQ(Session::datas().GetCurrencyValue("Soft"), kMax);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("stops at " + std::to_string(kMax)));
    // The added amount reported is what the balance really gained.
    EXPECT_EQ(journal, (std::vector<std::string>{"change Soft " + std::to_string(kMax), "added Soft 5"}));

    // Nothing can be gained at the limit, yet the attempt is logged again; the count of 2 includes
    // the first error.
    Session::AddCurrency("Soft", kMax, FeedbackFlags::None);
    EXPECT_EQ(Session::datas().GetCurrencyValue("Soft"), kMax);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}
