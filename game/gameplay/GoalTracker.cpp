/*
 * Feeds what happens in the game into the saved goal counters and turns the results into events
 * and payments. Counts come in two ways: events subscribed to in Awake, and Observe, which
 * compares the save with the last look on each Update. Each change to the record is followed by
 * Changed, which raises a dirty flag; Update then compares every goal with its done mark and
 * announces the new ones. Begin has to set those marks first, or old progress would be announced
 * as new.
 */
#include "game/gameplay/GoalTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeObject.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/save/GameDatas.h"
#include "game/save/UpgradeAsset.h"
#include "game/session/GameFlow.h"
#include "game/session/MissionReminder.h"
#include "game/session/Rebirth.h"
#include "game/session/Session.h"

namespace Nimbo {
namespace {

using Goals::Stat;

// The currency that counts as earned and that claims are paid in; the listener in Awake and Pay
// have to agree on it for m_paying to work.
constexpr const char* kMoney = "Soft";
// How often the UTC day is looked at, in unscaled seconds.
constexpr double kDayCheckInterval = 1.0;

} // namespace

std::uint32_t GoalTracker::UtcNow()
{
    const std::int64_t now = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    // A clock before 1970 gives 0 and one past the 32-bit range gives its maximum; a bare cast
    // would wrap to an unrelated day.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(now, 0, std::numeric_limits<std::uint32_t>::max()));
}

namespace {

std::uint64_t IncomePerMinute()
{
    GameFlow* flow = GameFlow::Current();
    if (!flow || !flow->mergeArea) return 0;
    std::vector<MergeObject*> turrets;
    flow->mergeArea->GetAllCurrentMergeObjects(turrets);
    double perSecond = 0.0;
    for (MergeObject* mo : turrets)
        if (const auto* turret = mo ? mo->GetComponent<Turret>() : nullptr) perSecond += turret->GetMoneyGeneratedPerSecond();
    const double perMinute = perSecond * 60.0;
    // Written as a negation so that NaN also ends up as 0.
    if (!(perMinute > 0.0)) return 0;
    // 1.8e19 lies just under 2^64. Casting a double beyond the integer's range is undefined, so
    // large incomes saturate instead.
    return perMinute >= 1.8e19 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(perMinute);
}

// Items owned beyond each type's first, which every player has.
std::uint64_t ItemsOwned(GameDatas& datas)
{
    // Index 0 is the item everyone has: a list of 0, 3 and 7 counts as 2.
    std::uint64_t n = 0;
    for (const auto& type : datas.unlockableContentDataArray())
        n += static_cast<std::uint64_t>(std::count_if(type.unlockedContentList.begin(), type.unlockedContentList.end(),
                                                      [](std::int32_t i) { return i != 0; }));
    return n;
}

int HighestTurretLevel(GameDatas& datas)
{
    // The saved record alone decides when there is no grid; otherwise the higher of the two wins.
    int level = datas.CurrentHighestTurretLevel();
    if (const GameFlow* flow = GameFlow::Current(); flow && flow->mergeArea)
        level = std::max(level, flow->mergeArea->GetHighestMergeObjectLvl());
    return level;
}

} // namespace

// The book is a temporary but refers to the saved record itself, so each one made here reads and
// writes the same counters.
Goals::GoalBook GoalTracker::Book() { return Goals::GoalBook(Session::datas().savedDatas().goals); }

Goals::ProgressContext GoalTracker::Context()
{
    GameDatas& datas = Session::datas();
    const GameSettings& game = Session::settings().game;
    Goals::ProgressContext c;
    c.planetIndex = datas.CurrentPlanetIndex();
    // The counter has 64 bits, so it is capped before it is narrowed to int.
    c.bestTurretLevel = static_cast<int>(std::min<std::uint64_t>(Book().Count(Stat::TurretLevel), 1'000));
    // Without a session the default maximum in ProgressContext stays.
    if (Session::isInitialized()) c.maxTurretLevel = static_cast<int>(Session::assets().mergeObjects.size());
    // A power comes with its planet, numbered from 1.
    c.powerUnlocked[1] = c.planetIndex >= game.levelUnlockNuke - 1;
    // The setting counts planets from 1 and the index from 0: a setting of 5 opens the power at
    // index 4. Entry 0, the meteorite, keeps its default of true.
    c.powerUnlocked[2] = c.planetIndex >= game.levelUnlockMeteoriteRain - 1;
    c.powerUnlocked[3] = c.planetIndex >= game.levelUnlockLightning - 1;
    c.shopItemLeft = datas.HasRandomUnlockableContentRemaining();
    c.incomePerMinute = IncomePerMinute();
    return c;
}

std::uint64_t GoalTracker::RewardFor(int minutes, int step)
{
    // The least a claim pays, so that one with no income still gives something: 100 at step 0, 300
    // at step 2.
    const std::uint64_t floor = 100ull * static_cast<std::uint64_t>(std::max(step, 0) + 1);
    const std::uint64_t income = IncomePerMinute();
    const auto m = static_cast<std::uint64_t>(std::max(minutes, 1));
    // Dividing first shows whether the product would overflow, in which case it saturates. With an
    // income of 50, 4 minutes and step 2, pay is 200 and the floor of 300 wins.
    const std::uint64_t pay = income > std::numeric_limits<std::uint64_t>::max() / m ? std::numeric_limits<std::uint64_t>::max() : income * m;
    return std::max(pay, floor);
}

void GoalTracker::Awake()
{
    Singleton<GoalTracker>::Awake();
    if (!IsAlive()) return;
    // Kept in a member because OnDestroy needs the same callback to remove it.
    m_onMerge = [this] { Count(Stat::Merges, 1); };
    MergeTile::onMergeSuccess += m_onMerge;
    m_subscriptions.push_back(SpecialProjectileManager::onPowerLaunched.Subscribe([this](SpecialPower p) { OnPower(p); }));
    m_subscriptions.push_back(UpgradeAsset::onUpgradeDone.Subscribe([this](const std::string&) { Count(Stat::Upgrades, 1); }));
    // The rebirths stored are the count, so a kill between a rebirth and the
    // next save of the goals loses none.
    m_subscriptions.push_back(Rebirth::onRebirth.Subscribe([this](const Rebirth::Outcome&) { ObserveRebirths(); }));
    m_subscriptions.push_back(Session::onCurrencyAdded.Subscribe([this](const std::string& currency, std::uint64_t amount) {
        // What the goals pay is not counted as earned, or claims would feed more claims.
        if (currency == kMoney && !m_paying) Count(Stat::MoneyEarned, amount);
    }));
}

void GoalTracker::Start() { Begin(); }

// What the save held at the launch is the baseline: none of it is announced.
void GoalTracker::Begin()
{
    // Called from Start and then from Update until the session is ready; m_begun makes the rest
    // run once.
    if (m_begun || !Session::isInitialized()) return;
    m_begun = true;
    if (Book().Normalize()) {
        engine::Log::Warning("Save data: the achievements claimed held repeats or too many entries and were cut down");
        Changed();
    }
    // The order matters. The first look has no earlier planet or spawn count, so it only stores
    // them, while levels, items and rebirths are raised to what the save shows. The snapshot then
    // marks all goals this completes; taken earlier, it would let them be announced as new.
    Observe();
    ObserveRebirths();
    SnapshotDone();
    // A new day played is done now, and announced.
    CheckDay();
}

void GoalTracker::ObserveRebirths()
{
    // Raises to the stored total instead of adding 1, so repeated calls count nothing twice.
    if (Book().Raise(Stat::Rebirths, static_cast<std::uint64_t>(std::max(Rebirth::Count(Session::datas()), 0)))) Changed();
}

void GoalTracker::OnDestroy() { MergeTile::onMergeSuccess -= m_onMerge; }

void GoalTracker::OnPower(SpecialPower power)
{
    // A launch counts for the general stat and for its own: one nuke moves both the power mission
    // and the nuke mission.
    Count(Stat::Powers, 1);
    switch (power) {
    case SpecialPower::Meteorite: Count(Stat::Meteorite, 1); break;
    case SpecialPower::Nuke: Count(Stat::Nuke, 1); break;
    case SpecialPower::MeteoriteRain: Count(Stat::MeteoriteRain, 1); break;
    case SpecialPower::Lightning: Count(Stat::Lightning, 1); break;
    }
}

void GoalTracker::Count(Stat stat, std::uint64_t amount)
{
    // A counter that is already full reports no change, so the save is not marked for nothing.
    if (Session::isInitialized() && Book().Add(stat, amount)) Changed();
}

void GoalTracker::Changed()
{
    // The book writes the record but does not mark the save, so every successful change to it has
    // to be followed by this call.
    Session::datas().Changed();
    m_dirty = true;
    ++m_revision;
}

void GoalTracker::Update()
{
    if (!m_begun) return Begin();
    Observe();
    if (engine::Time::unscaledTimeAsDouble() >= m_nextDayCheck) CheckDay();
    // Last, so that what this frame's looks found is announced in the same frame.
    if (m_dirty) AnnounceDone();
}

// What the save shows: bursts as the planet index rises (a boss when the
// planet left was one; a rebirth's fall starts the count again), turrets
// bought as the spawn count rises, the highest turret, the items owned and
// the time in play.
void GoalTracker::Observe()
{
    GameDatas& datas = Session::datas();
    Goals::GoalBook book = Book();
    // Gathers the results so that Changed runs at most once a frame. The |= still makes each book
    // call, where || would skip the later ones.
    bool changed = false;
    const int planet = datas.CurrentPlanetIndex();
    if (m_planet && planet > *m_planet) {
        changed |= book.Add(Stat::Bursts, static_cast<std::uint64_t>(planet - *m_planet));
        int bosses = 0;
        // Looks at the planets left behind, not the one reached: going from 3 to 5 adds two bursts
        // and tests 3 and 4.
        for (int p = *m_planet; p < planet; ++p) bosses += GameFlow::IsBossPlanet(p) ? 1 : 0;
        changed |= book.Add(Stat::Bosses, static_cast<std::uint64_t>(bosses));
    }
    // Stored on a fall too: after a drop from 9 to 0, reaching 1 counts as one burst.
    m_planet = planet;
    const int spawned = datas.nbrOfMergeObjectSpawned();
    if (m_spawned && spawned > *m_spawned) changed |= book.Add(Stat::TurretsBought, static_cast<std::uint64_t>(spawned - *m_spawned));
    m_spawned = spawned;
    changed |= book.Raise(Stat::TurretLevel, static_cast<std::uint64_t>(std::max(HighestTurretLevel(datas), 0)));
    changed |= book.Raise(Stat::Cosmetics, ItemsOwned(datas));
    const GameFlow* flow = GameFlow::Current();
    // Paused time does not count, and the unscaled delta keeps the game's speed from stretching
    // it.
    if (flow && flow->inPlay() && engine::Time::timeScale() > 0.f) {
        m_playSeconds += engine::Time::unscaledDeltaTime();
        if (m_playSeconds >= 1.0) {
            const double whole = std::floor(m_playSeconds);
            // The fraction is carried over: 1.25 adds 1 second and leaves 0.25. Adding whole
            // seconds also avoids changing the save every frame.
            m_playSeconds -= whole;
            changed |= book.Add(Stat::PlaySeconds, static_cast<std::uint64_t>(whole));
        }
    }
    if (changed) Changed();
}

void GoalTracker::CheckDay()
{
    // Set before the early returns, so those wait for the next interval too.
    m_nextDayCheck = engine::Time::unscaledTimeAsDouble() + kDayCheckInterval;
    const std::uint32_t day = Goals::GoalBook::DayOf(UtcNow());
    // The day last looked at, which may be one the book refused. Stopping here spares building the
    // context, which walks the whole grid.
    if (m_day && *m_day == day) return;
    m_day = day;
    if (!Book().StartDay(day, Context())) return;
    Changed();
    // A new set is not an achievement of the player: it starts undone.
    m_missionDone.assign(Session::datas().savedDatas().goals.missions.size(), 0);
}

void GoalTracker::SnapshotDone()
{
    const Goals::GoalBook book = Book();
    const auto& all = Goals::Achievements();
    m_achievementDone.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) m_achievementDone[i] = book.IsDone(all[i]) ? 1 : 0;
    const auto& missions = Session::datas().savedDatas().goals.missions;
    m_missionDone.resize(missions.size());
    for (std::size_t i = 0; i < missions.size(); ++i) m_missionDone[i] = book.IsDone(missions[i]) ? 1 : 0;
    // Drops the flag that setting the baseline may have raised.
    m_dirty = false;
}

// Goals done since the last look, each announced once: what was done at the
// launch (or before a new set) is never announced again.
void GoalTracker::AnnounceDone()
{
    // Cleared before the events go out, so a change made by a listener raises it again for the
    // next Update.
    m_dirty = false;
    const Goals::GoalBook book = Book();
    const auto& all = Goals::Achievements();
    m_achievementDone.resize(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (m_achievementDone[i] || !book.IsDone(all[i])) continue;
        // Marked before the event, so the goal cannot be announced a second time from within a
        // listener.
        m_achievementDone[i] = 1;
        onAchievementCompleted.Invoke(all[i]);
    }
    const auto& missions = Session::datas().savedDatas().goals.missions;
    m_missionDone.resize(missions.size(), 0);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (m_missionDone[i] || !book.IsDone(missions[i])) continue;
        m_missionDone[i] = 1;
        onMissionCompleted.Invoke(missions[i]);
    }
    ReportNearestMission(book, missions);
    // Sent even when no goal got done, because the counts on show have moved.
    onGoalsChanged.Invoke();
}

// The reminder a player gets after leaving names the unfinished mission
// closest to done, once it is at least half way.
void GoalTracker::ReportNearestMission(const Goals::GoalBook& book, const std::vector<DailyMission>& missions)
{
    constexpr double kNearlyDone = 0.5;
    const DailyMission* nearest = nullptr;
    // Starting at the threshold makes one test do both jobs: 10 of 20 qualifies and 9 of 20 does
    // not. On a tie the later slot wins.
    double best = kNearlyDone;
    for (const DailyMission& m : missions) {
        // A zero target would divide by zero, and an unknown kind would give a null pointer when
        // the title is made below.
        if (m.claimed || m.target == 0 || book.IsDone(m) || !Goals::FindMissionKind(m.kind)) continue;
        const double share = static_cast<double>(book.Progress(m)) / static_cast<double>(m.target);
        if (share >= best) {
            best = share;
            nearest = &m;
        }
    }
    if (!nearest) return MissionReminder::Clear();
    // Progress stops at the target, so this cannot wrap below zero.
    const std::uint64_t left = nearest->target - book.Progress(*nearest);
    const int remaining = static_cast<int>(std::min<std::uint64_t>(left, std::numeric_limits<int>::max()));
    MissionReminder::Report(Goals::MissionTitle(*Goals::FindMissionKind(nearest->kind), nearest->target), remaining);
}

void GoalTracker::Pay(std::uint64_t amount)
{
    // Raised around the call so that the listener in Awake leaves this money out of MoneyEarned.
    m_paying = true;
    Session::AddCurrency(kMoney, amount);
    m_paying = false;
}

bool GoalTracker::ClaimAchievement(const Goals::Achievement& achievement)
{
    // The book records the claim before any money moves, so a repeat is turned away unpaid. The
    // amount follows the income at the time of the claim, not when the goal got done.
    if (!Book().Claim(achievement)) return false;
    Pay(RewardFor(achievement.rewardMinutes, achievement.step));
    Changed();
    return true;
}

bool GoalTracker::ClaimMission(std::size_t slot)
{
    if (!Book().ClaimMission(slot)) return false;
    // Missions have no steps; the fixed 2 gives them a floor of 300.
    Pay(RewardFor(Goals::kMissionRewardMinutes, 2));
    Changed();
    return true;
}

bool GoalTracker::RerollMissions()
{
    if (!Book().Reroll(Context())) return false;
    Changed();
    const Goals::GoalBook book = Book();
    const auto& missions = Session::datas().savedDatas().goals.missions;
    // Read from the book and not zeroed as for a new day: missions already done are kept by a
    // reroll, and clearing their marks would announce them again.
    m_missionDone.resize(missions.size());
    for (std::size_t i = 0; i < missions.size(); ++i) m_missionDone[i] = book.IsDone(missions[i]) ? 1 : 0;
    return true;
}

} // namespace Nimbo
