#pragma once
// The --report summary: what a run achieved (planet, balances, grid, the
// game time of each planet burst, levels won and failed, purchases, merges,
// upgrades and shop items bought, powers and videos, the money once a minute,
// the pacing minute by minute, bosses, win rewards, rebirths) and how it ran (frames, the
// boot up to the end of the first frame, frame-time percentiles after it,
// frames presented per second in a window, analytics events sent).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/cli/FirstSessionReport.h"
#include "game/cli/GoalsReport.h"
#include "game/cli/PacingReport.h"
#include "engine/core/Event.h"
#include "game/tasks/TaskCallback.h"

namespace Nimbo {

class RunReport {
public:
    // Notes where this run's analytics events start in the data directory;
    // boot counts from `started` to the end of the first frame.
    explicit RunReport(const std::filesystem::path& dataDir,
        std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;
    // After every frame: times it (the first one closes the boot) and takes the
    // first balance once the save is up.
    void FrameDone();
    // After every frame put on screen; a windowed run reports them per second,
    // and when the opening was seen: the first frame with the level loaded,
    // the first one the cover lets the scene through, the first without it.
    void FramePresented();
    // Whether the player would watch a rewarded video now, for what counts as
    // a boost within reach.
    void SetVideoAppetite(std::function<bool()> wouldWatch) { m_pacing.SetVideoAppetite(std::move(wouldWatch)); }
    // Written while the game still exists (after its quit, before teardown).
    // False (and one logged line) when the file cannot take it: a full disk,
    // a read-only file, a FIFO nobody reads.
    bool Write(const std::string& path, double loopSeconds) const;
    // Before the run: does path take bytes? A file it had to create is removed
    // again; an existing one is emptied (the report replaces it anyway).
    static bool CheckWritable(const std::string& path, std::string& error);

private:
    std::filesystem::path m_analytics;
    std::uintmax_t m_analyticsStart = 0;
    std::vector<float> m_frameMs; // after the boot
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_last;
    std::optional<double> m_bootMs;
    std::size_t m_bootFrames = 0; // before the one that has the first level loaded
    long m_presented = 0;
    std::chrono::steady_clock::time_point m_bootEnd;
    std::optional<std::uint64_t> m_softAtStart;

    struct Burst {
        int planetIndex;
        double gameSeconds;
        double loopSeconds;
    };
    struct RebirthTaken {
        double loopSeconds;
        int planetIndex; // where the run ended
        std::uint64_t shardsGained;
        double incomeGain; // the turrets' income after over before
    };
    struct Play {
        std::vector<Burst> bursts;
        std::vector<std::uint64_t> softEachMinute;
        int levelsWon = 0;
        int levelsFailed = 0;
        int purchases = 0;
        int merges = 0;
        int powers = 0;
        int videosRewarded = 0;
        int videosFailed = 0;
        int highestTurretLevel = 0;
        std::map<std::string, int> upgradesBought; // by upgrade name
        std::vector<std::pair<std::string, std::string>> shopItemsBought; // (type, item name)
        std::vector<RebirthTaken> rebirths;
    };
    void Observe();
    void ObserveUnlocks();
    void WatchOpening();
    void WritePlay(nlohmann::ordered_json& r) const;

    Play m_play;
    FirstSessionReport m_firstSession;
    PacingReport m_pacing;
    GoalsReport m_goals;
    std::optional<int> m_planetIndex;
    std::optional<int> m_spawned;
    std::optional<std::vector<std::size_t>> m_unlockedCounts; // by content type
    int m_lastPowerFrame = -1;
    bool m_openingSeen = false;
    std::vector<engine::Subscription> m_subscriptions;
    Nimbo::Tasking::TaskCallback m_onMerge;
};

} // namespace Nimbo
