#pragma once
#include <string>

#include "app/utils/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

// The JSON text stored under the key, read; `fallback` (a JSON text) when the
// key is absent, and also, with a logged warning, when the stored text
// cannot be read.
inline JsonValue StoredJson(const std::string& key, const std::string& fallback) {
    std::string error;
    JsonValue value = JsonValue::Parse(engine::SettingsStore::Current()->GetString(key, fallback), error);
    if (error.empty()) return value;
    engine::Log::Warning("The stored \"" + key + "\" cannot be read (" + error + "); its default is used");
    return JsonValue::Parse(fallback);
}
