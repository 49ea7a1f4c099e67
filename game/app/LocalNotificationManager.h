#pragma once

#include "engine/core/ContextReset.h"
// Re-engagement reminders: three are scheduled at every launch (4 hours, 2 days
// and 4 days later), each first withdrawing the pending one with the same
// identifier, so a player who keeps coming back never sees them. Requests made
// before the platform is ready, or while the player has notifications off,
// wait on a queue for the rest of the run. Each reminder also says what the
// turrets will have earned by the time it fires; every pause and quit brings
// that amount up to date with the grid the player leaves. Beside them come
// the reminders tied to the game's state (see StateReminders): the full
// earnings take the four-hour reminder's place when the grid earns, and of
// all of them at most one fires a day.

#include "game/common/Singleton.h"
#include "game/app/ALocalNotificationSystem.h"
#include "game/config/LocalNotification.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nimbo {

class LocalNotificationManager final : public Singleton<LocalNotificationManager> {
public:
    struct Reminder {
        const char* ID;
        std::chrono::seconds delay;
        const char* title;
        const char* body;
    };
    static const Reminder kH4Notif;
    static const Reminder kD2Notif;
    static const Reminder kD4Notif;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Init();

    static void OnInitDone();
    static void ScheduleNotification(const std::string& ID, const std::string& title, const std::string& iosSubtitle,
        const std::string& content, engine::UtcTime scheduledTime);
    static void ScheduleNotification(const LocalNotification& localNotification);
    static void CancelNotification(const std::string& ID);
    static void RegisterQueuedNotification();
    static void PrepareConnectNotif();
    static void PrepareH4Notif();
    static void PrepareD2Notif();
    static void PrepareD4Notif();
    static void CancelH4Notif();
    static void CancelD2Notif();
    static void CancelD4Notif();
    static std::string CheckWasOpenFromNotification();
    static void OnNotificationSettingChanged();
    // Reschedules the prepared reminders, at their times, with the amount
    // waiting for a player who left at leftAt (Unix seconds).
    static void RefreshWaitingAmounts(std::uint32_t leftAt);
    // The reminder's body, with the amount waiting when there is one.
    static std::string ContentFor(const Reminder& reminder, std::uint64_t waiting);
    static std::pair<std::optional<std::string>, int> GetRandomAvailableNotification();

    static bool isInit() { return s_isInit; }
    static std::size_t queuedCount() { return s_queuedNotifications.size(); }
    // A fresh process: nothing started, nothing queued, nothing prepared.
    static void ResetStatics();

private:
    static bool CanSchedule();
    static void Mark(bool& planned, engine::UtcTime& fireTime, const Reminder& reminder);
    static void Prepare(const Reminder& reminder, bool& planned, engine::UtcTime& fireTime);
    static void Cancel(const Reminder& reminder, bool& planned);
    // Every reminder for a player who left at leftAt, at most one a day:
    // the kept ones scheduled (or queued), the others withdrawn.
    static void Plan(std::uint32_t leftAt);

    bool m_isInstance = false;

    static inline bool s_isInit = false;
    static inline std::unique_ptr<ALocalNotificationSystem> s_localNotificationSystem;
    static inline std::vector<LocalNotification> s_queuedNotifications; // a stack: the back is the top
    static inline bool s_openFromNotifWasChecked = false;
    static inline std::optional<std::string> s_openFromNotifID;
    static inline bool h4NotifPlanned = false;
    static inline bool d2NotifPlanned = false;
    static inline bool d4NotifPlanned = false;
    static inline engine::UtcTime s_h4FireTime{};
    static inline engine::UtcTime s_d2FireTime{};
    static inline engine::UtcTime s_d4FireTime{};
    static inline engine::ContextReset s_staticsReset{&LocalNotificationManager::ResetStatics};
};

} // namespace Nimbo
