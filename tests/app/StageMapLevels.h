#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/utils/JsonValue.h"

// A content map's levels as the stage map numbers them.
namespace apptest {

struct MapLevel {
    int ordinal = 0;
    // The unit's place among the map's units (from 0) and its number (negative for a test unit).
    int unitIndex = 0;
    int unit = 0;
    // The level's question entries, first to last.
    int first = 0;
    int last = 0;
    // The first entry's code; a card level's code is "card" in any case.
    std::string code;
    bool IsCard() const {
        std::string lower = code;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return lower == "card";
    }
};

// The levels in entry order: a unit starts where "unit" changes, a level where the unit or "level" does.
inline std::vector<MapLevel> MapLevels(const JsonValue& questions) {
    std::vector<MapLevel> levels;
    for (int i = 0; i < questions.Count(); ++i) {
        const JsonValue& entry = questions.Get(i);
        const int unit = static_cast<int>(entry.Get("unit").ToFloat());
        const int level = static_cast<int>(entry.Get("level").ToFloat());
        const bool newUnit = levels.empty() || unit != levels.back().unit;
        if (!newUnit && level == static_cast<int>(questions.Get(i - 1).Get("level").ToFloat())) {
            levels.back().last = i;
            continue;
        }
        MapLevel next;
        next.ordinal = static_cast<int>(levels.size());
        next.unitIndex = levels.empty() ? 0 : levels.back().unitIndex + (newUnit ? 1 : 0);
        next.unit = unit;
        next.first = next.last = i;
        next.code = entry.Get("code").ToString();
        levels.push_back(next);
    }
    return levels;
}

}  // namespace apptest
