#pragma once
// How a run felt, minute by minute, for --report: what each minute earned
// (and from what: turrets' shots, powers, the rest), spent and bought, where
// play stood at its end, how fast the game ran, and how long the player had
// nothing to do (no buy, merge, power or boost possible, a boost only for a
// player who would watch its video now) and the longest unbroken stretch of
// it in the first ten minutes and the first hour. Beside it the boss
// fights (each boss's first try), the win panel's reward against the income
// of the moment, and every offer of money earned while away.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace Nimbo {

class PacingReport {
public:
    PacingReport();
    PacingReport(const PacingReport&) = delete;
    PacingReport& operator=(const PacingReport&) = delete;

    // Whether the player would watch a rewarded video now; without it a
    // boost offered counts as something to do.
    void SetVideoAppetite(std::function<bool()> wouldWatch) { m_wouldWatch = std::move(wouldWatch); }
    // After every frame, once the save is up.
    void Observe();
    // Adds "minutes", "nothingToDo", "bosses", "wins" and "offlineEarnings".
    void Write(nlohmann::ordered_json& r) const;

private:
    struct Minute {
        double seconds = 0.0; // loop seconds covered
        double gameSeconds = 0.0;
        std::uint64_t earned = 0;
        std::uint64_t fromTurrets = 0;
        std::uint64_t fromPowers = 0;
        std::uint64_t spent = 0;
        int turretsBought = 0;
        double nothingToDoSeconds = 0.0;
        std::uint64_t turretPrice = 0;
        int planet = 0;
    };
    struct Boss {
        int planet = 0;
        int fights = 0;
        double firstFightSeconds = 0.0;
        std::optional<bool> firstTryWon;
        std::optional<double> wonSeconds;
    };
    struct Win {
        int planet;
        double loopSeconds;
        std::uint64_t reward;
        double incomePerMinute;
    };
    struct Offline {
        std::uint64_t amount;
        std::uint32_t secondsAway;
        std::uint32_t secondsPaid;
    };

    struct Stretches {
        double first10Min = 0.0;
        double firstHour = 0.0;
        double whole = 0.0;
    };

    bool NothingToDo() const;
    void Stretch(double loop);
    void CloseMinute();
    void Earned(std::uint64_t amount);
    void BossFightStarts();
    void LevelEnds(bool won);
    double IncomePerMinute() const;

    std::vector<Minute> m_minutes;
    Minute m_current;
    std::optional<double> m_lastLoop;
    double m_lastGame = 0.0;
    std::optional<int> m_spawned;
    // Turrets' and powers' payments of the last two minutes (loop seconds, amount).
    std::deque<std::pair<double, std::uint64_t>> m_recentIncome;
    double m_firstLoop = 0.0;
    std::function<bool()> m_wouldWatch;
    std::optional<double> m_idleSince; // loop seconds the stretch with nothing to do began
    Stretches m_longestIdle;

    int m_fought = 0;
    int m_won = 0;
    int m_failed = 0;
    int m_revived = 0;
    bool m_resuming = false; // a revive goes on with the fight it saved
    std::optional<std::size_t> m_fighting;
    std::vector<Boss> m_bosses;
    std::optional<int> m_winPending; // the boss won, until the win panel shows
    std::vector<Win> m_wins;
    std::vector<Offline> m_offline;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Nimbo
