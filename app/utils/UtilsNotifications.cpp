/*
 * Schedules a repeating practice reminder whose period in days is read from SystemManager. Each
 * scheduling makes sure that the channel is registered, cancels what was pending and sends one new
 * notification. The static channelId doubles as the mark that registration is done, and an engine
 * shutdown hook clears it.
 */
#include <chrono>
#include <mutex>

#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Notifications.h"

namespace {

constexpr const char* kChannelId = "default_channel";
// The period comes from the server; the platform's clock only reaches a
// couple of centuries ahead, so a longer one would overflow the fire time.
constexpr int kMaxReminderDays = 36500;

// The channel registration belongs to the run, as the platform's channels do.
void ForgetChannelAtEngineEnd() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Engine::AddShutdownHook([] { Utils::channelId.clear(); }); });
}

}  // namespace

void Utils::SendRepeatingNotification() {
    SystemManager* system = SystemManager::Instance();
    int days = system ? system->GetInt("notification_train", 1) : 1;
    if (days < 1) {
        // A period below one day switches the reminder off, including one scheduled earlier.
        StopNotification();
        return;
    }
    if (days > kMaxReminderDays) {
        engine::Log::Warning("Utils: a reminder every " + std::to_string(days) + " days is beyond the clock; every " +
                             std::to_string(kMaxReminderDays) + " days instead");
        days = kMaxReminderDays;
    }
    std::string text = Language::LanguageService::Format(
        Language::LanguageService::Instance()->GetStringByKey("notification"), {std::to_string(days)});
    RegisterNotificationChannel(kChannelId);
    // Seven days give 604800 seconds; the cap of 36500 days gives 3153600000, which fits chrono's
    // seconds though not a 32-bit int.
    std::chrono::seconds period = std::chrono::hours(24) * days;
    engine::Notification reminder;
    reminder.title = engine::Application::productName();
    reminder.text = text;
    reminder.smallIcon = notificationIcon;
    reminder.fireTime = std::chrono::system_clock::now() + period;
    reminder.repeatInterval = period;
    // Without this a second call would add another reminder beside the first, since registration
    // cancels only when it really registers.
    engine::Notifications::CancelAll();
    engine::Notifications::Send(reminder, channelId);
}

void Utils::RegisterNotificationChannel(const std::string& id) {
    // The first id wins: later calls return here, whatever id they pass, until the shutdown hook
    // clears it.
    if (!channelId.empty()) return;
    ForgetChannelAtEngineEnd();
    engine::Notifications::CancelAll();
    engine::Notifications::RegisterChannel(
        {id, "Default Channel", "Generic notifications", engine::NotificationImportance::High});
    channelId = id;
}

void Utils::StopNotification() { engine::Notifications::CancelAll(); }
