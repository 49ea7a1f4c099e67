/*
 * Decides which reminders the platform should hold and passes them on, or queues them while it
 * cannot. Init creates the platform side, and OnInitDone then flushes the queue and sets the times
 * of the three fixed reminders. Preparing a reminder or refreshing the amounts leads to Plan,
 * which works out the whole set again and replaces or withdraws what was there. Nearly all state
 * is static; the component only connects the settings callback and starts the initialization.
 */
#include "game/app/LocalNotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/GameDatas.h"
#include "game/app/AndroidLocalNotificationSystem.h"
#include "game/app/StateReminders.h"
#include "game/session/MissionReminder.h"

#include <algorithm>
#include <cstdint>

namespace Nimbo {

using namespace std::chrono_literals;

// The ID is more than a label: Plan finds, replaces and withdraws a reminder by it, both in the
// queue and on the platform.
const LocalNotificationManager::Reminder LocalNotificationManager::kH4Notif{
    "H4Notif", 4h, "Come back!", "There's so much to do! \U0001F600"};
const LocalNotificationManager::Reminder LocalNotificationManager::kD2Notif{
    "D2Notif", 48h, "We miss you \U0001F97A", "Come and play! \U0001F3AE"};
const LocalNotificationManager::Reminder LocalNotificationManager::kD4Notif{
    "D4Notif", 96h, "Hey!", "Long time no see... \U0001F9D0"};

void LocalNotificationManager::Awake()
{
    Singleton::Awake();
    m_isInstance = Instance() == this;
    if (!m_isInstance) return;
    GameDatas::onNotificationSettingChanged = [] { OnNotificationSettingChanged(); };
}

void LocalNotificationManager::Start()
{
    if (!m_isInstance) return;
    GameConfig::RegisterOnInitializedCallback([weak = engine::Weak<LocalNotificationManager>(this)] {
        if (auto* self = weak.get()) self->Init();
    });
}

void LocalNotificationManager::OnDestroy()
{
    if (m_isInstance) GameDatas::onNotificationSettingChanged = nullptr;
}

void LocalNotificationManager::Init()
{
    // Without a platform system CanSchedule is false, so requests only collect in the queue and
    // cancels do nothing.
    if (!Session::config().application.enableNofications) return;
    s_localNotificationSystem = std::make_unique<AndroidLocalNotificationSystem>();
    StartCoroutine(s_localNotificationSystem->Init());
}

void LocalNotificationManager::OnInitDone()
{
    // Must come first: CanSchedule reads it, and the two scheduling steps below would otherwise
    // leave everything in the queue.
    s_isInit = true;
    CheckWasOpenFromNotification();
    RegisterQueuedNotification();
    PrepareConnectNotif();
}

bool LocalNotificationManager::CanSchedule()
{
    return s_isInit && Session::datas().enableNotifications() && s_localNotificationSystem &&
        s_localNotificationSystem->AuthorizationGranted();
}

// The unnamed subtitle is dropped; the notification gets an empty one.
void LocalNotificationManager::ScheduleNotification(const std::string& ID, const std::string& title,
    const std::string&, const std::string& content, engine::UtcTime scheduledTime)
{
    ScheduleNotification(LocalNotification{ID, title, {}, content, scheduledTime});
}

void LocalNotificationManager::ScheduleNotification(const LocalNotification& localNotification)
{
    // A time already past is neither scheduled nor queued. This also discards a queued request
    // whose time went by while it waited.
    if (localNotification.scheduledTime < engine::Clock::UtcNow()) return;
    if (CanSchedule()) {
        s_localNotificationSystem->ScheduleNotification(localNotification);
        return;
    }
    if (std::find(s_queuedNotifications.begin(), s_queuedNotifications.end(), localNotification) ==
        s_queuedNotifications.end())
        s_queuedNotifications.push_back(localNotification);
}

void LocalNotificationManager::CancelNotification(const std::string& ID)
{
    if (s_localNotificationSystem) s_localNotificationSystem->CancelNotification(ID);
}

void LocalNotificationManager::RegisterQueuedNotification()
{
    // Checked before the loop, since ScheduleNotification would otherwise put each request
    // straight back and the loop would not end.
    if (!CanSchedule()) return;
    while (!s_queuedNotifications.empty()) {
        LocalNotification next = std::move(s_queuedNotifications.back());
        s_queuedNotifications.pop_back();
        ScheduleNotification(next);
    }
}

void LocalNotificationManager::PrepareConnectNotif()
{
    // All three are marked before the one Plan, so they are ranked against each other in a single
    // pass.
    Mark(h4NotifPlanned, s_h4FireTime, kH4Notif);
    Mark(d2NotifPlanned, s_d2FireTime, kD2Notif);
    Mark(d4NotifPlanned, s_d4FireTime, kD4Notif);
    Plan(OfflineEarnings::Now());
}

void LocalNotificationManager::Mark(bool& planned, engine::UtcTime& fireTime, const Reminder& reminder)
{
    // A reminder already planned keeps its time: prepared at 10:00, the four-hour one stays at
    // 14:00 however often it is asked for. Cancelled and prepared again at 11:00, it moves to
    // 15:00.
    if (planned) return;
    planned = true;
    fireTime = engine::Clock::UtcNow() + reminder.delay;
}

void LocalNotificationManager::Prepare(const Reminder& reminder, bool& planned, engine::UtcTime& fireTime)
{
    if (planned) return;
    Mark(planned, fireTime, reminder);
    Plan(OfflineEarnings::Now());
}

namespace {

std::uint32_t Seconds(engine::UtcTime t)
{
    // A plain cast would wrap: -5 would become a moment far in the future, while the clamp makes
    // it 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(engine::Clock::ToUnixSeconds(t), 0, UINT32_MAX));
}

} // namespace

void LocalNotificationManager::Plan(std::uint32_t leftAt)
{
    using StateReminders::Planned;
    // The amount is worked out for the moment the reminder fires, not for the moment it is
    // planned.
    const auto comeBack = [leftAt](const Reminder& r, engine::UtcTime fireTime) {
        const std::uint32_t fire = Seconds(fireTime);
        return Planned{r.ID, r.title, ContentFor(r, OfflineEarnings::WaitingFor(leftAt, fire).amount), fire};
    };
    // In rank order: what ends with its day, the calendar's day, the full
    // earnings (which stand in for the four-hour reminder), then coming back.
    std::vector<Planned> byRank;
    if (auto mission = StateReminders::MissionNearlyDone(leftAt, MissionReminder::Current())) byRank.push_back(*mission);
    if (auto daily = StateReminders::DailyReward(leftAt, StateReminders::CalendarNow())) byRank.push_back(*daily);
    // The full-earnings reminder also hangs on this flag, so cancelling the four-hour one keeps
    // both out of the next plan.
    if (h4NotifPlanned) {
        const int capLevel = Session::datas().GetUpgradeLevel(std::string(OfflineEarnings::kCapUpgrade));
        const std::uint32_t capSeconds = static_cast<std::uint32_t>(OfflineEarnings::CapHours(capLevel)) * 3600u;
        // The sum stops at the largest value instead of wrapping into the past. With a cap of 2
        // hours and leftAt 1000, fullAt is 1000 + 7200 = 8200.
        const std::uint32_t fullAt = leftAt > UINT32_MAX - capSeconds ? UINT32_MAX : leftAt + capSeconds;
        auto full = StateReminders::EarningsFull(fullAt, OfflineEarnings::WaitingFor(leftAt, fullAt).amount);
        byRank.push_back(full ? *full : comeBack(kH4Notif, s_h4FireTime));
    }
    if (d2NotifPlanned) byRank.push_back(comeBack(kD2Notif, s_d2FireTime));
    if (d4NotifPlanned) byRank.push_back(comeBack(kD4Notif, s_d4FireTime));

    const std::vector<Planned> kept = StateReminders::OnePerDay(byRank);
    const std::uint32_t now = OfflineEarnings::Now();
    // Goes through every ID a plan can produce, not just the kept ones, because a reminder kept
    // last time and dropped now must be withdrawn. A new kind of reminder needs its ID in this
    // list.
    for (const char* ID : {StateReminders::kMissionID, StateReminders::kDailyID, StateReminders::kFullID, kH4Notif.ID,
                           kD2Notif.ID, kD4Notif.ID}) {
        const auto it = std::find_if(kept.begin(), kept.end(), [ID](const Planned& p) { return p.ID == ID; });
        // A reminder that fired already stays as the platform shows it.
        if (it != kept.end() && it->fireAt <= now) continue;
        // CancelNotification reaches only the platform, so the queued copy is removed here.
        // Otherwise an older text or time could wait beside the new one under the same ID.
        std::erase_if(s_queuedNotifications, [ID](const LocalNotification& n) { return n.ID == ID; });
        if (it == kept.end()) CancelNotification(ID);
        else ScheduleNotification(it->ID, it->title, "", it->body, engine::UtcTime{std::chrono::seconds{it->fireAt}});
    }
}

std::string LocalNotificationManager::ContentFor(const Reminder& reminder, std::uint64_t waiting)
{
    if (waiting == 0) return reminder.body;
    return std::string(reminder.body) + "\nYour turrets earned " + MathHelper::ConvertToEngineeringNotation(waiting, 3, 3) +
        " coins";
}

void LocalNotificationManager::RefreshWaitingAmounts(std::uint32_t leftAt)
{
    // Only what the platform holds is replaced; a queued reminder is built when it leaves the queue.
    if (!CanSchedule()) return;
    Plan(leftAt);
}

void LocalNotificationManager::Cancel(const Reminder& reminder, bool& planned)
{
    // Clearing the flag lets the next Prepare set a new time. The other reminders stay as they are
    // until the next Plan.
    planned = false;
    CancelNotification(reminder.ID);
}

void LocalNotificationManager::PrepareH4Notif() { Prepare(kH4Notif, h4NotifPlanned, s_h4FireTime); }
void LocalNotificationManager::PrepareD2Notif() { Prepare(kD2Notif, d2NotifPlanned, s_d2FireTime); }
void LocalNotificationManager::PrepareD4Notif() { Prepare(kD4Notif, d4NotifPlanned, s_d4FireTime); }
void LocalNotificationManager::CancelH4Notif() { Cancel(kH4Notif, h4NotifPlanned); }
void LocalNotificationManager::CancelD2Notif() { Cancel(kD2Notif, d2NotifPlanned); }
void LocalNotificationManager::CancelD4Notif() { Cancel(kD4Notif, d4NotifPlanned); }

std::string LocalNotificationManager::CheckWasOpenFromNotification()
{
    // Returning before the flag is set means a call made too early does not use up the single
    // check. Later calls repeat the stored answer, or an empty string when there was none.
    if (!s_localNotificationSystem) return {};
    if (!s_openFromNotifWasChecked) {
        s_openFromNotifWasChecked = true;
        s_openFromNotifID = s_localNotificationSystem->CheckWasOpenFromNotification();
    }
    return s_openFromNotifID.value_or("");
}

void LocalNotificationManager::OnNotificationSettingChanged()
{
    if (!s_localNotificationSystem) return;
    if (Session::datas().enableNotifications()) {
        CheckWasOpenFromNotification();
        RegisterQueuedNotification();
        return;
    }
    // Each pass removes the entry it has cancelled; that is what brings the loop to its end.
    for (;;) {
        auto [ID, number] = GetRandomAvailableNotification();
        if (!ID) break;
        s_localNotificationSystem->CancelNotification(*ID);
        Session::datas().localNotifications().Remove(*ID);
    }
}

// Gives the table's first entry, with no random choice. An empty table gives no ID, which ends the
// loop in OnNotificationSettingChanged.
std::pair<std::optional<std::string>, int> LocalNotificationManager::GetRandomAvailableNotification()
{
    auto& table = Session::datas().localNotifications();
    if (table.Count() == 0) return {std::nullopt, 0};
    const auto& first = *table.begin();
    return {first.first, first.second};
}

void LocalNotificationManager::ResetStatics()
{
    s_isInit = false;
    s_localNotificationSystem.reset();
    s_queuedNotifications.clear();
    s_openFromNotifWasChecked = false;
    s_openFromNotifID.reset();
    // Flags and times are reset together: a flag left set would make Mark return early and leave
    // the reminder with an empty time.
    h4NotifPlanned = d2NotifPlanned = d4NotifPlanned = false;
    s_h4FireTime = s_d2FireTime = s_d4FireTime = engine::UtcTime{};
}

} // namespace Nimbo
