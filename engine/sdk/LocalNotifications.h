#pragma once
// LocalNotifications: the platform's local-notification service. Channels and
// pending notifications live in one small JSON file in the data directory, so
// the next run sees (and can cancel) what an earlier run scheduled. A pending
// notification whose fire time has passed counts as delivered and leaves the
// list. The file is outside input: it is read with hard limits and any fault
// starts an empty service with one logged error.

#include "engine/core/Clock.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

struct NotificationChannel {
    std::string id; // empty when the channel does not exist
    std::string name;
    std::string description;
    int importance = 0;
};

struct Notification {
    std::string title;
    std::string text;
    UtcTime fireTime{};
    std::string smallIcon;
    std::string largeIcon;
};

struct PendingNotification {
    int id = 0;
    std::string channel;
    Notification notification;
};

namespace LocalNotifications {
inline constexpr std::size_t kMaxPending = 256;
inline constexpr std::size_t kMaxChannels = 32;

// The file is written by the shared background writer (AsyncFileWriter):
// Open and Close wait for it, so the next reader sees every change.
void Open(const std::filesystem::path& file);
void Close();

// While one lives, changes are written once, when the outermost ends.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

NotificationChannel GetNotificationChannel(std::string_view id);
void RegisterNotificationChannel(const NotificationChannel& channel);
// Returns the notification's number, or -1 when the channel does not exist
// or the pending list is full.
int SendNotification(const Notification& notification, std::string_view channelId);
void CancelNotification(int id);

std::vector<PendingNotification> Pending();
int DeliveredCount();
} // namespace LocalNotifications

} // namespace engine::sdk
