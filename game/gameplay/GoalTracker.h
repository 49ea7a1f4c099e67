#pragma once
// GoalTracker: counts what the achievements and the daily missions ask for
// as the game goes (bursts, bosses, merges, powers, purchases, money earned,
// rebirths, days played, items owned, time in play), keeps the day's
// missions, raises an event when a goal gets done, and pays a claim once.
// Counters live in the save record beside the progress they count and mark
// it changed, so the save-on-change keeps both together.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/Singleton.h"
#include "game/gameplay/GoalBook.h"
#include "game/tasks/TaskCallback.h"

namespace Nimbo {

enum class SpecialPower;

class GoalTracker : public Singleton<GoalTracker> {
public:
    static inline engine::Event<const Goals::Achievement&> onAchievementCompleted;
    static inline engine::Event<const DailyMission&> onMissionCompleted;
    // Anything a goals screen or badge shows changed (counts, claims, a new set).
    static inline engine::Event<> onGoalsChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static Goals::GoalBook Book();
    // The device's UTC clock, in Unix seconds, as the daily gift reads it:
    // a clock set back shows at once.
    static std::uint32_t UtcNow();
    static Goals::ProgressContext Context();
    // Money a claim worth this many minutes of the grid's income pays now.
    static std::uint64_t RewardFor(int minutes, int step);
    // Pay once and true, or false when it is not done or already claimed.
    bool ClaimAchievement(const Goals::Achievement& achievement);
    bool ClaimMission(std::size_t slot);
    bool RerollMissions();
    // A number that changes whenever a count or claim does: screens redraw on it.
    std::uint64_t revision() const { return m_revision; }

private:
    void Begin();
    void Count(Goals::Stat stat, std::uint64_t amount);
    void OnPower(SpecialPower power);
    void Observe();
    void ObserveRebirths();
    void CheckDay();
    void Changed();
    void Pay(std::uint64_t amount);
    void SnapshotDone();
    void AnnounceDone();
    static void ReportNearestMission(const Goals::GoalBook& book, const std::vector<DailyMission>& missions);

    std::vector<engine::Subscription> m_subscriptions;
    Tasking::TaskCallback m_onMerge;
    std::optional<int> m_planet;
    std::optional<int> m_spawned;
    std::optional<std::uint32_t> m_day;
    double m_playSeconds = 0.0;
    double m_nextDayCheck = 0.0;
    bool m_begun = false;
    bool m_paying = false;
    bool m_dirty = false;
    std::uint64_t m_revision = 0;
    std::vector<char> m_achievementDone;
    std::vector<char> m_missionDone;
};

} // namespace Nimbo
