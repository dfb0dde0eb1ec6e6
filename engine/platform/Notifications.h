#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::chrono::system_clock::time_point fireTime;
    // Zero: shown once.
    std::chrono::seconds repeatInterval{0};
    bool removeWhenTapped = false;
};

struct ScheduledNotification {
    int id;
    std::string channelId;
    Notification notification;
};

// Local notifications. Linux has no scheduler for them, so this stand-in
// keeps what would be scheduled: it logs every change, writes the current
// state to "notifications.txt" in the data folder for a person to read, and
// lets tests read it back. The state is the run's: it is empty again when an
// engine run ends. Thread-safe.
class Notifications {
public:
    // Registering an id again replaces that channel.
    static void RegisterChannel(const NotificationChannel& channel);
    // The notification's id (1, 2, ...), or -1 with a logged error when the channel is not registered.
    static int Send(const Notification& notification, const std::string& channelId);
    // Cancels every scheduled and shown notification of the app.
    static void CancelAll();

    static std::vector<NotificationChannel> channels();
    static std::vector<ScheduledNotification> scheduled();
    static int cancelAllCount();

    // The text written to the data folder.
    static std::string Describe();
};

const char* ToString(NotificationImportance importance);

}  // namespace engine
