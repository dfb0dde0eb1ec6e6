#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A local calendar day, as the host writes play dates into the learner and
// map records. Today is the device's local date; tests may put another in
// its place to walk through days.
class PlayDate {
public:
    PlayDate() = default;
    explicit PlayDate(std::chrono::year_month_day day) : day_(day) {}

    static PlayDate Today();
    // Makes Today() answer this day until reset with nullopt.
    static void SetToday(std::optional<PlayDate> day);

    // "yyyy.MM.dd" ("last_date"), "yyyy-MM-dd" ("game_last_date") and
    // "yyyy年MM月dd日" ("finish_date").
    std::string Dotted() const;
    std::string Dashed() const;
    std::string Chinese() const;
    // A "yyyy-MM-dd" text; nothing when it is not a valid date in that form.
    static std::optional<PlayDate> ParseDashed(std::string_view text);

    // Whole days from `earlier` to this day (negative when earlier is later).
    int DaysSince(const PlayDate& earlier) const;

    bool operator==(const PlayDate&) const = default;

private:
    std::string Format(const char* pattern) const;

    std::chrono::year_month_day day_{std::chrono::year{1970}, std::chrono::month{1}, std::chrono::day{1}};
};
