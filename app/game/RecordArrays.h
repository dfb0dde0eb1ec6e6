#pragma once
#include <string_view>

#include "app/utils/JsonValue.h"

// The arrays of the learner and map records that a run's end grows.
namespace RecordArrays {

// The array under the field, made when missing; nothing (logged) when the
// field holds something else, which is then left as it is.
JsonValue* Field(JsonValue& record, std::string_view field);
// Appends `fill` until the array holds `count` elements.
void PadTo(JsonValue& array, int count, const JsonValue& fill);

}  // namespace RecordArrays
