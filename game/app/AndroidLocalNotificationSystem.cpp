/*
 * Hands reminders to the platform and saves the number it returns under each identifier, which is
 * how a later cancel finds the right one.
 */
#include "game/app/AndroidLocalNotificationSystem.h"

#include "game/session/Session.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/app/LocalNotificationManager.h"

namespace Nimbo {

namespace Platform = engine::sdk::LocalNotifications;

namespace {
constexpr const char* kProductName = "Shardfall";
}

engine::Routine AndroidLocalNotificationSystem::Init()
{
    const std::string& channelId = Session::config().application.notificationChannelID;
    m_notificationChannel = Platform::GetNotificationChannel(channelId);
    // A returned channel with a different id counts as absent, so registration happens only when
    // needed.
    if (m_notificationChannel.id != channelId)
        Platform::RegisterNotificationChannel(
            {channelId, kProductName, kChannelDescription, kDefaultImportance});
    co_await engine::NextFrame();
    LocalNotificationManager::OnInitDone();
}

void AndroidLocalNotificationSystem::ScheduleNotification(const LocalNotification& localNotification)
{
    // Goes first, since saving the new number below would lose the old one.
    CancelNotification(localNotification.ID);
    engine::sdk::Notification notification{
        localNotification.title, localNotification.content, localNotification.scheduledTime, kSmallIcon, kLargeIcon};
    const int number =
        Platform::SendNotification(notification, Session::config().application.notificationChannelID);
    Session::datas().localNotifications().Set(localNotification.ID, number);
}

void AndroidLocalNotificationSystem::CancelNotification(const std::string& ID)
{
    // The number must be read before the base call removes the entry; an identifier without an
    // entry skips the platform call.
    if (const std::int32_t* number = Session::datas().localNotifications().Find(ID))
        Platform::CancelNotification(*number);
    ALocalNotificationSystem::CancelNotification(ID);
}

} // namespace Nimbo
