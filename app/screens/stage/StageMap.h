#pragma once
#include <functional>
#include <string>
#include <vector>

class JsonValue;

// The stage map's reading of a content map: its question entries in order
// as units and levels, with each level's ordinal and each unit's page and
// place, stars and opening state, against the map record's "stars".
//
// A unit is a run of entries with equal "unit" (a whole number; below 0 a
// test unit); within it a level is a run of equal "level", and a unit's
// first entry always starts a level. Level ordinals number every level of
// the map from 0, card levels (code "card" in any letter case) included.
// Ordinal k is open when "stars" holds at least k entries, or with the
// show-all switch; a unit is open when its first level is.
struct StageMap {
    static constexpr int kUnitsPerPage = 5;

    struct Level {
        int ordinal = 0;
        // The index of its first entry in the question list.
        int questionIndex = 0;
        std::string code;
        bool card = false;
        bool open = false;
        // The "stars" value at its ordinal; nothing when the array is shorter.
        bool hasStars = false;
        double stars = 0;
        // A card level whose card is drawn (a value below 0).
        bool drawn() const { return card && hasStars && stars < 0; }
    };
    struct Unit {
        int unit = 0;
        std::string title;
        int page = 0;
        int place = 0;
        std::vector<Level> levels;
        // Over its game levels: 3 each, and the stars above 0 earned.
        int maximum = 0;
        double sum = 0;
        bool test() const { return unit < 0; }
        bool open() const { return !levels.empty() && levels.front().open; }
        int index() const { return page * kUnitsPerPage + place; }
    };

    std::vector<Unit> units;
    // The levels that are not card levels, locked ones included.
    int gameLevelCount = 0;
    int pageCount = 0;

    // `unitTitle` forms the title of a unit without a "unit_text": (unit number) → text.
    static StageMap Read(const JsonValue& questions, const JsonValue& stars, bool showAll,
                         const std::function<std::string(int unit)>& unitTitle);
    // The show-all switch: the learner's "show_all_level", replaced by the map's when it has one.
    static bool ShowAll(const JsonValue& learner, const JsonValue& map);
};
