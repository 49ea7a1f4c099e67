#pragma once
// GameDatas: the player's progress and settings while the game runs, and the
// only code that reads and writes them on the device. The game state goes to
// product.sav (JSON inside a binary string envelope) with a backup copy in
// product.bak; a handful of settings also go to the preference store.
//
// Files are replaced atomically (temporary file, fsync, rename) on a
// background writer, so a crash at any moment leaves the previous or the new
// file whole, and a newer save always lands after an older one. The load falls back
// from the primary to the backup, then to defaults, and destroys nothing: a
// file that does not decode is moved aside as "<name>.damaged-<UTC>" (the
// last three kept), one that cannot be opened or read is moved aside only
// before a save replaces it. A save that is a symbolic link is not followed
// (nothing the game reads or writes leaves the data directory): the link is
// moved aside at once. A primary holding only "{}" beside a backup that
// holds a game gives way to the backup. Each such file gets one log line.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ContextReset.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "game/config/ContentEnums.h"
#include "game/save/PlayerPrefDatas.h"
#include "game/save/SavedDatas.h"

namespace Nimbo {

class GameAssets;
class GameConfig;
class UnlockableContent;
class UnlockableContentInfo;
struct UpgraderConfig;

class GameDatas {
public:
    using SavedDatas = Nimbo::SavedDatas;
    using PlayerPrefDatas = Nimbo::PlayerPrefDatas;
    using CurrenciesSaves = Nimbo::CurrenciesSaves;
    using TaskSaves = Nimbo::TaskSaves;
    using LocalNotifications = Nimbo::LocalNotifications;
    using UnlockableDictionaryIndex_ClaimCount = Nimbo::UnlockableDictionaryIndex_ClaimCount;
    using CurrentSkinAccessories = Nimbo::CurrentSkinAccessories;
    using UnlockedSkinAccessories = Nimbo::UnlockedSkinAccessories;
    using SkinList = Nimbo::SkinList;
    using MergeObjectData = Nimbo::MergeObjectData;
    using UnlockableContentData = SavedDatas::UnlockableContentData;

    static constexpr const char* kSaveFileName = "product.sav";
    static constexpr const char* kBackupFileName = "product.bak";

    static inline engine::Event<> onLoadComplete;
    static inline engine::Event<> onFPSCounterVisibilityUpdated;
    static inline engine::Event<> onShadowSettingUpdated;
    static inline engine::Event<> onStackingVisibilityUpdated;
    static inline engine::Event<UnlockableContent*> onEquipUnlockableContent;
    static inline engine::Event<> onShopSetVisible;
    // Called by the enableNotifications setter; the notification manager sets it.
    static inline std::function<void()> onNotificationSettingChanged;

    // The registry and configuration the derived operations read. The services
    // root binds them before the load and again after it copies the configuration.
    void Bind(const GameAssets* assets, const GameConfig* config)
    {
        m_assets = assets;
        m_config = config;
    }

    // Lifecycle
    void LoadDatas();
    void Initialize();
    // Encodes the save on the calling thread; the files are written in the
    // background and FlushSaves() waits for them (quit, pause, tests).
    void SaveDatas();
    // The save a pause leaves: under its name when this returns, so the
    // system ending the paused app cannot lose it, and on the disk a moment
    // later (see AsyncFileWriter::Replace); the main thread never waits for it.
    void SaveDatasBeforePause();
    // Something the player would miss changed: the services root writes it
    // soon (see ApplicationManager). Every setter and operation here that
    // changes the record calls it; code that changes the record through a
    // reference calls it itself.
    void Changed() { m_unsaved = true; }
    bool hasUnsavedChanges() const { return m_unsaved; }
    // Unscaled seconds since the last save left for the writer (infinite before the first).
    double SecondsSinceSave() const;
    static void FlushSaves();
    // Why the last write of the primary save failed, or empty when it landed
    // (or none was tried since the load): progress the player would lose on
    // quitting now. It outlives the engine, for the exit status.
    static const std::string& lastSaveError() { return s_lastSaveError; }
    static void RegisterOnInitializedCallback(std::function<void()> callback);
    static bool isInitialized() { return s_isInitialized; }
    // Not initialised, nothing pending: how a fresh process starts.
    static void ResetStatics();

    static std::filesystem::path SaveFilePath();
    static std::filesystem::path BackupFilePath();

    // Plain properties
    const SavedDatas& savedDatas() const { return m_savedDatas; }
    SavedDatas& savedDatas() { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }
    PlayerPrefDatas& playerPrefDatas() { return m_playerPrefDatas; }

    int CurrentPlanetIndex() const { return m_savedDatas.currentPlanetIndex; }
    void CurrentPlanetIndex(int v) { m_savedDatas.currentPlanetIndex = v; Changed(); }
    int CurrentHighestTurretLevel() const { return m_savedDatas.currentHighestTurretLevel; }
    void CurrentHighestTurretLevel(int v) { m_savedDatas.currentHighestTurretLevel = v; Changed(); }
    std::uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void lastApplicationLaunchTime(std::uint32_t v) { m_savedDatas.lastApplicationLaunchTime = v; Changed(); }
    std::uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void consecutiveDaysLaunches(std::uint32_t v) { m_savedDatas.consecutiveDaysLaunches = v; Changed(); }
    std::uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void firstApplicationLaunchTime(std::uint32_t v) { m_savedDatas.firstApplicationLaunchTime = v; Changed(); }
    std::uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void lastApplicationQuitTime(std::uint32_t v) { m_savedDatas.lastApplicationQuitTime = v; Changed(); }
    std::uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void sessionCount(std::uint32_t v) { m_savedDatas.sessionCount = v; Changed(); }
    const std::string& appVersion() const { return m_savedDatas.appVersion; }
    void appVersion(std::string v) { m_savedDatas.appVersion = std::move(v); Changed(); }
    // Stores the running build's version, unless the save comes from a newer
    // build: then its version stays (that build may read the save by it) and
    // one line says so.
    void StampAppVersion(const std::string& running);
    LocalNotifications& localNotifications() { return m_savedDatas.localNotifications; }
    void localNotifications(LocalNotifications v) { m_savedDatas.localNotifications = std::move(v); Changed(); }
    bool isVibrationActive() const { return m_savedDatas.vibrationActive; }
    void isVibrationActive(bool v) { m_savedDatas.vibrationActive = v; Changed(); }
    bool isStackingVisible() const { return m_savedDatas.isStackingVisible; }
    void isStackingVisible(bool v);
    bool enableNotifications() const { return m_savedDatas.enableNotifications; }
    void enableNotifications(bool v);
    bool isFPSCounterVisible() const { return m_savedDatas.isFPSCounterVisible; }
    void isFPSCounterVisible(bool v);
    int inGameQuality() const { return m_savedDatas.inGameQuality; }
    void inGameQuality(int v);
    bool enableShadow() const { return m_savedDatas.enableShadow; }
    void enableShadow(bool v);
    bool enableOutline() const { return m_savedDatas.enableOutline; }
    void enableOutline(bool v) { m_savedDatas.enableOutline = v; Changed(); }
    int rateboxShown() const { return m_savedDatas.rateboxShown; }
    void rateboxShown(int v) { m_savedDatas.rateboxShown = v; Changed(); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void haveCompleteTutorial(bool v) { m_savedDatas.haveCompleteTutorial = v; Changed(); }
    bool hasAlreadyUpgradeTrade() const { return m_savedDatas.hasAlreadyUpgradeTrade; }
    void hasAlreadyUpgradeTrade(bool v) { m_savedDatas.hasAlreadyUpgradeTrade = v; Changed(); }
    bool hasAlreadySellLoot() const { return m_savedDatas.hasAlreadySellLoot; }
    void hasAlreadySellLoot(bool v) { m_savedDatas.hasAlreadySellLoot = v; Changed(); }
    bool shopBtnVisible() const { return m_savedDatas.shopBtnVisible; }
    void shopBtnVisible(bool v);
    int keyCount() const { return m_savedDatas.keyCount; }
    void keyCount(int v) { m_savedDatas.keyCount = v; Changed(); }
    int nbrOfMergeObjectSpawned() const { return m_savedDatas.nbrOfMergeObjectSpawned; }
    void nbrOfMergeObjectSpawned(int v) { m_savedDatas.nbrOfMergeObjectSpawned = v; Changed(); }
    int currentLevelAttemps() const { return m_savedDatas.currentLevelAttemps; }
    void currentLevelAttemps(int v) { m_savedDatas.currentLevelAttemps = v; Changed(); }
    bool fakeRVRetryUsed() const { return m_savedDatas.fakeRVRetryUsed; }
    void fakeRVRetryUsed(bool v) { m_savedDatas.fakeRVRetryUsed = v; Changed(); }
    bool fakeRVclaimMultiplierUsed() const { return m_savedDatas.fakeRVclaimMultiplierUsed; }
    void fakeRVclaimMultiplierUsed(bool v) { m_savedDatas.fakeRVclaimMultiplierUsed = v; Changed(); }
    float levelGiftProgression() const { return m_savedDatas.levelGiftProgression; }
    void levelGiftProgression(float v) { m_savedDatas.levelGiftProgression = v; Changed(); }
    const std::string& playerName() const { return m_savedDatas.playerName; }
    void playerName(std::string v) { m_savedDatas.playerName = std::move(v); Changed(); }
    int levelProgression() const { return m_savedDatas.levelProgression; }
    void levelProgression(int v) { m_savedDatas.levelProgression = v; Changed(); }
    int postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void postGameLevelDoneCount(int v) { m_savedDatas.postGameLevelDoneCount = v; Changed(); }
    int totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    void totalLevelDoneCount(int v) { m_savedDatas.totalLevelDoneCount = v; Changed(); }
    int totalLevelStartedCount() const { return m_savedDatas.totalLevelStartedCount; }
    void totalLevelStartedCount(int v) { m_savedDatas.totalLevelStartedCount = v; Changed(); }
    std::uint64_t highestTilePriceEncountered() const { return m_savedDatas.highestTilePriceEncountered; }
    void highestTilePriceEncountered(std::uint64_t v) { m_savedDatas.highestTilePriceEncountered = v; Changed(); }
    std::uint64_t lowestTilePriceAvailable() const { return m_savedDatas.lowestTilePriceAvailable; }
    void lowestTilePriceAvailable(std::uint64_t v) { m_savedDatas.lowestTilePriceAvailable = v; Changed(); }
    bool hasAvailablePriceCondition() const { return m_savedDatas.hasAvailablePriceCondition; }
    void hasAvailablePriceCondition(bool v) { m_savedDatas.hasAvailablePriceCondition = v; Changed(); }

    // Read-only
    CurrenciesSaves& currencyDictionary() { return m_savedDatas.currencyDictionary; }
    const CurrenciesSaves& currencyDictionary() const { return m_savedDatas.currencyDictionary; }
    const UnlockedSkinAccessories& unlockedSkinAccessories() const { return m_savedDatas.unlockedSkinAccessories; }
    const CurrentSkinAccessories& currentSkinAccessories() const { return m_savedDatas.currentSkinAccessories; }
    const std::vector<std::string>& freeRVSaves() const { return m_savedDatas.freeRVSaves; }
    std::vector<UnlockableContentData>& unlockableContentDataArray() { return m_savedDatas.unlockableContentDataList; }

    // Currencies
    std::uint64_t GetCurrencyValue(std::string_view currencyName) const;

    // Upgrades
    int GetUpgradeLevel(const std::string& upgradeName) const;
    void IncreaseUpgradeLevel(const std::string& upgradeName);
    // Over the configuration's upgrader entries, by position.
    void IncreaseUpgradeLevel(int upgradeIndex, int increaseValue);
    bool IsUpgradeInfinite(int upgradeIndex) const;
    bool IsUpgradeMaxed(int upgradeIndex) const;
    float GetCurrentUpgradeValue(int upgradeIndex) const;
    float GetNextUpgradeValue(int upgradeIndex) const;
    std::uint64_t GetCurrentUpgradePrice(int upgradeIndex) const;

    // Unlockable content. A type indexes the registry's content infos; types
    // and indices outside the registry are outside the contract.
    UnlockableContentData& GetUnlockableContentData(UnlockableContentType type);
    const std::vector<std::shared_ptr<UnlockableContent>>& GetUnlockableContentArray(UnlockableContentType type) const;
    UnlockableContent* GetUnlockableContent(UnlockableContentType type, int index) const;
    UnlockableContent* GetCurrentUnlockableContent(UnlockableContentType type);
    void SetCurrentUnlockableContent(UnlockableContentType type, int index);
    void SetCurrentUnlockableContent(const UnlockableContent& content);
    bool IsContentUnlocked(UnlockableContentType type, int index);
    bool IsContentUnlocked(const UnlockableContent& content);
    UnlockableDictionaryIndex_ClaimCount& GetUnlockableContentSaveDictionnary(UnlockableContentType type);
    int RandomUnlockableContentRemainingCount(UnlockableContentType type);
    bool HasRandomUnlockableContentRemaining();
    // Unlocks nothing; the caller makes sure a locked Shop item remains.
    std::pair<UnlockableContent*, int> SelectRandomUnlockableContent(UnlockableContentType type, int remainingCount);
    UnlockableContent* SelectRandomUnlockableContent();
    // The item SelectRandomUnlockableContent draws, unlocked.
    std::pair<UnlockableContent*, int> UnlockRandomUnlockableContent(UnlockableContentType type, int remainingCount);
    // True when this call unlocked it; reporting it is the caller's job.
    bool UnlockContent(UnlockableContentType type, int index, int videoPrice);
    bool UnlockContent(const UnlockableContent& content);
    bool HasWinPanelUnlockableContentRemaining();
    UnlockableContent* SelectNextWinPanelUnlockableContent();
    bool HasShopPurchaseAvailable();
    bool HasShopPurchaseAvailable(UnlockableContentType type);

    // Merge grid
    std::vector<MergeObjectData>& GetAllMergeObjectData() { return m_savedDatas.mergeObjectDataList; }
    MergeObjectData& GetMergeObjectData(int index) { return m_savedDatas.mergeObjectDataList[static_cast<std::size_t>(index)]; }

    // Task progress (the task library's hooks)
    void OnMilestoneSet(const std::string& key, int value);
    int OnMilestoneRead(const std::string& key) const;
    void OnMilestoneClear(const std::string& key);
    void OnTaskCompletedPermanent(const std::string& key);

    // Daily gift, against the engine clock's UTC
    bool hasDailyGiftAvailable() const;
    // The stored Unix seconds as a UTC date-time.
    engine::UtcTime lastDailyGiftDate() const
    {
        return engine::UtcTime{std::chrono::seconds{m_savedDatas.lastDailyGiftDate}};
    }
    void UpdateLastDailyGiftDate();

    void AddFreeRV(const std::string& name);

    // Normalise (UpdateSaveDatas): one content record per content type,
    // records from before the claim counts reset to item 0, and an equipped
    // item outside its type's items back to item 0.
    void UpdateSaveDatas();

private:
    const UnlockableContentInfo& ContentInfo(UnlockableContentType type) const;
    const UpgraderConfig& Upgrader(int upgradeIndex) const;
    int UpgraderLevel(const UpgraderConfig& upgrader) const;
    static void SaveWritten(const std::filesystem::path& file, bool ok, const std::string& error);
    bool WriteSave(const std::filesystem::path& file);
    void WriteBackup();
    bool WritePrimary(bool replaceNow = false);
    void Save(bool replaceNow);
    struct BackupLoad {
        bool loaded = false;
        std::string problem; // why it did not load, empty when there is none
    };
    BackupLoad LoadBackup();

    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    const GameAssets* m_assets = nullptr;
    const GameConfig* m_config = nullptr;
    // The primary did not read: move it aside before a save replaces it.
    bool m_keepPrimary = false;
    // The backup could not be read: move it aside once a primary is written.
    bool m_keepBackup = false;
    bool m_unsaved = false;
    std::optional<double> m_lastSaveTime;

    static inline bool s_isInitialized = false;
    static inline std::string s_lastSaveError;
    static inline engine::ContextReset s_staticsReset{&GameDatas::ResetStatics};
    static inline std::vector<std::function<void()>> s_onInitialized;
};

// `shardfall save dump`: prints the save as indented JSON, reading only.
// Falls back to the backup when the primary does not read and says which
// file it printed. Returns 0, or 1 when neither file reads.
int RunSaveDump(std::ostream& out, std::ostream& err);

} // namespace Nimbo
