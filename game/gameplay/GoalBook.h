#pragma once
// The rules of the achievements and the daily missions over their save
// record: counting, what is done, claims (each pays once), the day's
// missions and their reroll. It reads no clock and pays nothing: the goal
// tracker hands it the UTC day and the player's progress, and pays claims.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/GoalCatalogue.h"
#include "game/save/SavedDatas.h"

namespace Nimbo::Goals {

// What the day's missions are scaled to.
struct ProgressContext {
    int planetIndex = 0;
    int bestTurretLevel = 0;
    int maxTurretLevel = 20;
    // Meteorite, nuke, meteor rain, lightning.
    bool powerUnlocked[4] = {true, false, false, false};
    bool shopItemLeft = false;
    std::uint64_t incomePerMinute = 0;
};

class GoalBook {
public:
    static constexpr std::uint32_t kSecondsPerDay = 86'400;
    static std::uint32_t DayOf(std::uint32_t unixSeconds) { return unixSeconds / kSecondsPerDay; }

    explicit GoalBook(GoalsProgress& progress) : m_p(progress) {}

    // At most this many claims are kept: a hand-edited save cannot make every
    // look at the claims slow. Ids this build does not know stay (a newer
    // build's), each once.
    static constexpr std::size_t kMaxClaims = 1024;
    // True when the stored claims had to be cut down.
    bool Normalize();

    std::uint64_t Count(Stat stat) const;
    // Saturating; false when nothing changed.
    bool Add(Stat stat, std::uint64_t amount);
    // The stat becomes at least value (levels, items owned).
    bool Raise(Stat stat, std::uint64_t value);

    bool IsDone(const Achievement& a) const { return Count(a.stat) >= a.target; }
    bool IsClaimed(const Achievement& a) const;
    // True once: the achievement is done and was not claimed before.
    bool Claim(const Achievement& a);

    // A launch or the UTC day changing under a running game: a later day
    // than any seen before counts one more day played and draws a new set of
    // missions with a fresh reroll. An earlier day (the clock set back)
    // changes nothing: the set stays until the clock passes its day again,
    // so going back and forth never counts a day or draws a set twice. A
    // stored set of another size or with a kind this build does not know is
    // drawn again. True when the record changed.
    bool StartDay(std::uint32_t day, const ProgressContext& context);

    // How far a mission is, at most its target.
    std::uint64_t Progress(const DailyMission& m) const;
    bool IsDone(const DailyMission& m) const;
    // True once per mission: it is done and was not claimed.
    bool ClaimMission(std::size_t slot);
    bool CanReroll() const;
    // Redraws the missions not yet done, once a day. True when it did.
    bool Reroll(const ProgressContext& context);

    // Achievements and missions done and waiting for their claim.
    int Claimable() const;

private:
    DailyMission Draw(std::uint64_t seed, const ProgressContext& context, const std::vector<std::string>& avoid) const;
    bool SetIsValid() const;

    GoalsProgress& m_p;
};

// How much a kind asks of a player at this progress; 0 when the kind is not
// offered (a power still locked, the top turret level reached, nothing left
// in the shop).
std::uint64_t MissionTarget(const MissionKind& kind, const ProgressContext& context);

} // namespace Nimbo::Goals
