#pragma once
// A platform's local-notification service as the manager uses it. The base
// keeps the saved table of pending reminders (identifier -> platform number)
// up to date; platforms add the real scheduling.

#include "engine/core/Routine.h"
#include "game/config/LocalNotification.h"

#include <optional>
#include <string>

namespace Nimbo {

class ALocalNotificationSystem {
public:
    virtual ~ALocalNotificationSystem() = default;

    // Prepares the platform and ends with LocalNotificationManager::OnInitDone().
    virtual engine::Routine Init() = 0;
    virtual bool AuthorizationGranted() { return true; }
    // The base only withdraws the pending reminder with the same identifier.
    virtual void ScheduleNotification(const LocalNotification& localNotification);
    // The base forgets the identifier in the saved table.
    virtual void CancelNotification(const std::string& ID);
    virtual std::optional<std::string> CheckWasOpenFromNotification() { return std::nullopt; }
};

} // namespace Nimbo
