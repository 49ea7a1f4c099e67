/*
 * Keeps one in-memory record of the player's game and moves it between that record and two save
 * files, with rule-checked operations on top for upgrades, unlocks, tasks and gifts. LoadDatas
 * picks the file to trust, normalises and bounds what it read, then writes it back; Initialize
 * comes after it and opens the gate that Save checks. Operations change m_savedDatas and raise a
 * flag through Changed, and a later Save encodes the whole record. m_keepPrimary and m_keepBackup
 * carry the load's findings to WritePrimary, which then moves the old files aside in step with the
 * write.
 */
#include "game/save/GameDatas.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/AsyncFileWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/WriteFailures.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/config/UnlockableContent.h"
#include "game/save/LoadBounds.h"
#include "game/save/UpgradeAsset.h"
#include "game/save/SaveFile.h"

namespace Nimbo {

// ---- lifecycle ----

std::filesystem::path GameDatas::SaveFilePath() { return engine::Paths::DataDir() / kSaveFileName; }
std::filesystem::path GameDatas::BackupFilePath() { return engine::Paths::DataDir() / kBackupFileName; }

namespace {

// The text ends right after the closing parenthesis, without punctuation, because each caller
// continues the sentence with its own "; " or ", ".
std::string Describe(const std::filesystem::path& file, const SaveFileRead& read)
{
    return file.string() + (read.status == SaveFileStatus::Unreadable ? " cannot be read (" : " is unreadable (") +
        read.error + ")";
}

// Keeps a damaged file as evidence; the log line says where it went.
bool SetAside(const std::filesystem::path& file, std::string& line)
{
    // Callers pass a line that stops mid-sentence, and both outcomes complete it. False means the
    // file still sits at its old path, which LoadDatas turns into m_keepPrimary so that the next
    // write tries the move again.
    std::string error;
    if (auto moved = engine::MoveAside(file, engine::Clock::UtcNow(), &error)) {
        line += "moved to " + moved->string();
        return true;
    }
    line += "it could not be moved aside (" + error + ") and is left in place";
    return false;
}

} // namespace

// Each file that fails is named once until it is written again; the
// primary's outcome decides the exit status.
void GameDatas::SaveWritten(const std::filesystem::path& file, bool ok, const std::string& error)
{
    // Only the primary touches s_lastSaveError. An empty string there means "landed", so a failure
    // that brings no text is stored as "unknown error" to stay visible.
    if (file == SaveFilePath()) s_lastSaveError = ok ? std::string() : error.empty() ? "unknown error" : error;
    if (ok) engine::WriteFailures::Succeeded(file);
    else engine::WriteFailures::Failed(file, "Save file " + file.string() + " could not be written: " + error);
}

// Writes on the calling thread and returns the real outcome, unlike the queued path. WritePrimary
// needs that answer at once to decide whether to put an old file back.
bool GameDatas::WriteSave(const std::filesystem::path& file)
{
    std::string error;
    const bool ok = WriteSaveFile(file, m_savedDatas, &error);
    SaveWritten(file, ok, error);
    return ok;
}

// The primary that read well becomes the backup. The writer lands it before
// the primary queued after it, and each file is replaced whole, so one of the
// two always holds this game.
void GameDatas::WriteBackup()
{
    const auto backup = BackupFilePath();
    std::string error;
    // LoadDatas calls this before it normalises and bounds the record, so the backup keeps the
    // game as it was read and the primary gets the adjusted one.
    auto bytes = EncodeSaveFile(m_savedDatas, &error);
    if (!bytes) {
        SaveWritten(backup, false, error);
        return;
    }
    // The callback holds its own copy of the path and calls a static method, so it depends on
    // neither this stack frame nor the GameDatas object when the result comes back.
    engine::AsyncFileWriter::Shared().Submit(backup, std::move(*bytes),
        [backup](bool ok, const std::string& why) { SaveWritten(backup, ok, why); });
}

// A primary that did not read is never overwritten: it is moved aside first,
// and put back when the new file cannot be written.
bool GameDatas::WritePrimary(bool replaceNow)
{
    const auto primary = SaveFilePath();
    // Both flags are down unless the last load met a file it could not settle, so the slower path
    // below runs until those files are dealt with.
    if (!m_keepPrimary && !m_keepBackup) {
        // The usual save: the main thread only encodes, the shared writer
        // writes and fsyncs, and a failure is logged when it comes back.
        std::string error;
        auto bytes = EncodeSaveFile(m_savedDatas, &error);
        if (!bytes) {
            SaveWritten(primary, false, error);
            return false;
        }
        auto written = [primary](bool ok, const std::string& why) { SaveWritten(primary, ok, why); };
        auto& writer = engine::AsyncFileWriter::Shared();
        if (replaceNow) writer.Replace(primary, std::move(*bytes), std::move(written));
        else writer.Submit(primary, std::move(*bytes), std::move(written));
        // True here means encoded and handed to the writer, not written; a later failure shows up
        // only through SaveWritten.
        return true;
    }
    // Files that did not read are moved in step with this write, so nothing may be pending.
    engine::AsyncFileWriter::Shared().Flush();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link with a missing target still counts as
    // present and is moved aside. When nothing is at the path any more, there is nothing to keep
    // and the write goes ahead.
    if (m_keepPrimary && !std::filesystem::exists(std::filesystem::symlink_status(primary, ec))) m_keepPrimary = false;
    std::optional<std::filesystem::path> aside;
    if (m_keepPrimary) {
        std::string error;
        aside = engine::MoveAside(primary, engine::Clock::UtcNow(), &error);
        // Giving up before the write is what protects the old file. m_keepPrimary stays up, so the
        // next save tries the move again.
        if (!aside) {
            SaveWritten(primary, false, "the file that did not read could not be moved aside: " + error);
            return false;
        }
        engine::Log::Warning("Save file " + primary.string() + " that did not read was moved to " + aside->string());
        m_keepPrimary = false;
    }
    // The backup is touched only after the new primary has landed; moving it earlier could leave
    // neither name holding a file if the write failed.
    if (WriteSave(primary)) {
        // The next start copies this primary over the backup, so a backup that
        // could not be read goes aside now.
        if (m_keepBackup) {
            m_keepBackup = false;
            std::string line = "Backup save file " + BackupFilePath().string() + " that could not be read: ";
            const bool moved = SetAside(BackupFilePath(), line);
            engine::Log::Write(moved ? engine::LogLevel::Warning : engine::LogLevel::Error, line);
        }
        return true;
    }
    // The old file returns to its name and the flag goes up again, so the next save starts from
    // the same state. If the rename fails the flag stays down, since the old file already rests
    // under its aside name.
    if (aside) {
        std::filesystem::rename(*aside, primary, ec);
        if (!ec) m_keepPrimary = true;
    }
    return false;
}

// Fills m_savedDatas only when the backup reads well; otherwise the defaults LoadDatas put there
// remain. The problem text starts with "backup" and no capital because the callers place it inside
// their own sentence, and a missing backup leaves it empty.
GameDatas::BackupLoad GameDatas::LoadBackup()
{
    const auto backup = BackupFilePath();
    SaveFileRead read = ReadSaveFile(backup);
    BackupLoad result;
    switch (read.status) {
    case SaveFileStatus::Ok:
        m_savedDatas = std::move(read.datas);
        result.loaded = true;
        break;
    case SaveFileStatus::Missing:
        break;
    case SaveFileStatus::Unreadable:
        if (read.link) {
            result.problem = "backup " + Describe(backup, read) + ", ";
            SetAside(backup, result.problem);
            break;
        }
        // The content may still be whole, so it is not moved yet. The flag sends the next
        // WritePrimary down the synchronous path, which moves this file once a new primary exists.
        m_keepBackup = true;
        result.problem = "backup " + Describe(backup, read) + ", left in place";
        break;
    case SaveFileStatus::Damaged:
        result.problem = "backup " + Describe(backup, read) + ", ";
        SetAside(backup, result.problem);
        break;
    }
    return result;
}

void GameDatas::LoadDatas()
{
    // Writes still queued must land before the files are read, or the load could pick up an older
    // state than the last save.
    engine::AsyncFileWriter::Shared().Flush();
    m_playerPrefDatas = PlayerPrefDatas::Load();
    // Everything an earlier load left behind is reset, so a second load cannot mix old progress or
    // old flags into the new result.
    m_savedDatas = SavedDatas{};
    m_keepPrimary = false;
    m_keepBackup = false;
    s_lastSaveError.clear();

    const auto primary = SaveFilePath();
    const auto backup = BackupFilePath();
    SaveFileRead read = ReadSaveFile(primary);
    SaveFileRead backupRead;
    // "{}" beside a backup that holds a game is a lost save, not a new game.
    if (read.status == SaveFileStatus::Ok && read.empty) backupRead = ReadSaveFile(backup);
    if (backupRead.status == SaveFileStatus::Ok && !backupRead.empty) {
        m_savedDatas = std::move(backupRead.datas);
        std::string line = "Save file " + primary.string() + " holds an empty record; loaded the backup " +
            backup.string() + "; the empty file was ";
        // If the empty file could not be moved, the flag makes WritePrimary at the end of this
        // load try once more before it writes over that name.
        m_keepPrimary = !SetAside(primary, line);
        engine::Log::Warning(line);
    } else if (read.status == SaveFileStatus::Ok) {
        m_savedDatas = std::move(read.datas);
        // This must stay ahead of WritePrimary below: the backup is queued first, so the old
        // primary is intact while the backup is being replaced. The branches that loaded from the
        // backup skip this call, because there the backup is the source.
        WriteBackup();
    } else if (read.status == SaveFileStatus::Missing) {
        // A save lost outside the game: the backup is the player's progress.
        const BackupLoad fallback = LoadBackup();
        if (fallback.loaded)
            engine::Log::Warning("Save file " + primary.string() + " is missing; loaded the backup " + backup.string());
        else if (!fallback.problem.empty())
            engine::Log::Error("Save file " + primary.string() + " is missing and the " + fallback.problem +
                "; starting from defaults");
    } else {
        std::string line = "Save file " + Describe(primary, read) + "; ";
        if (read.status == SaveFileStatus::Unreadable && !read.link) {
            // Its content may be whole: it stays until a save replaces it.
            m_keepPrimary = true;
            line += "left in place until the next save moves it aside";
        } else {
            // A damaged file or a link is moved at once; the flag goes up only if that move
            // failed.
            m_keepPrimary = !SetAside(primary, line);
        }
        const BackupLoad fallback = LoadBackup();
        if (fallback.loaded) line += "; loaded the backup " + backup.string();
        else line += "; " + (fallback.problem.empty() ? "no backup" : fallback.problem) + "; starting from defaults";
        engine::Log::Error(line);
    }
    // Normalising comes after every branch, so defaults, primary and backup records all get one
    // content record per type before anything indexes the list.
    UpdateSaveDatas();
    const std::int64_t now = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    // The clock is squeezed into the unsigned 32-bit range the save uses for times: a clock set
    // before 1970 gives 0 instead of wrapping to a huge value.
    BoundLoadedSave(m_savedDatas, static_cast<std::uint32_t>(std::clamp<std::int64_t>(now, 0, UINT32_MAX)));
    // Calls WritePrimary directly because Save does nothing until Initialize has run. This is also
    // the first write to act on the keep flags set above.
    WritePrimary();
    onLoadComplete.Invoke();
}

void GameDatas::UpdateSaveDatas()
{
    // Without bound assets the count is 0: no records are added and no equipped item is checked,
    // yet the reset of old records still runs. The list only grows, so records beyond the known
    // types are kept.
    const std::size_t types = m_assets ? m_assets->unlockableContentInfoArray.size() : 0;
    auto& list = m_savedDatas.unlockableContentDataList;
    while (list.size() < types) list.emplace_back();
    for (auto& data : list) {
        if (!data.rvCountDictionaryMissing) continue;
        data.unlockedContentList = {0};
        data.rvCountDictionary = {};
        data.rvCountDictionaryMissing = false;
    }
    // An equipped item outside its type's items would be read past the end.
    for (std::size_t type = 0; type < types; ++type) {
        // With 5 items, a stored 7 or -1 becomes 0 while 4 stays. A type without items is left
        // alone, as it has no valid index to fall back to.
        auto& id = list[type].currentUnlockableContentID;
        const std::size_t items = m_assets->unlockableContentInfoArray[type].unlockableContentArray.size();
        if (items == 0 || (id >= 0 && static_cast<std::size_t>(id) < items)) continue;
        engine::Log::Warning("Save data: equipped item " + std::to_string(id) + " of content type " +
            std::to_string(type) + " is not among its " + std::to_string(items) + " items; item 0 is equipped instead");
        id = 0;
    }
}

void GameDatas::Initialize()
{
    // Only missing currencies are added, at 0; balances already in the save are not touched. The
    // tutorial rule below reads sessionCount and appVersion as loaded, so counting the new session
    // or stamping the version must wait until this method is done.
    if (m_assets) {
        for (const auto& currency : m_assets->currencyAssetDictionary)
            if (!m_savedDatas.currencyDictionary.ContainsKey(currency->name()))
                m_savedDatas.currencyDictionary.Add(currency->name(), 0);
    }
    // Players from before the version was stored have seen the tutorial.
    if (m_savedDatas.sessionCount != 0 && m_savedDatas.appVersion.empty()) m_savedDatas.haveCompleteTutorial = true;

    // The list is moved out before the loop, so a callback that registers another one cannot grow
    // the vector being walked.
    auto pending = std::move(s_onInitialized);
    s_onInitialized.clear();
    for (auto& callback : pending)
        if (callback) callback();
    // From here on Save writes, and newly registered callbacks run at once instead of being
    // stored.
    s_isInitialized = true;
}

void GameDatas::SaveDatas() { Save(false); }

// The choice between Replace and Submit matters only on the queued path; with an old file still to
// be moved aside, WritePrimary writes synchronously in both cases.
void GameDatas::SaveDatasBeforePause() { Save(true); }

void GameDatas::Save(bool replaceNow)
{
    // Before Initialize the call leaves the unsaved flag up, so the pending change is still known
    // afterwards.
    if (!s_isInitialized) return;
    // The flag and the time record that a save was started, not that it landed; the outcome
    // travels through SaveWritten.
    m_unsaved = false;
    m_lastSaveTime = engine::Time::unscaledTimeAsDouble();
    engine::AsyncFileWriter::Shared().Poll();
    WritePrimary(replaceNow);
    m_playerPrefDatas.Store();
    engine::PlayerPrefs::SaveInBackground();
}

double GameDatas::SecondsSinceSave() const
{
    // Infinity makes a test for "at least this long ago" pass before the first save, without a
    // special case in the caller.
    if (!m_lastSaveTime) return std::numeric_limits<double>::infinity();
    return engine::Time::unscaledTimeAsDouble() - *m_lastSaveTime;
}

void GameDatas::FlushSaves() { engine::AsyncFileWriter::Shared().Flush(); }

void GameDatas::RegisterOnInitializedCallback(std::function<void()> callback)
{
    if (!callback) return;
    // An initialised game runs the callback right here, before this method returns, so callers
    // must be ready for it at once.
    if (s_isInitialized) callback();
    else s_onInitialized.push_back(std::move(callback));
}

void GameDatas::ResetStatics()
{
    // s_lastSaveError is left out on purpose of the reset: it has to remain readable after the
    // engine is gone.
    s_isInitialized = false;
    s_onInitialized.clear();
}

namespace {

// Dotted decimal versions ("1.10.2"); nullopt for anything else.
std::optional<std::vector<unsigned long>> VersionNumbers(std::string_view text)
{
    // "1.10.2" gives {1, 10, 2}. An empty text, a trailing dot as in "1.", a sign, a letter as in
    // "1.2b" or a number too large for the type gives nullopt.
    std::vector<unsigned long> numbers;
    while (true) {
        unsigned long n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc{} || end == text.data()) return std::nullopt;
        numbers.push_back(n);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (text.empty()) return numbers;
        if (text.front() != '.') return std::nullopt;
        text.remove_prefix(1);
    }
}

bool IsNewerVersion(std::string_view stored, std::string_view running)
{
    auto a = VersionNumbers(stored);
    auto b = VersionNumbers(running);
    // A version that cannot be parsed never counts as newer, so StampAppVersion replaces it.
    if (!a || !b) return false;
    const std::size_t size = std::max(a->size(), b->size());
    // Padding with zeros makes "1.2" equal to "1.2.0". The comparison is then number by number, so
    // 1.10 is newer than 1.9, which a text comparison would get wrong.
    a->resize(size);
    b->resize(size);
    return *a > *b;
}

} // namespace

void GameDatas::StampAppVersion(const std::string& running)
{
    std::string& stored = m_savedDatas.appVersion;
    if (stored == running) return;
    if (IsNewerVersion(stored, running)) {
        // The stored text comes from a file and may be very long, so the log line takes at most 32
        // characters; the save itself keeps the full text.
        const std::string version = stored.substr(0, 32);
        engine::Log::Warning("Save data: written by version " + version + ", newer than this build's " + running +
            "; the save keeps version " + version + " and the members this build does not know");
        return;
    }
    stored = running;
}

// ---- setters with side effects ----

void GameDatas::isStackingVisible(bool v)
{
    // The value is stored before the event fires, so a listener that reads it back gets the new
    // one. The other setters here keep the same order.
    m_savedDatas.isStackingVisible = v;
    Changed();
    onStackingVisibilityUpdated.Invoke();
}

void GameDatas::enableNotifications(bool v)
{
    m_savedDatas.enableNotifications = v;
    Changed();
    // This is a single function slot, not an event, and calling an empty std::function throws,
    // hence the test.
    if (onNotificationSettingChanged) onNotificationSettingChanged();
}

void GameDatas::isFPSCounterVisible(bool v)
{
    m_savedDatas.isFPSCounterVisible = v;
    Changed();
    onFPSCounterVisibilityUpdated.Invoke();
}

void GameDatas::enableShadow(bool v)
{
    m_savedDatas.enableShadow = v;
    Changed();
    onShadowSettingUpdated.Invoke();
}

void GameDatas::inGameQuality(int v)
{
    m_savedDatas.inGameQuality = v;
    Changed();
    // A level sets the shadow and outline options as well. Shadows go through their setter so its
    // event fires, while outlines are written directly. Any other value is stored and leaves both
    // options as they are.
    switch (v) {
    case 0:
        enableShadow(false);
        m_savedDatas.enableOutline = false;
        break;
    case 1:
        // Medium keeps the look of high (outlines too); only the shadows soften.
        enableShadow(true);
        m_savedDatas.enableOutline = true;
        break;
    case 2:
        enableShadow(true);
        m_savedDatas.enableOutline = true;
        break;
    default:
        break;
    }
}

void GameDatas::shopBtnVisible(bool v)
{
    // Setting the same value again does nothing, so onShopSetVisible fires only on the change from
    // hidden to visible.
    if (m_savedDatas.shopBtnVisible == v) return;
    m_savedDatas.shopBtnVisible = v;
    Changed();
    if (v) onShopSetVisible.Invoke();
}

// ---- currencies and upgrades ----

std::uint64_t GameDatas::GetCurrencyValue(std::string_view currencyName) const
{
    const std::uint64_t* v = m_savedDatas.currencyDictionary.Find(std::string(currencyName));
    return v ? *v : 0;
}

int GameDatas::GetUpgradeLevel(const std::string& upgradeName) const
{
    const std::int32_t* v = m_savedDatas.upgradeLevelsDictionary.Find(upgradeName);
    return v ? *v : 0;
}

void GameDatas::IncreaseUpgradeLevel(const std::string& upgradeName)
{
    m_savedDatas.upgradeLevelsDictionary[upgradeName] += 1;
    Changed();
}

const UpgraderConfig& GameDatas::Upgrader(int upgradeIndex) const
{
    // Needs a bound configuration and an index inside its array; neither is checked here, and all
    // index-based upgrade methods pass through this line.
    return m_config->meta.upgraderConfigArray[static_cast<std::size_t>(upgradeIndex)];
}

void GameDatas::IncreaseUpgradeLevel(int upgradeIndex, int increaseValue)
{
    const auto& asset = Upgrader(upgradeIndex).upgradeAsset;
    if (!asset) return;
    // Each level goes through the asset's own Upgrade, one call per level; an increase of zero or
    // less does nothing.
    for (int i = 0; i < increaseValue; ++i) asset->Upgrade(*this);
}

bool GameDatas::IsUpgradeInfinite(int upgradeIndex) const { return Upgrader(upgradeIndex).isInfinite; }

bool GameDatas::IsUpgradeMaxed(int upgradeIndex) const
{
    const UpgraderConfig& u = Upgrader(upgradeIndex);
    // The limit applies to the value, not the level: with base 1, increase 0.5 and maximum 3,
    // level 4 gives 1 + 0.5 * 4 = 3 and counts as maxed.
    return !u.isInfinite && GetCurrentUpgradeValue(upgradeIndex) >= u.maxValue;
}

float GameDatas::GetCurrentUpgradeValue(int upgradeIndex) const
{
    const UpgraderConfig& u = Upgrader(upgradeIndex);
    return u.baseValue + u.valueIncrease * static_cast<float>(UpgraderLevel(u));
}

float GameDatas::GetNextUpgradeValue(int upgradeIndex) const
{
    const UpgraderConfig& u = Upgrader(upgradeIndex);
    return u.baseValue + u.valueIncrease * static_cast<float>(UpgraderLevel(u) + 1);
}

std::uint64_t GameDatas::GetCurrentUpgradePrice(int upgradeIndex) const
{
    const UpgraderConfig& u = Upgrader(upgradeIndex);
    // The price grows linearly with the level: base 100 and increase 50 at level 3 give 250, which
    // TruncatePrice then turns into the integer price.
    return UpgradeAsset::TruncatePrice(u.basePrice + u.upgradePriceIncrease * static_cast<float>(UpgraderLevel(u)));
}

int GameDatas::UpgraderLevel(const UpgraderConfig& upgrader) const
{
    // An entry without an asset reads as level 0, so its current value and price are the base
    // ones.
    return upgrader.upgradeAsset ? GetUpgradeLevel(upgrader.upgradeAsset->upgradeName()) : 0;
}

// ---- unlockable content ----

const UnlockableContentInfo& GameDatas::ContentInfo(UnlockableContentType type) const
{
    return m_assets->unlockableContentInfoArray[static_cast<std::size_t>(type)];
}

GameDatas::UnlockableContentData& GameDatas::GetUnlockableContentData(UnlockableContentType type)
{
    // Relies on UpdateSaveDatas having given every content type a record. The reference points
    // into a vector, so it must not be held across anything that adds records.
    return m_savedDatas.unlockableContentDataList[static_cast<std::size_t>(type)];
}

const std::vector<std::shared_ptr<UnlockableContent>>& GameDatas::GetUnlockableContentArray(
    UnlockableContentType type) const
{
    return ContentInfo(type).unlockableContentArray;
}

UnlockableContent* GameDatas::GetUnlockableContent(UnlockableContentType type, int index) const
{
    return GetUnlockableContentArray(type)[static_cast<std::size_t>(index)].get();
}

UnlockableContent* GameDatas::GetCurrentUnlockableContent(UnlockableContentType type)
{
    return GetUnlockableContent(type, GetUnlockableContentData(type).currentUnlockableContentID);
}

void GameDatas::SetCurrentUnlockableContent(UnlockableContentType type, int index)
{
    // Whether the item is unlocked is not checked here; that is up to the caller.
    GetUnlockableContentData(type).currentUnlockableContentID = index;
    Changed();
    onEquipUnlockableContent.Invoke(GetUnlockableContent(type, index));
}

void GameDatas::SetCurrentUnlockableContent(const UnlockableContent& content)
{
    SetCurrentUnlockableContent(content.unlockableContentType, content.index);
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int index)
{
    const auto& list = GetUnlockableContentData(type).unlockedContentList;
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool GameDatas::IsContentUnlocked(const UnlockableContent& content)
{
    return IsContentUnlocked(content.unlockableContentType, content.index);
}

UnlockableDictionaryIndex_ClaimCount& GameDatas::GetUnlockableContentSaveDictionnary(UnlockableContentType type)
{
    return GetUnlockableContentData(type).rvCountDictionary;
}

int GameDatas::RandomUnlockableContentRemainingCount(UnlockableContentType type)
{
    const auto& items = GetUnlockableContentArray(type);
    int count = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->claimType == ClaimType::Shop && !IsContentUnlocked(type, static_cast<int>(i))) ++count;
    return count;
}

bool GameDatas::HasRandomUnlockableContentRemaining()
{
    for (std::size_t t = 0; t < m_assets->unlockableContentInfoArray.size(); ++t)
        if (RandomUnlockableContentRemainingCount(static_cast<UnlockableContentType>(t)) > 0) return true;
    return false;
}

std::pair<UnlockableContent*, int> GameDatas::SelectRandomUnlockableContent(UnlockableContentType type, int remainingCount)
{
    // Zero asks for the count to be taken here; a caller that already has it passes it to save the
    // extra walk.
    if (remainingCount == 0) remainingCount = RandomUnlockableContentRemainingCount(type);
    int k = engine::Random::Range(0, remainingCount);
    const auto& items = GetUnlockableContentArray(type);
    // Skip every item that cannot be drawn: k ends on the (k+1)-th locked Shop item.
    const int count = static_cast<int>(items.size());
    // Take items locked Shop, unlocked Shop, other claim type, locked Shop, with k drawn as 1.
    // Item 0 passes, items 1 and 2 each push k up by one, item 3 passes, and k ends at 3, the
    // second locked Shop item.
    for (int i = 0; i <= k && i < count; ++i)
        if (items[static_cast<std::size_t>(i)]->claimType != ClaimType::Shop || IsContentUnlocked(type, i)) ++k;
    // Nothing left to draw: answer none rather than read past the items.
    if (k >= count) return {nullptr, -1};
    return {GetUnlockableContent(type, k), k};
}

UnlockableContent* GameDatas::SelectRandomUnlockableContent()
{
    std::vector<UnlockableContentType> types;
    for (std::size_t t = 0; t < m_assets->unlockableContentInfoArray.size(); ++t) {
        const auto type = static_cast<UnlockableContentType>(t);
        // Only types with something left enter the draw, and each enters once, so a type with one
        // item left weighs as much as a type with nine.
        if (RandomUnlockableContentRemainingCount(type) > 0) types.push_back(type);
    }
    if (types.empty()) return nullptr;
    const auto type = types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
    return SelectRandomUnlockableContent(type, 0).first;
}

std::pair<UnlockableContent*, int> GameDatas::UnlockRandomUnlockableContent(UnlockableContentType type, int remainingCount)
{
    auto drawn = SelectRandomUnlockableContent(type, remainingCount);
    // A video price of 0 unlocks at once and leaves the claim counts alone.
    if (drawn.first) UnlockContent(type, drawn.second, 0);
    return drawn;
}

bool GameDatas::UnlockContent(UnlockableContentType type, int index, int videoPrice)
{
    // Leaving early keeps the index from entering the list twice and stops the claim count from
    // growing after the unlock.
    if (IsContentUnlocked(type, index)) return false;
    if (videoPrice > 0) {
        std::int32_t& claims = GetUnlockableContentSaveDictionnary(type)[index];
        claims += 1;
        Changed();
        // With a price of 3 and no claims yet, the first two calls store counts 1 and 2 and return
        // false; the third reaches 3, falls through and unlocks.
        if (claims < videoPrice) return false;
    }
    GetUnlockableContentData(type).unlockedContentList.push_back(index);
    Changed();
    return true;
}

bool GameDatas::UnlockContent(const UnlockableContent& content)
{
    return UnlockContent(content.unlockableContentType, content.index, content.itemRVCountPrice);
}

bool GameDatas::HasWinPanelUnlockableContentRemaining() { return SelectNextWinPanelUnlockableContent() != nullptr; }

UnlockableContent* GameDatas::SelectNextWinPanelUnlockableContent()
{
    // The order of the array decides what comes next; empty entries are passed over.
    for (const auto& content : m_assets->winPanelUnlockableContentArray)
        if (content && !IsContentUnlocked(*content)) return content.get();
    return nullptr;
}

bool GameDatas::HasShopPurchaseAvailable()
{
    for (const auto& info : m_assets->unlockableContentInfoArray)
        if (HasShopPurchaseAvailable(info.unlockableContentType)) return true;
    return false;
}

bool GameDatas::HasShopPurchaseAvailable(UnlockableContentType type)
{
    const UnlockableContentInfo& info = ContentInfo(type);
    // A type without a price currency has a balance of 0, so only a price of 0 can be met.
    const std::uint64_t balance = info.priceCurrency ? GetCurrencyValue(info.priceCurrency->name()) : 0;
    if (balance >= info.classicBuyPrice && RandomUnlockableContentRemainingCount(type) > 0) return true;
    // The first-buy price applies while fewer than two items are unlocked. With prices 100 and 500
    // and a balance of 150, one unlocked item gives true and two give false.
    return balance >= info.firstBuyPrice && GetUnlockableContentData(type).unlockedContentList.size() < 2;
}

// ---- tasks ----

void GameDatas::OnMilestoneSet(const std::string& key, int value)
{
    if (key.empty()) {
        engine::Log::Warning("Task saving has failed. Task must have a description for it to be saved. Set a "
                             "description with the SetDescriptionID extension method.");
        return;
    }
    m_savedDatas.taskSavesDictionary.Set(key, value);
    Changed();
}

int GameDatas::OnMilestoneRead(const std::string& key) const
{
    if (key.empty()) return 0;
    const std::int32_t* v = m_savedDatas.taskSavesDictionary.Find(key);
    return v ? *v : 0;
}

void GameDatas::OnMilestoneClear(const std::string& key)
{
    // Clearing a key that was not stored leaves the record unmarked, so it causes no save.
    if (m_savedDatas.taskSavesDictionary.Remove(key)) Changed();
}

void GameDatas::OnTaskCompletedPermanent(const std::string& key)
{
    // The -1 marks a finished task; OnMilestoneRead returns it as it is, distinct from the 0 it
    // gives for an unknown key.
    m_savedDatas.taskSavesDictionary.Set(key, -1);
    Changed();
}

// ---- daily gift and free videos ----

bool GameDatas::hasDailyGiftAvailable() const
{
    const std::int64_t now = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    // The signed 64-bit subtraction lets a stored date ahead of the clock give a negative result
    // instead of wrapping to a huge one, so no gift is offered then. 86399 seconds still give 0
    // days, 86400 give 1.
    const std::int64_t elapsed = now - static_cast<std::int64_t>(m_savedDatas.lastDailyGiftDate);
    // Whole days, fractions dropped toward zero.
    return elapsed / 86400 > 0;
}

void GameDatas::UpdateLastDailyGiftDate()
{
    const std::int64_t now = engine::Clock::ToUnixSeconds(engine::Clock::UtcNow());
    m_savedDatas.lastDailyGiftDate = static_cast<std::uint32_t>(std::clamp<std::int64_t>(now, 0, UINT32_MAX));
    Changed();
}

void GameDatas::AddFreeRV(const std::string& name)
{
    auto& list = m_savedDatas.freeRVSaves;
    // Each name is held once; adding it again leaves the list unchanged.
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

} // namespace Nimbo
