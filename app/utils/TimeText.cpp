/*
 * Clock times and spans take separate routes here: a clock time goes through the local calendar
 * and strftime, while a span is cut into day, hour, minute and second parts that the span texts
 * then join.
 */
#include "app/utils/TimeText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace TimeText {

namespace {

std::string Local(std::int64_t unixSeconds, const char* pattern) {
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&time, &local)) return "";
    char text[64];
    // A text that does not fit makes strftime return 0, so the result is empty.
    std::size_t written = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, written);
}

struct Span {
    std::int64_t days, hours, minutes, seconds;
};

// 90061 seconds give 1 day, 1 hour (25 % 24), 1 minute (1501 % 60) and 1 second.
Span Split(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
}

}  // namespace

std::string LocalDate(std::int64_t unixSeconds) { return Local(unixSeconds, "%Y-%m-%d"); }
std::string LocalDateTime(std::int64_t unixSeconds) { return Local(unixSeconds, "%Y-%m-%d %H:%M"); }
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string HoursMinutes(std::int64_t seconds) {
    Span span = Split(seconds);
    return std::to_string(span.hours) + "時 " + std::to_string(span.minutes) + "分";
}

std::string DaysHoursMinutes(std::int64_t seconds) {
    Span span = Split(seconds);
    return std::to_string(span.days) + "天 " + HoursMinutes(seconds);
}

std::string MinutesSeconds(std::int64_t seconds) {
    Span span = Split(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(span.minutes), static_cast<int>(span.seconds));
    // Days are folded back into hours, so 90061 seconds read "25:01:01".
    const std::int64_t hours = span.days * 24 + span.hours;
    return hours > 0 ? std::to_string(hours) + ":" + text : text;
}

}  // namespace TimeText
