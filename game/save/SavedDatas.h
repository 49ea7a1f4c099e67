#pragma once
// The game state kept in the save file, field for field in stored order.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/SerializableDictionary.h"

namespace Nimbo {

class CurrenciesSaves : public SerializableDictionary<std::string, std::uint64_t> {};
class TaskSaves : public SerializableDictionary<std::string, std::int32_t> {};
class LocalNotifications : public SerializableDictionary<std::string, std::int32_t> {};
class UnlockableDictionaryIndex_ClaimCount : public SerializableDictionary<std::int32_t, std::int32_t> {};
class CurrentSkinAccessories : public SerializableDictionary<std::string, std::string> {};

// Members of a record that a newer build stored and this one does not know:
// each name with its JSON text, written back as read so that build finds
// its data again.
using UnknownMembers = std::vector<std::pair<std::string, std::string>>;

struct SkinList {
    std::vector<std::string> skins;
    UnknownMembers unknownMembers{};
};
class UnlockedSkinAccessories : public SerializableDictionary<std::string, SkinList> {};

struct MergeObjectData {
    std::int32_t index = 0;
    std::int32_t currentObjectLevel = 0;
    UnknownMembers unknownMembers{};
};

// A daily gift on screen but not yet claimed: the claim, or the next launch's
// offer of the same gift, grants it. contentType -1 is money.
struct PendingDailyGift {
    std::int32_t contentType = -1;
    std::int32_t contentIndex = -1;
    std::uint64_t soft = 0;
    bool any() const { return contentType >= 0 || soft > 0; }
    UnknownMembers unknownMembers{};
};

// Offline earnings on screen but not yet collected; the time they pay for is
// already behind lastApplicationQuitTime, so the next offer adds to them.
struct PendingOfflineEarnings {
    std::uint64_t amount = 0;
    std::uint32_t secondsAway = 0;
    std::uint32_t secondsPaid = 0;
    UnknownMembers unknownMembers{};
};

// How far the planet in play was knocked down, so leaving and coming back
// (or a relaunch) finds it as it was: the fragments already off, by their
// place in the planet, and the destruction measure. planetIndex -1: none.
struct PlanetProgress {
    std::int32_t planetIndex = -1;
    std::vector<std::int32_t> fragmentsOff;
    float destruction = 0.f;
    UnknownMembers unknownMembers{};
};

// What the achievements and the daily missions count, by stat name.
class GoalCounters : public SerializableDictionary<std::string, std::uint64_t> {};

// One of the day's missions: its kind, the stat's count when it was drawn
// (what it counts from) and how much more it asks, or for a level kind the
// level to reach.
struct DailyMission {
    std::string kind;
    std::uint64_t start = 0;
    std::uint64_t target = 0;
    bool claimed = false;
    UnknownMembers unknownMembers{};
};

// Achievements and daily missions. An achievement is done when its counter
// reaches it, so only the claims are stored; the counters sit in the same
// record as the progress they count, so a relaunch counts nothing twice.
struct GoalsProgress {
    GoalCounters counters;
    std::vector<std::string> achievementsClaimed;
    // UTC day numbers (Unix seconds / 86400); 0: none yet.
    std::uint32_t missionDay = 0;
    std::vector<DailyMission> missions;
    bool rerollUsed = false;
    std::uint32_t lastPlayedDay = 0;
    UnknownMembers unknownMembers{};
};

struct SavedDatas {
    class UpgradeLevels : public SerializableDictionary<std::string, std::int32_t> {};

    // One per content type, at the type's position in the registry.
    struct UnlockableContentData {
        std::int32_t currentUnlockableContentID = 0;
        std::vector<std::int32_t> unlockedContentList{0};
        UnlockableDictionaryIndex_ClaimCount rvCountDictionary;
        // Not stored: set when read from a save written before the field existed.
        bool rvCountDictionaryMissing = false;
        UnknownMembers unknownMembers{};
    };

    std::int32_t currentPlanetIndex = 0;
    std::int32_t currentHighestTurretLevel = 0;
    std::uint32_t lastApplicationLaunchTime = 0;
    std::uint32_t consecutiveDaysLaunches = 0;
    std::uint32_t lastApplicationQuitTime = 0;
    std::uint32_t firstApplicationLaunchTime = 0;
    std::uint32_t sessionCount = 0;
    std::string appVersion;
    LocalNotifications localNotifications;
    bool vibrationActive = true;
    bool isStackingVisible = true;
    bool enableNotifications = true;
    bool isFPSCounterVisible = false;
    std::int32_t inGameQuality = 2;
    bool enableShadow = true;
    bool enableOutline = true;
    std::int32_t rateboxShown = 0;
    bool haveCompleteTutorial = false;
    bool hasAlreadyUpgradeTrade = false;
    bool hasAlreadySellLoot = false;
    bool shopBtnVisible = false;
    UpgradeLevels upgradeLevelsDictionary;
    std::vector<UnlockableContentData> unlockableContentDataList;
    std::vector<std::string> freeRVSaves;
    CurrenciesSaves currencyDictionary;
    UnlockedSkinAccessories unlockedSkinAccessories;
    CurrentSkinAccessories currentSkinAccessories;
    std::uint64_t highestTilePriceEncountered = 0;
    std::uint64_t lowestTilePriceAvailable = 0;
    bool hasAvailablePriceCondition = false;
    std::int32_t keyCount = 0;
    std::vector<MergeObjectData> mergeObjectDataList;
    std::int32_t nbrOfMergeObjectSpawned = 0;
    std::string playerName;
    bool fakeRVRetryUsed = false;
    bool fakeRVclaimMultiplierUsed = false;
    std::uint32_t lastDailyGiftDate = 0;
    std::int32_t levelProgression = 0;
    std::int32_t postGameLevelDoneCount = 0;
    std::int32_t totalLevelDoneCount = 0;
    std::int32_t totalLevelStartedCount = 0;
    std::int32_t currentLevelAttemps = 0;
    float levelGiftProgression = 0.f;
    TaskSaves taskSavesDictionary;
    PendingDailyGift pendingDailyGift;
    // The login calendar's day of the week (1-7) last credited, and the UTC
    // day number it was credited on (never moved back by a clock set back);
    // 0 before the first.
    std::int32_t loginCalendarDay = 0;
    std::uint32_t loginCalendarDate = 0;
    PendingOfflineEarnings pendingOfflineEarnings;
    PlanetProgress planetProgress;
    // The lost level's money the lose popup shows as earned, until it is
    // paid (leaving the popup, or the next launch) or the level goes on.
    std::uint64_t pendingLevelReward = 0;
    GoalsProgress goals;
    UnknownMembers unknownMembers{};
};

// JSON text as stored: members in the order above, then a record's unknown
// members, dictionaries as {"keys":[...],"values":[...]}, no indentation.
std::string ToJson(SavedDatas& datas);
// Overwrites a freshly constructed record: missing members keep their
// defaults, unknown ones are kept in unknownMembers. Anything else that does
// not fit the record (syntax, types, ranges, repeated or unpaired dictionary
// keys) raises a SerializationError naming the member.
SavedDatas SavedDatasFromJson(std::string_view json);

} // namespace Nimbo
