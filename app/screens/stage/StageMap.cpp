/*
 * Turns the flat question list into nested units and levels in a single pass, comparing an entry
 * with just the unit and level before it. A unit number that comes back after a different unit
 * therefore makes a second unit. Page, place, ordinals and star totals are counted up on the way.
 */
#include "app/screens/stage/StageMap.h"

#include <algorithm>
#include <cctype>

#include "app/utils/JsonValue.h"

namespace {

bool IsCard(std::string code) {
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code == "card";
}

// "unit" and "level" are numbers taken as whole numbers, cut toward zero.
int Whole(const JsonValue& value) { return static_cast<int>(value.ToFloat(0)); }

}  // namespace

bool StageMap::ShowAll(const JsonValue& learner, const JsonValue& map) {
    if (map.Has("show_all_level")) return map.Get("show_all_level").ToBool(false);
    return learner.Get("show_all_level").ToBool(false);
}

StageMap StageMap::Read(const JsonValue& questions, const JsonValue& stars, bool showAll,
                        const std::function<std::string(int unit)>& unitTitle) {
    StageMap map;
    int ordinal = -1;
    int lastLevel = 0;
    for (int i = 0; i < questions.Count(); ++i) {
        const JsonValue& entry = questions.Get(i);
        const int unit = Whole(entry.Get("unit"));
        const int level = Whole(entry.Get("level"));
        const bool newUnit = map.units.empty() || map.units.back().unit != unit;
        if (newUnit) {
            Unit made;
            made.unit = unit;
            const int count = static_cast<int>(map.units.size());
            // With five units to a page, the eighth unit finds count 7 and gets page 1, place 2.
            made.page = count / kUnitsPerPage;
            made.place = count % kUnitsPerPage;
            const std::string text = entry.Get("unit_text").ToString();
            made.title = !text.empty() ? text : unitTitle(unit);
            map.units.push_back(std::move(made));
            map.pageCount = map.units.back().page + 1;
        }
        // The newUnit test matters when a unit begins with the level number the previous one ended
        // on; without it that first level would be lost.
        if (!newUnit && level == lastLevel) continue;
        lastLevel = level;

        Unit& current = map.units.back();
        Level made;
        made.ordinal = ++ordinal;
        made.questionIndex = i;
        made.code = entry.Get("code").ToString();
        made.card = IsCard(made.code);
        // With two entries in "stars", ordinals 0, 1 and 2 are open, but just 0 and 1 have stars:
        // the level after the last recorded one is playable.
        made.open = showAll || ordinal <= stars.Count();
        made.hasStars = ordinal < stars.Count();
        made.stars = made.hasStars ? stars.Get(ordinal).ToFloat(0) : 0;
        if (!made.card) {
            ++map.gameLevelCount;
            current.maximum += 3;
            if (made.stars > 0) current.sum += made.stars;
        }
        current.levels.push_back(std::move(made));
    }
    return map;
}
