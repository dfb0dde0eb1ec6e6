/*
 * Exercises the notification list that the engine keeps in memory and mirrors to notifications.txt
 * in the data folder. A channel has to be registered before Send accepts a notification for it;
 * Send then returns a running id, and CancelAll empties the schedule but not the channels. The
 * tests compare the in-memory lists, the log and the file, and check that a new Harness starts
 * with none of this state.
 */
#include "engine/platform/Notifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/DataFolder.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using namespace std::chrono;
using testing::Harness;

const NotificationChannel kChannel{"default_channel", "Default Channel", "Generic notifications",
                                   NotificationImportance::High};

// The base time is 2023-11-14T22:13:20Z, and the days set both the first firing and the repeat:
// Reminder(3) fires on 17 November and repeats every 259200 seconds. The quotes and the line break
// in the text are there to test escaping in the record.
Notification Reminder(int days) {
    return {"Zhuyin Garden", "Come back \"soon\"\nin " + std::to_string(days) + " days", "notify_icon_small",
            system_clock::time_point(seconds(1'700'000'000)) + days * 24h, days * 24h, false};
}

// Reads the file afresh on each call; a missing file gives an empty string.
std::string RecordFile() {
    std::ifstream in(DataFolder::Path() / "notifications.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Notifications, ChannelsRemindersAndCancellationsAreKept) {
    Harness h;
    Notifications::RegisterChannel({"default_channel", "Old", "", NotificationImportance::Low});
    Notifications::RegisterChannel(kChannel);  // the same id again replaces it
    ASSERT_EQ(Notifications::channels().size(), 1u);
    EXPECT_EQ(Notifications::channels()[0].name, "Default Channel");
    EXPECT_EQ(Notifications::channels()[0].importance, NotificationImportance::High);

    int first = Notifications::Send(Reminder(3), "default_channel");
    int second = Notifications::Send(Reminder(1), "default_channel");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    auto scheduled = Notifications::scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, 1);
    EXPECT_EQ(scheduled[0].channelId, "default_channel");
    EXPECT_EQ(scheduled[0].notification.repeatInterval, 72h);
    EXPECT_EQ(scheduled[0].notification.text, "Come back \"soon\"\nin 3 days");

    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::scheduled().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), 1);
    EXPECT_EQ(Notifications::channels().size(), 1u);  // channels stay registered
    // Ids go on counting after CancelAll, so the id of a cancelled notification is not given out
    // again within the run.
    EXPECT_EQ(Notifications::Send(Reminder(2), "default_channel"), 3);
    // One line for each successful call: two registrations, three sends and one cancellation.
    EXPECT_EQ(h.CountLogged(LogType::Log, "Notifications: "), 6);
}

TEST(Notifications, TheDataFolderHoldsAReadableRecordOfTheCurrentState) {
    Harness h;
    Notifications::RegisterChannel(kChannel);
    Notifications::Send(Reminder(3), "default_channel");
    // Each entry takes one line, so a quote in the text is written as \" and a line break as \n.
    // The file must be up to date as soon as Send returns.
    EXPECT_EQ(RecordFile(),
              "channel \"default_channel\" name=\"Default Channel\" description=\"Generic notifications\" "
              "importance=high\n"
              "notification 1 channel=\"default_channel\" fire=2023-11-17T22:13:20Z repeat=259200s "
              "title=\"Zhuyin Garden\" text=\"Come back \\\"soon\\\"\\nin 3 days\" icon=\"notify_icon_small\"\n");
    EXPECT_EQ(RecordFile(), Notifications::Describe());
    Notifications::CancelAll();
    // The space after the word matters: the channel line stays in the file, and its "Generic
    // notifications" would match without it.
    EXPECT_EQ(RecordFile().find("notification "), std::string::npos);
}

TEST(Notifications, ANotificationForAnUnknownChannelIsNotScheduled) {
    Harness h;
    // The refusal is reported as -1, which cannot be mistaken for an id because those start at 1.
    EXPECT_EQ(Notifications::Send(Reminder(1), "nowhere"), -1);
    EXPECT_TRUE(Notifications::scheduled().empty());
    EXPECT_EQ(h.CountLogged(LogType::Error, "no channel \"nowhere\""), 1);
}

TEST(Notifications, EachEngineRunStartsEmpty) {
    {
        Harness h;
        Notifications::RegisterChannel(kChannel);
        Notifications::Send(Reminder(1), "default_channel");
        // Cancelling here makes the count 1, so the check for 0 below proves that it was reset and
        // not merely unused.
        Notifications::CancelAll();
    }
    Harness h;
    EXPECT_TRUE(Notifications::channels().empty());
    EXPECT_TRUE(Notifications::scheduled().empty());
    EXPECT_EQ(Notifications::cancelAllCount(), 0);
    Notifications::RegisterChannel(kChannel);
    // The id is 1 again: numbering restarts with the run, too.
    EXPECT_EQ(Notifications::Send(Reminder(1), "default_channel"), 1);
}

}  // namespace
}  // namespace engine
