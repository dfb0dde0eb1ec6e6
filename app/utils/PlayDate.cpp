/*
 * Supplies calendar days for the play records: today's local date or the day put in its place,
 * three written forms, the reading of the dashed form, and the distance between two days. The
 * written forms share one Format, whose patterns must take year, month and day in that order.
 */
#include "app/utils/PlayDate.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

std::optional<PlayDate>& FixedToday() {
    static std::optional<PlayDate> day;
    return day;
}

// The digit check comes first because from_chars would accept "-1" and would stop without an error
// after the 1 of "1a". A number too large for int gives false.
bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc{};
}

}  // namespace

PlayDate PlayDate::Today() {
    if (FixedToday()) return *FixedToday();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January
    // 2024.
    return PlayDate(std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                                std::chrono::day{static_cast<unsigned>(local.tm_mday)}});
}

void PlayDate::SetToday(std::optional<PlayDate> day) { FixedToday() = day; }

std::string PlayDate::Format(const char* pattern) const {
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(day_.year()), static_cast<unsigned>(day_.month()),
                  static_cast<unsigned>(day_.day()));
    return text;
}

std::string PlayDate::Dotted() const { return Format("%04d.%02u.%02u"); }
std::string PlayDate::Dashed() const { return Format("%04d-%02u-%02u"); }
std::string PlayDate::Chinese() const { return Format("%04d年%02u月%02u日"); }

std::optional<PlayDate> PlayDate::ParseDashed(std::string_view text) {
    // The length check comes first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (!ReadNumber(text.substr(0, 4), year) || !ReadNumber(text.substr(5, 2), month) ||
        !ReadNumber(text.substr(8, 2), day))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days the calendar lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    return PlayDate(date);
}

int PlayDate::DaysSince(const PlayDate& earlier) const {
    // Subtracting day counts takes care of month lengths and leap years: 2024-03-01 since
    // 2024-02-28 is 2.
    return static_cast<int>((std::chrono::sys_days{day_} - std::chrono::sys_days{earlier.day_}).count());
}
