/*
 * Checks the repeating reminder booked when the app comes back from a pause, the notification
 * channel it uses, the network check and the stored installation id. The reminder tests set
 * "notification_train", a number of days, before sending the app through a pause and a resume,
 * then read back what Notifications holds. Hooks and the network probe are shared by the whole
 * process, so tests that touch them put them back to null.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/Notifications.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Notifications;
using std::chrono::hours;

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        UtilsHooks::sendRepeatingNotification = nullptr;
        Utils::Instance();
        h.Step();
    }
    void TearDown() override {
        UtilsHooks::handleLog = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
    }
    // One full round trip. Tests count bookings and cancels per round trip, so both halves belong
    // together.
    void ReturnToTheApp() {
        h.engine().Pause(true);
        h.engine().Pause(false);
    }
    engine::testing::Harness h;
};

TEST_F(NotificationTest, ReturningSchedulesOneReminderEveryNDays) {
    SystemManager::Instance()->SetValue("notification_train", "3");
    ReturnToTheApp();
    // The second return must replace the first booking, not add to it: the size below stays 1.
    ReturnToTheApp();
    auto now = std::chrono::system_clock::now();
    ASSERT_EQ(Notifications::scheduled().size(), 1u);
    engine::ScheduledNotification reminder = Notifications::scheduled()[0];
    EXPECT_EQ(reminder.channelId, "default_channel");
    EXPECT_EQ(reminder.notification.title, engine::Application::productName());
    EXPECT_EQ(reminder.notification.text,
              Language::LanguageService::Format(
                  Language::LanguageService::Instance()->GetStringByKey("notification"), {"3"}));
    // The comparison above would also pass if the text had no placeholder, since both sides would
    // lack the number; this proves that the 3 is shown.
    EXPECT_NE(reminder.notification.text.find('3'), std::string::npos);
    EXPECT_EQ(reminder.notification.smallIcon, "notify_icon_small");
    EXPECT_EQ(reminder.notification.repeatInterval, hours(72));
    // The clock was read after the booking, so the gap can only have shrunk: one second later it
    // is 71:59:59. The minute of slack below covers a slow run.
    auto ahead = reminder.notification.fireTime - now;
    EXPECT_GT(ahead, hours(72) - std::chrono::minutes(1));
    EXPECT_LE(ahead, hours(72));

    ASSERT_EQ(Notifications::channels().size(), 1u);
    engine::NotificationChannel channel = Notifications::channels()[0];
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
    EXPECT_EQ(Utils::channelId, "default_channel");
}

TEST_F(NotificationTest, ZeroDaysOrASignOutCancelsAll) {
    ReturnToTheApp();
    ASSERT_EQ(Notifications::scheduled().size(), 1u) << "one day by default";
    EXPECT_EQ(Notifications::scheduled()[0].notification.repeatInterval, hours(24));
    Utils::StopNotification();
    EXPECT_TRUE(Notifications::scheduled().empty());

    // Books a reminder again, so that the return with zero days has one to remove.
    ReturnToTheApp();
    SystemManager::Instance()->SetValue("notification_train", "0");
    int cancels = Notifications::cancelAllCount();
    ReturnToTheApp();
    EXPECT_TRUE(Notifications::scheduled().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), cancels + 1);
}

// "notification_train" comes from the server: a period of any size must
// still give a reminder ahead of now, not overflow the platform's clock.
TEST_F(NotificationTest, AHugePeriodFromTheServerStillSchedulesAheadOfNow) {
    // 2147483647 days is about 5.9 million years, while a signed 64-bit count of nanoseconds ends
    // near 292 years.
    SystemManager::Instance()->SetValue("notification_train", std::to_string(std::numeric_limits<int>::max()));
    ReturnToTheApp();
    ASSERT_EQ(Notifications::scheduled().size(), 1u);
    engine::Notification reminder = Notifications::scheduled()[0].notification;
    auto ahead = reminder.fireTime - std::chrono::system_clock::now();
    EXPECT_GT(ahead, hours(24) * 365);
    // Compared with the reminder's own interval, not the requested days, so a shortened period
    // passes as long as both values agree.
    EXPECT_GT(ahead, reminder.repeatInterval - std::chrono::minutes(1));
    EXPECT_LE(ahead, reminder.repeatInterval);
}

TEST_F(NotificationTest, ChannelIsRegisteredOncePerRun) {
    Utils::RegisterNotificationChannel("default_channel");
    // Read after the first registration, so only the second call is measured: another id adds no
    // channel and cancels nothing.
    int cancels = Notifications::cancelAllCount();
    Utils::RegisterNotificationChannel("other");
    EXPECT_EQ(Notifications::cancelAllCount(), cancels);
    EXPECT_EQ(Notifications::channels().size(), 1u);
}

TEST(DeviceProbeTest, NetworkIsThereUnlessReportedUnreachable) {
    engine::testing::Harness h;
    const std::vector<std::pair<engine::NetworkReachability, bool>> cases = {
        {engine::NetworkReachability::NotReachable, false},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true}};
    for (auto [reachability, network] : cases) {
        // Captured by value, because the probe stays installed after this loop pass ends.
        engine::Network::SetProbe([reachability] { return reachability; });
        EXPECT_EQ(Utils::IsNetwork(), network);
    }
    engine::Network::SetProbe(nullptr);
}

TEST(DeviceProbeTest, InstallationIdIsMadeOnceAndKept) {
    engine::testing::Harness h;
    std::string id = Utils::GetUUID();
    // The usual UUID text: 32 hex digits and four hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Utils::GetUUID(), id);
    // Reopening the settings makes the next read show that the id outlasts the open store.
    h.store().ReopenSettings();
    EXPECT_EQ(Utils::GetUUID(), id);
    EXPECT_EQ(engine::SettingsStore::Current()->GetString("pp_uuid"), id);
}

}  // namespace
