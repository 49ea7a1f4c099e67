#include "game/app/LocalNotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/OfflineEarnings.h"
#include "game/save/GameDatas.h"
#include "game/app/AndroidLocalNotificationSystem.h"

#include <algorithm>
#include <cstdint>

namespace Nimbo {

using namespace std::chrono_literals;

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
    if (!Session::config().application.enableNofications) return;
    s_localNotificationSystem = std::make_unique<AndroidLocalNotificationSystem>();
    StartCoroutine(s_localNotificationSystem->Init());
}

void LocalNotificationManager::OnInitDone()
{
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

void LocalNotificationManager::ScheduleNotification(const std::string& ID, const std::string& title,
    const std::string&, const std::string& content, engine::UtcTime scheduledTime)
{
    ScheduleNotification(LocalNotification{ID, title, {}, content, scheduledTime});
}

void LocalNotificationManager::ScheduleNotification(const LocalNotification& localNotification)
{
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
    if (!CanSchedule()) return;
    while (!s_queuedNotifications.empty()) {
        LocalNotification next = std::move(s_queuedNotifications.back());
        s_queuedNotifications.pop_back();
        ScheduleNotification(next);
    }
}

void LocalNotificationManager::PrepareConnectNotif()
{
    PrepareH4Notif();
    PrepareD2Notif();
    PrepareD4Notif();
}

void LocalNotificationManager::Prepare(const Reminder& reminder, bool& planned, engine::UtcTime& fireTime)
{
    if (planned) return;
    planned = true;
    fireTime = engine::Clock::UtcNow() + reminder.delay;
    ScheduleWithWaiting(reminder, fireTime, OfflineEarnings::Now());
}

void LocalNotificationManager::ScheduleWithWaiting(const Reminder& reminder, engine::UtcTime fireTime, std::uint32_t leftAt)
{
    const std::int64_t fire = std::clamp<std::int64_t>(engine::Clock::ToUnixSeconds(fireTime), 0, UINT32_MAX);
    const std::uint64_t waiting = OfflineEarnings::WaitingFor(leftAt, static_cast<std::uint32_t>(fire)).amount;
    ScheduleNotification(reminder.ID, reminder.title, "", ContentFor(reminder, waiting), fireTime);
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
    const engine::UtcTime now = engine::Clock::UtcNow();
    const struct {
        const Reminder& reminder;
        bool planned;
        engine::UtcTime fireTime;
    } reminders[] = {{kH4Notif, h4NotifPlanned, s_h4FireTime}, {kD2Notif, d2NotifPlanned, s_d2FireTime},
                     {kD4Notif, d4NotifPlanned, s_d4FireTime}};
    for (const auto& r : reminders)
        if (r.planned && r.fireTime > now) ScheduleWithWaiting(r.reminder, r.fireTime, leftAt);
}

void LocalNotificationManager::Cancel(const Reminder& reminder, bool& planned)
{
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
    for (;;) {
        auto [ID, number] = GetRandomAvailableNotification();
        if (!ID) break;
        s_localNotificationSystem->CancelNotification(*ID);
        Session::datas().localNotifications().Remove(*ID);
    }
}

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
    h4NotifPlanned = d2NotifPlanned = d4NotifPlanned = false;
    s_h4FireTime = s_d2FireTime = s_d4FireTime = engine::UtcTime{};
}

} // namespace Nimbo
