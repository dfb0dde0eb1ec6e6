/*
 * Entries of 0 or less are skipped, not added: values 3, 0, -1 and 2 give a Sum of 5 and a
 * PlayedLevels of 2.
 */
#include "app/game/StarRecord.h"

#include "app/utils/JsonValue.h"

namespace StarRecord {

double Sum(const JsonValue& stars) {
    double sum = 0;
    for (const JsonValue& value : stars.Items())
        if (value.ToFloat(0) > 0) sum += value.ToFloat(0);
    return sum;
}

int PlayedLevels(const JsonValue& stars) {
    int levels = 0;
    for (const JsonValue& value : stars.Items())
        if (value.ToFloat(0) > 0) ++levels;
    return levels;
}

}  // namespace StarRecord
