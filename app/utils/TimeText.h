#pragma once
#include <cstdint>
#include <string>

// The times the screens show, written in one place: clock times and dates in
// the device's local time zone, and spans of seconds as the screens count
// them. A span below 0 (a damaged record) is shown as 0.
namespace TimeText {

// Seconds since 1970-01-01 00:00 UTC as the local "yyyy-MM-dd"; "" when the
// platform cannot place the time (far outside the calendar it knows).
std::string LocalDate(std::int64_t unixSeconds);
// Seconds since 1970-01-01 00:00 UTC as the local "yyyy-MM-dd HH:mm"; "" as above.
std::string LocalDateTime(std::int64_t unixSeconds);
// The current time in seconds since 1970-01-01 00:00 UTC.
std::int64_t Now();

// "1時 1分": the hours within the day (0 to 23) and the minutes; whole days are left out.
std::string HoursMinutes(std::int64_t seconds);
// "1天 1時 1分": whole days, the hours within the day and the minutes.
std::string DaysHoursMinutes(std::int64_t seconds);
// "01:05": the minutes within the hour (00 to 59) and the seconds, two digits each; from an hour on the
// whole hours come first ("1:01:05"), so a long span never reads as a short one.
std::string MinutesSeconds(std::int64_t seconds);

}  // namespace TimeText
