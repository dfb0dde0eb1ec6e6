/*
 * Checks how TimeText turns Unix seconds into local dates and spans of seconds into text. The date
 * tests share a fixture that switches the process to a fixed zone and puts the old one back; the
 * span test needs no zone.
 */
#include "app/utils/TimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// Runs the test in Taiwan's zone (UTC+8, no daylight saving), written so no zone data is needed.
class TimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset TZ leaves saved_ empty, which differs from a TZ set to empty text, so TearDown
        // can restore either state.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts the offset westward, so minus 8 means eight hours ahead of UTC. tzset makes
        // the C library take up the change.
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Seconds are cut, not rounded: 23:59:59 shows as 23:59. Times before 1970 work too: -28800 is
// local midnight, and one second less falls on the previous day.
TEST_F(TimeTextTest, DatesAreLocal) {
    struct Case {
        std::int64_t unix;
        const char* date;
        const char* dateTime;
    };
    for (const Case& c : {
             Case{0, "1970-01-01", "1970-01-01 08:00"},
             // 2026-01-01 00:00 UTC is already 08:00 in Taipei; 15:59:59 UTC is the last second of that local day.
             Case{1767225600, "2026-01-01", "2026-01-01 08:00"},
             Case{1767283199, "2026-01-01", "2026-01-01 23:59"},
             Case{1767283200, "2026-01-02", "2026-01-02 00:00"},
             Case{-28800, "1970-01-01", "1970-01-01 00:00"},
             Case{-28801, "1969-12-31", "1969-12-31 23:59"},
         }) {
        EXPECT_EQ(TimeText::LocalDate(c.unix), c.date) << c.unix;
        EXPECT_EQ(TimeText::LocalDateTime(c.unix), c.dateTime) << c.unix;
    }
}

// These extremes lie in years that the calendar fields cannot hold; the answer is empty text.
TEST_F(TimeTextTest, ATimeThePlatformCannotPlaceIsEmpty) {
    EXPECT_EQ(TimeText::LocalDate(std::numeric_limits<std::int64_t>::max()), "");
    EXPECT_EQ(TimeText::LocalDateTime(std::numeric_limits<std::int64_t>::min()), "");
}

// HoursMinutes drops whole days, while MinutesSeconds lets its hours grow: 90061 s gives 1 hour 1
// minute in the first and 25:01:01 in the second. The hour part appears from 3600 s on, and a
// negative span counts as zero.
TEST(TimeText, SpansShowTheirParts) {
    struct Case {
        std::int64_t seconds;
        const char* hoursMinutes;
        const char* daysHoursMinutes;
        const char* minutesSeconds;
    };
    for (const Case& c : {
             Case{0, "0時 0分", "0天 0時 0分", "00:00"},
             Case{59, "0時 0分", "0天 0時 0分", "00:59"},
             Case{60, "0時 1分", "0天 0時 1分", "01:00"},
             Case{3599, "0時 59分", "0天 0時 59分", "59:59"},
             Case{3600, "1時 0分", "0天 1時 0分", "1:00:00"},
             Case{3700, "1時 1分", "0天 1時 1分", "1:01:40"},
             Case{86399, "23時 59分", "0天 23時 59分", "23:59:59"},
             // One day, one hour, one minute and one second.
             Case{90061, "1時 1分", "1天 1時 1分", "25:01:01"},
             Case{-5, "0時 0分", "0天 0時 0分", "00:00"},
             Case{std::numeric_limits<std::int64_t>::max(), "15時 30分", "106751991167300天 15時 30分",
                  "2562047788015215:30:07"},
         }) {
        EXPECT_EQ(TimeText::HoursMinutes(c.seconds), c.hoursMinutes) << c.seconds;
        EXPECT_EQ(TimeText::DaysHoursMinutes(c.seconds), c.daysHoursMinutes) << c.seconds;
        EXPECT_EQ(TimeText::MinutesSeconds(c.seconds), c.minutesSeconds) << c.seconds;
    }
}

}  // namespace
