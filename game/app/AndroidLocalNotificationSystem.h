#pragma once
// Local notifications over the platform service: one channel, the game's
// icons, and each reminder recorded in the saved table so that a later run
// can withdraw it.

#include "engine/sdk/LocalNotifications.h"
#include "game/app/ALocalNotificationSystem.h"

namespace Nimbo {

class AndroidLocalNotificationSystem final : public ALocalNotificationSystem {
public:
    static constexpr const char* kSmallIcon = "rookery_small_icon";
    static constexpr const char* kLargeIcon = "rookery_large_icon";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kDefaultImportance = 3;

    engine::Routine Init() override;
    void ScheduleNotification(const LocalNotification& localNotification) override;
    void CancelNotification(const std::string& ID) override;

private:
    engine::sdk::NotificationChannel m_notificationChannel;
};

} // namespace Nimbo
