/*
 * Gives write access to arrays inside a record: Field returns a pointer into the record itself, so
 * it must be used before the record moves.
 */
#include "app/game/RecordArrays.h"

#include <string>

#include "engine/core/Log.h"

namespace RecordArrays {

JsonValue* Field(JsonValue& record, std::string_view field) {
    if (!record.IsObject()) return nullptr;
    JsonValue& value = record[field];
    if (value.IsNull()) value = JsonValue::Array();
    if (value.IsArray()) return &value;
    engine::Log::Warning("Game: the record's \"" + std::string(field) + "\" is not an array; it is left unchanged");
    return nullptr;
}

// An array that already holds count elements or more stays as it is.
void PadTo(JsonValue& array, int count, const JsonValue& fill) {
    if (!array.IsArray()) return;
    while (array.Count() < count) array.Add(fill);
}

}  // namespace RecordArrays
