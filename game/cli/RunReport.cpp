/*
 * Gathers what a run did and how fast it ran, and writes it as one JSON object. Counters fill from
 * two sides: game events bump them through callbacks set up in the constructor, while FrameDone
 * compares the save with what it showed a frame earlier and records the difference. FramePresented
 * adds the frames shown in a window and follows the opening fade. Write then joins these with the
 * sub-reports, the start-up timeline and the analytics lines appended since construction, so the
 * object must exist before the game boots and Write must run while the session is still up.
 * CheckWritable is meant to be called before the run, because it empties the target.
 */
#include "game/cli/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/ui/ASceneManager.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/app/GameManager.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/runtime/FramePacing.h"
#include "engine/platform/StartupTimeline.h"
#include "engine/uikit/Image.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/save/GameDatas.h"
#include "game/save/UpgradeAsset.h"
#include "game/session/Rebirth.h"
#include "game/ui/FadeManager.h"
#include "game/ui/LogoFade.h"
#include "game/ui/SimpleFade.h"

namespace Nimbo {
namespace {
// The currency whose balance is sampled at the start, on each minute and at the end;
// moneyPerMinute is drawn from it.
constexpr const char* kMainCurrency = "Soft";

// The frame-time percentiles, all read from one sorted copy.
nlohmann::ordered_json Percentiles(std::vector<float> v)
{
    // The vector is taken by value, so sorting leaves the caller's frame times in the order they
    // happened.
    std::sort(v.begin(), v.end());
    const auto at = [&](double p) -> double {
        if (v.empty()) return 0.0;
        // Rounds to the nearest rank. With 11 values p90 gives 0.9 * 10 + 0.5 = 9.5, so index 9;
        // with 5 values it gives 4.1, so index 4, the maximum. The empty check above must come
        // first, since size() - 1 would wrap around on an empty vector.
        const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
        return v[std::min(i, v.size() - 1)];
    };
    return {{"p50", at(0.5)}, {"p90", at(0.9)}, {"p99", at(0.99)}, {"max", at(1.0)}};
}

// The file as this run may use it: never through a link, never waiting on a
// FIFO (opened without blocking, then only a regular file is read).
int OpenRegularForReading(const std::filesystem::path& file)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, and O_NONBLOCK lets
    // it return at once on a FIFO. The caller owns the descriptor returned and must close it; -1
    // means there is nothing to read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so the file checked is the very
    // one that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Counts this run's lines of the analytics file by event name.
std::map<std::string, int> CountEvents(const std::filesystem::path& file, std::uintmax_t start)
{
    // Bounds the unfinished line held between chunks, so a file without newlines cannot pull its
    // whole content into memory.
    constexpr std::size_t kMaxLine = 1 << 20;
    std::map<std::string, int> counts;
    const int fd = OpenRegularForReading(file);
    if (fd < 0) return counts;
    auto count = [&](std::string_view line) {
        // With exceptions turned off a malformed line parses to a discarded value, which is no
        // object, so it is skipped and the count goes on.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) ++counts[j["name"].get<std::string>()];
    };
    std::string pending;
    char chunk[65536];
    // pread takes its own offset, so reading begins after the lines of earlier runs. If the file
    // is now shorter than that, the first read returns 0 and the counts stay empty.
    auto offset = static_cast<off_t>(start);
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR) continue;
        // End of file and a read error both stop here and keep what was counted so far.
        if (n <= 0) break;
        offset += n;
        pending.append(chunk, static_cast<std::size_t>(n));
        std::size_t begin = 0;
        // Counts each complete line and moves begin past its newline. If a chunk holds two whole
        // lines and part of a third, two are counted and the part stays in pending, where the next
        // chunk completes it.
        for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos; begin = end + 1)
            count(std::string_view(pending).substr(begin, end - begin));
        pending.erase(0, begin);
        if (pending.size() > kMaxLine) pending.clear();
    }
    // The last line may lack its newline, so it is counted here.
    if (!pending.empty()) count(pending);
    ::close(fd);
    return counts;
}

// write may take fewer bytes than asked, so the view shrinks by what was taken until it is empty:
// if 4 of 10 bytes go out, the next call offers the other 6. An interrupted call is repeated.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// How much of the screen the fade covers hide: 1 all of it, 0 nothing.
float OpeningCover()
{
    const Nimbo::FadeManager* fades = Nimbo::FadeManager::Instance();
    // Without a fade manager the scene counts as fully covered, so the opening is not taken as
    // seen too early.
    if (!fades) return 1.f;
    float cover = 0.f;
    if (const Nimbo::SimpleFade* simple = fades->m_simpleFadeEffect; simple && simple->m_image && simple->node()->activeInHierarchy())
        cover = std::max(cover, simple->m_image->color().a);
    // The logo fade is graded coarsely: 1 while its window is closed, 0.5 once it has any size. An
    // active logo therefore never yields 0, and the cover counts as gone only after its node is
    // inactive.
    if (const Nimbo::LogoFade* logo = fades->m_logoFadeEffect; logo && logo->node()->activeInHierarchy())
        cover = std::max(cover, logo->windowSize() > 0.f ? 0.5f : 1.f);
    return cover;
}

// Opens FILE for the report without waiting on a FIFO that nobody reads;
// the writes themselves then block as usual (a pipe to a slow reader).
int OpenReport(const std::string& path, int flags)
{
    // For a FIFO without a reader, a non-blocking open for writing fails instead of waiting, which
    // turns into an error the caller can report.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | flags, 0644);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
// Presented frames by why the pacing chose their rate, and those since the
// last input: an untouched stretch of play or menu, per minute, presented and
// asked for (a slow renderer presents fewer than its rates ask).
void WritePacing(nlohmann::ordered_json& r, double loopSeconds)
{
    using engine::platform::FramePacing;
    using engine::platform::PaceReason;
    const engine::platform::PacingStats& stats = FramePacing::stats();
    nlohmann::ordered_json byReason = nlohmann::ordered_json::object();
    // Walks the enum by value, so byReason must be indexed in the same order as PaceReason.
    // Reasons that chose no frame are left out of the report.
    for (int i = 0; i < static_cast<int>(PaceReason::Count); ++i)
        if (stats.byReason[i] > 0) byReason[engine::platform::PaceReasonName(static_cast<PaceReason>(i))] = stats.byReason[i];
    const double seconds = stats.secondsSinceInput;
    // 90 frames in 30 seconds give 180 per minute; with no time elapsed the rate is 0 instead of a
    // division by zero.
    auto perMinute = [seconds](double frames) { return seconds > 0.0 ? frames * 60.0 / seconds : 0.0; };
    r["pacing"] = {{"byReason", byReason},
        {"askedPerMinute", loopSeconds > 0.0 ? stats.asked * 60.0 / loopSeconds : 0.0},
        {"untouched", {{"frames", stats.sinceInput}, {"seconds", seconds},
                          {"perMinute", perMinute(static_cast<double>(stats.sinceInput))},
                          {"askedPerMinute", perMinute(stats.askedSinceInput)}}}};
}
} // namespace

// The callbacks capture this, which is why the report must stay at one address and cannot be
// copied.
RunReport::RunReport(const std::filesystem::path& dataDir, std::chrono::steady_clock::time_point started)
    : m_analytics(dataDir / "analytics.jsonl"), m_started(started), m_last(started)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(m_analytics, ec);
    // The file's size now marks where this run's events begin, so it has to be read before the
    // game appends any. If the size cannot be read, for example because there is no file yet,
    // counting starts at 0.
    m_analyticsStart = ec ? 0 : size;
    // Stays at the start if no level ever loads; the presented-frame rates then span the whole
    // run.
    m_bootEnd = started;
    m_subscriptions.push_back(Nimbo::GameManager::onLevelLoaded.Subscribe([] {
        engine::platform::StartupTimeline::Mark("levelLoaded");
    }));
    m_subscriptions.push_back(Nimbo::Rebirth::onRebirth.Subscribe([this](const Nimbo::Rebirth::Outcome& outcome) {
        const std::uint64_t earned = Nimbo::Session::datas().GetCurrencyValue(Nimbo::Rebirth::kShardsEarned);
        // The balance is read as already holding the new shards, so the earlier one is found by
        // subtraction: 50 earned with 20 gained compares the multiplier at 50 with that at 30. The
        // min keeps the unsigned difference from wrapping when the gain exceeds the balance.
        const double before = Nimbo::Rebirth::IncomeMultiplier(earned - std::min(earned, outcome.shardsGained));
        const double gain = Nimbo::Rebirth::IncomeMultiplier(earned) / before;
        m_play.rebirths.push_back({engine::Time::unscaledTimeAsDouble(), outcome.planetIndex, outcome.shardsGained, gain});
    }));
    m_subscriptions.push_back(Nimbo::GameManager::onLevelEnd.Subscribe([this](bool won) {
        ++(won ? m_play.levelsWon : m_play.levelsFailed);
    }));
    // A meteorite rain is one power of four projectiles, all sent in one frame.
    m_subscriptions.push_back(Nimbo::SpecialProjectileManager::onSpecialProjectileLaunched.Subscribe([this] {
        // The first launch in a frame is counted and stamps the frame number; further launches in
        // that frame return here.
        if (engine::Time::frameCount() == m_lastPowerFrame) return;
        m_lastPowerFrame = engine::Time::frameCount();
        ++m_play.powers;
    }));
    m_subscriptions.push_back(Nimbo::Scene::ASceneManager::onRewardedVideoEnd.Subscribe(
        [this](AdsManagement::RewardedVideoEvent result) {
            // Every result other than Rewarded goes to the failed count.
            ++(result == AdsManagement::RewardedVideoEvent::Rewarded ? m_play.videosRewarded : m_play.videosFailed);
        }));
    m_subscriptions.push_back(
        Nimbo::UpgradeAsset::onUpgradeDone.Subscribe([this](const std::string& name) { ++m_play.upgradesBought[name]; }));
    // Kept as a member because the destructor needs the same callback to take it off the static
    // event, which would otherwise go on calling into a destroyed report.
    m_onMerge = [this] { ++m_play.merges; };
    Nimbo::MergeTile::onMergeSuccess += m_onMerge;
}

RunReport::~RunReport() { Nimbo::MergeTile::onMergeSuccess -= m_onMerge; }

void RunReport::FrameDone()
{
    const auto now = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration<double, std::milli>(now - m_last).count();
    // The boot is no frame: it runs from the start to the frame that has the
    // first level loaded, and would be every run's slowest.
    if (m_bootMs) {
        // Each frame lands in one of three places. If the level is first loaded on the fourth
        // frame, m_bootFrames is 3, the fourth sets m_bootMs, and later ones are timed here; Write
        // adds the three parts to get the total.
        m_frameMs.push_back(static_cast<float>(ms));
    } else if (Nimbo::GameManager::levelLoaded) {
        m_bootMs = std::chrono::duration<double, std::milli>(now - m_started).count();
        m_bootEnd = now;
    } else {
        ++m_bootFrames;
    }
    // Set before the session check, so frames without a save still end their interval and do not
    // lengthen the next one.
    m_last = now;
    if (!Nimbo::Session::isInitialized()) return;
    // Taken once, on the first frame with a session, as the base for moneyPerMinute.
    if (!m_softAtStart) m_softAtStart = Nimbo::Session::datas().GetCurrencyValue(kMainCurrency);
    Observe();
    m_firstSession.Observe();
    m_pacing.Observe();
}

void RunReport::FramePresented()
{
    ++m_presented;
    WatchOpening();
}

void RunReport::WatchOpening()
{
    // Runs on each presented frame until the cover is gone. A cover of 1 reaches the first mark,
    // 0.5 reaches the second as well, and 0 reaches the third and ends the watch.
    if (m_openingSeen || !Nimbo::GameManager::levelLoaded) return;
    using engine::platform::StartupTimeline::Mark;
    Mark("firstFullFrame");
    const float cover = OpeningCover();
    if (cover < 1.f) Mark("coverOpening");
    if (cover > 0.f) return;
    Mark("coverOpen");
    m_openingSeen = true;
}

// What the save shows after each frame: bursts as the planet index rises,
// purchases as the spawn count rises, the money on each whole minute.
void RunReport::Observe()
{
    const Nimbo::GameDatas& datas = Nimbo::Session::datas();
    const double loop = engine::Time::unscaledTimeAsDouble();
    const int planet = datas.CurrentPlanetIndex();
    // The first look only sets the baseline, so progress loaded from the save is not reported as
    // bursts. A rise from 2 to 4 records bursts of planets 2 and 3 with the same times; a fall
    // records nothing.
    if (m_planetIndex)
        for (int p = *m_planetIndex; p < planet; ++p) m_play.bursts.push_back({p, engine::Time::timeAsDouble(), loop});
    m_planetIndex = planet;
    const int spawned = datas.nbrOfMergeObjectSpawned();
    if (m_spawned && spawned > *m_spawned) m_play.purchases += spawned - *m_spawned;
    m_spawned = spawned;
    // Entry i belongs to minute i, so the list must not skip. If one sample exists and a long
    // frame ends at 130 seconds, the balance is added twice, for 60 and 120.
    while (static_cast<double>(m_play.softEachMinute.size()) * 60.0 <= loop)
        m_play.softEachMinute.push_back(datas.GetCurrencyValue(kMainCurrency));
    ObserveUnlocks();
    // A running maximum over the save and the grid, so a later drop in either does not lower it.
    m_play.highestTurretLevel = std::max(m_play.highestTurretLevel, datas.CurrentHighestTurretLevel());
    if (const auto* gm = Nimbo::GameManager::Instance(); gm && gm->mergeArea)
        m_play.highestTurretLevel = std::max(m_play.highestTurretLevel, gm->mergeArea->GetHighestMergeObjectLvl());
}

// Items the save gains, those a win hands out aside: what the shop sold.
void RunReport::ObserveUnlocks()
{
    Nimbo::GameDatas& datas = Nimbo::Session::datas();
    const auto& assets = Nimbo::Session::assets();
    const auto& lists = datas.savedDatas().unlockableContentDataList;
    std::vector<std::size_t> counts;
    for (const auto& list : lists) counts.push_back(list.unlockedContentList.size());
    // The first call, or a change in the number of lists, only stores the counts; without this,
    // items already owned would be reported as bought.
    if (m_unlockedCounts && m_unlockedCounts->size() == counts.size())
        for (const auto& info : assets.unlockableContentInfoArray) {
            const auto t = static_cast<std::size_t>(info.unlockableContentType);
            if (t >= counts.size()) continue;
            const auto& items = datas.GetUnlockableContentArray(info.unlockableContentType);
            const auto& unlocked = lists[t].unlockedContentList;
            // Looks only at the tail of the list, on the rule that new unlocks are appended:
            // growth from 3 to 5 examines entries 3 and 4. A list that shrank is not examined.
            for (std::size_t i = (*m_unlockedCounts)[t]; i < counts[t]; ++i) {
                const auto index = static_cast<std::size_t>(unlocked[i]);
                // The saved number is used as an index, so negative, out-of-range and null entries
                // are skipped before it is followed.
                if (unlocked[i] < 0 || index >= items.size() || !items[index]) continue;
                const auto& won = assets.winPanelUnlockableContentArray;
                // The test is by asset, not by how it was gained: an item the win panel can hand
                // out is never listed as a shop purchase.
                if (std::find(won.begin(), won.end(), items[index]) == won.end())
                    m_play.shopItemsBought.emplace_back(Nimbo::ToString(info.unlockableContentType), items[index]->name());
            }
        }
    m_unlockedCounts = std::move(counts);
}

void RunReport::WritePlay(nlohmann::ordered_json& r) const
{
    // The JSON type keeps insertion order, so the order of these assignments is the order of the
    // keys in the report.
    nlohmann::ordered_json bursts = nlohmann::ordered_json::array();
    for (const Burst& b : m_play.bursts)
        bursts.push_back({{"planetIndex", b.planetIndex}, {"gameSeconds", b.gameSeconds}, {"loopSeconds", b.loopSeconds}});
    r["planetBursts"] = bursts;
    nlohmann::ordered_json rebirths = nlohmann::ordered_json::array();
    for (const RebirthTaken& t : m_play.rebirths)
        rebirths.push_back({{"loopSeconds", t.loopSeconds}, {"planetIndex", t.planetIndex}, {"shardsGained", t.shardsGained},
            {"incomeGain", t.incomeGain}});
    r["rebirths"] = rebirths;
    r["levelsWon"] = m_play.levelsWon;
    r["levelsFailed"] = m_play.levelsFailed;
    r["purchases"] = m_play.purchases;
    r["merges"] = m_play.merges;
    int upgrades = 0;
    for (const auto& [name, count] : m_play.upgradesBought) upgrades += count;
    r["upgradesBought"] = {{"count", upgrades}, {"byName", m_play.upgradesBought}};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& [type, name] : m_play.shopItemsBought) items.push_back({{"type", type}, {"name", name}});
    r["shopItemsBought"] = {{"count", m_play.shopItemsBought.size()}, {"items", items}};
    r["powersUsed"] = m_play.powers;
    r["videos"] = {{"rewarded", m_play.videosRewarded}, {"failed", m_play.videosFailed}};
    r["highestTurretLevel"] = m_play.highestTurretLevel;
    r["softEachMinute"] = m_play.softEachMinute;
}

bool RunReport::Write(const std::string& path, double loopSeconds) const
{
    nlohmann::ordered_json r;
    r["frames"] = m_frameMs.size() + m_bootFrames + (m_bootMs ? 1 : 0);
    r["loopSeconds"] = loopSeconds;
    // A run that ends before its level loads was all boot.
    r["bootMs"] = m_bootMs.value_or(std::chrono::duration<double, std::milli>(m_last - m_started).count());
    r["frameMs"] = Percentiles(m_frameMs);
    // Milliseconds from the start of main: the start-up's steps, the work of
    // the start-up workers, and in a window the opening as seen.
    if (const double full = engine::platform::StartupTimeline::At("firstFullFrame"); full >= 0.0) r["firstFullFrameMs"] = full;
    nlohmann::ordered_json startup = nlohmann::ordered_json::object();
    for (const auto& moment : engine::platform::StartupTimeline::Moments()) startup[moment.name] = moment.ms;
    r["startupMs"] = startup;
    // A headless run never calls FramePresented, so these keys and the pacing block appear only
    // for a windowed one.
    if (m_presented > 0) {
        const double wall = std::chrono::duration<double>(m_last - m_bootEnd).count();
        r["presentedFrames"] = m_presented;
        r["presentedPerSecond"] = wall > 0.0 ? static_cast<double>(m_presented - 1) / wall : 0.0;
        r["presentedPerMinute"] = wall > 0.0 ? static_cast<double>(m_presented - 1) * 60.0 / wall : 0.0;
        WritePacing(r, loopSeconds);
    }
    // A run that ended before the session was up still gets a report, without the keys that need
    // the save.
    if (Nimbo::Session::isInitialized()) {
        const Nimbo::UISettings& ui = Nimbo::Session::config().ui;
        r["opening"] = {{"fadeDelaySeconds", ui.fadeTransitionDelay}, {"fadeSeconds", ui.fadeTransitionDuration}};
        Nimbo::GameDatas& datas = Nimbo::Session::datas();
        r["planetIndex"] = datas.CurrentPlanetIndex();
        nlohmann::ordered_json balances = nlohmann::ordered_json::object();
        for (const auto& currency : Nimbo::Session::assets().currencyAssetDictionary)
            if (currency) balances[currency->name()] = datas.GetCurrencyValue(currency->name());
        r["balances"] = balances;
        nlohmann::ordered_json grid = nlohmann::ordered_json::array();
        for (const auto& tile : datas.GetAllMergeObjectData()) grid.push_back(tile.currentObjectLevel);
        r["gridLevels"] = grid;
        // Both balances become doubles before the subtraction, since spending can leave less than
        // at the start: from 500 to 200 in 120 seconds is -150 per minute, where unsigned numbers
        // would wrap.
        const auto soft = static_cast<double>(datas.GetCurrencyValue(kMainCurrency));
        const double start = static_cast<double>(m_softAtStart.value_or(0));
        r["moneyPerMinute"] = loopSeconds > 0.0 ? (soft - start) * 60.0 / loopSeconds : 0.0;
    }
    WritePlay(r);
    m_goals.Write(r);
    r["firstSession"] = m_firstSession.ToJson(loopSeconds);
    m_pacing.Write(r);
    nlohmann::ordered_json events = nlohmann::ordered_json::object();
    for (const auto& [name, count] : CountEvents(m_analytics, m_analyticsStart)) events[name] = count;
    r["eventCounts"] = events;

    // Opened after the object is filled, so the old content is not cut off until there is
    // something to replace it.
    const int fd = OpenReport(path, O_TRUNC);
    // errno is copied right after each step, because a later call may overwrite it before the
    // message is built.
    const int openError = errno;
    const bool written = fd >= 0 && WriteAll(fd, r.dump(2) + "\n");
    const int writeError = errno;
    // A failed close counts as a failed report, since some file systems report a write error only
    // then.
    if (fd < 0 || !written || ::close(fd) != 0) {
        const int err = fd < 0 ? openError : !written ? writeError : errno;
        engine::Log::Error("Could not write the report to " + path + ": " + std::strerror(err));
        return false;
    }
    return true;
}

bool RunReport::CheckWritable(const std::string& path, std::string& error)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as existing and is not
    // removed at the end.
    const bool existed = std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    const int fd = OpenReport(path, O_TRUNC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Some files open but take no bytes (/proc's); a FIFO or a terminal
    // gets nothing before the report itself.
    struct stat st {};
    // Only a regular file gets the trial bytes; one that existed before keeps this empty object
    // until something overwrites it.
    bool ok = ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || WriteAll(fd, "{}\n"));
    if (!ok) error = std::strerror(errno);
    // A close error is recorded only if nothing failed earlier, so the message names the first
    // cause.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    // Reached after a failed trial as well, so a file created by this check does not stay behind.
    if (!existed) std::filesystem::remove(path, ec);
    return ok;
}

} // namespace Nimbo
