#pragma once

class JsonValue;

// The map record's "stars": one value per level ordinal, 0 to 3 for a game
// level, below 0 for a drawn lucky card. Only values above 0 are stars.
namespace StarRecord {

double Sum(const JsonValue& stars);
// The levels holding stars.
int PlayedLevels(const JsonValue& stars);

}  // namespace StarRecord
