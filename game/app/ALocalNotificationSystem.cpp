/*
 * Scheduling here goes through the virtual cancel, so a platform's own withdrawal runs as well as
 * the removal from the table.
 */
#include "game/app/ALocalNotificationSystem.h"

#include "game/session/Session.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void ALocalNotificationSystem::ScheduleNotification(const LocalNotification& localNotification)
{
    CancelNotification(localNotification.ID);
}

void ALocalNotificationSystem::CancelNotification(const std::string& ID)
{
    Session::datas().localNotifications().Remove(ID);
}

} // namespace Nimbo
