/*
 * Keeps the app's content: server values by key, the word tables and the question maps. The
 * constructor fills the symbol table, against which SetWords later reads words. Server values stay
 * stored as text, and GetInt and GetFloat parse them at each look-up, giving the caller's default
 * when a value is absent or malformed. LoadTest takes words and maps from the settings store, with
 * built-in maps as the fallback, and points the learner's state at one question.
 */
#include "app/utils/SystemManager.h"

#include <charconv>
#include <cmath>

#include "app/client/UserInfo.h"
#include "app/utils/Define.h"
#include "app/utils/WordDataReader.h"
#include "engine/core/Log.h"
#include "engine/store/Resources.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kDefaultWordData = "Content/default_word_data";
constexpr const char* kDefaultQuestions = "Content/default_questions";

// The result is a view into the given text and lives no longer than that text. Text of blanks
// alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The whole text as a number of type T; nothing when it is not one.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // from_chars does not skip leading blanks, so they are cut first. " 12\n" reads as 12, while
    // "12a" gives nothing because parsing stops before the end.
    text = Trimmed(text);
    T number{};
    auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which are not usable as settings.
        if (!std::isfinite(number)) return std::nullopt;
    }
    return number;
}

std::string LoadBuiltIn(const char* path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) engine::Log::Error(std::string("SystemManager: the built-in content '") + path + "' is missing");
    return text.value_or(std::string());
}

}  // namespace

SystemManager::SystemManager() {
    // Copies the table in key order, the order in which SetWords later appends the bare symbols.
    for (const auto& [key, symbol] : Symbol::Table()) symbolDict.Add(key, symbol);
}

// Drops the server values and the game data list only; words, symbols, maps and questions stay.
void SystemManager::Clear() {
    valueDict.clear();
    gameDataList.clear();
}

bool SystemManager::HasValue(std::string_view key) const { return valueDict.contains(key); }

void SystemManager::SetValue(const std::string& key, std::string value) { valueDict[key] = std::move(value); }

void SystemManager::SetValues(const JsonValue& systems) {
    for (const JsonValue& item : systems.Items()) {
        const JsonValue& key = item.Get("key");
        if (!key.IsString()) {
            engine::Log::Warning("SystemManager: a server value without a key was ignored: " + item.ToJson());
            continue;
        }
        // A later item with the same key overwrites the earlier value.
        SetValue(key.ToString(), item.Get("value").ToString());
    }
}

// Returns a copy, so the result stays valid after a later SetValue or Clear.
std::optional<std::string> SystemManager::GetValue(std::string_view key) const {
    auto it = valueDict.find(key);
    if (it == valueDict.end()) return std::nullopt;
    return it->second;
}

// An absent key gives the default silently, a malformed value gives it with a warning: "12.5" is
// not an integer here and yields defaultValue.
int SystemManager::GetInt(std::string_view key, int defaultValue) const {
    auto value = GetValue(key);
    if (!value) return defaultValue;
    if (auto number = ParseNumber<int>(*value)) return *number;
    engine::Log::Warning("SystemManager: server value '" + std::string(key) + "' = '" + *value +
                         "' is not an integer; using " + std::to_string(defaultValue));
    return defaultValue;
}

float SystemManager::GetFloat(std::string_view key, float defaultValue) const {
    auto value = GetValue(key);
    if (!value) return defaultValue;
    if (auto number = ParseNumber<float>(*value)) return *number;
    engine::Log::Warning("SystemManager: server value '" + std::string(key) + "' = '" + *value +
                         "' is not a number; using " + std::to_string(defaultValue));
    return defaultValue;
}

void SystemManager::AddSingle(SingleWord word) {
    // Copied beforehand because the word is moved into Add, even when the key turns out to be a
    // duplicate, and the warning still needs the key.
    std::string key = word.key;
    if (!singleWordDict.Add(key, std::move(word))) engine::Log::Warning("重複符號 - " + key);
}

// With a "singles" member both word tables are rebuilt from nothing. Without one, the formings are
// added to those already held, and a key already present keeps its first entry.
void SystemManager::SetWords(const JsonValue& json) {
    if (json.Has("singles")) {
        singleWordDict.clear();
        wordFormingDict.clear();
        for (const JsonValue& element : json.Get("singles").Items())
            if (auto single = WordDataReader::ReadSingle(element, symbolDict)) AddSingle(std::move(*single));
        // The bare symbols come after the words, so enumeration gives the words first and a word
        // already under the same key is kept.
        for (const auto& [key, symbol] : symbolDict) AddSingle(WordDataReader::BareSymbol(key, symbol));
    }
    for (const JsonValue& element : json.Get("formings").Items()) {
        auto forming = WordDataReader::ReadForming(element, symbolDict);
        if (!forming) continue;
        std::string key = forming->key;
        if (!wordFormingDict.Add(key, std::move(*forming))) engine::Log::Warning("重複符號 - " + key);
    }
}

std::string SystemManager::GetDefaultWordData() { return LoadBuiltIn(kDefaultWordData); }

std::string SystemManager::GetDefaultQuestions() { return LoadBuiltIn(kDefaultQuestions); }

// Wraps the built-in questions as an array of one map, the same shape LoadTest reads from the
// store.
std::string SystemManager::GetDefaultMaps() {
    JsonValue maps = JsonValue::Array();
    maps.Add(MakeTestMap(JsonValue::Parse(GetDefaultQuestions())));
    return maps.ToJson();
}

JsonValue SystemManager::MakeTestMap(JsonValue questions) {
    JsonValue map = JsonValue::Object();
    map["id"] = "test";
    map["name"] = "晴天小花園";
    map["questions"] = std::move(questions);
    return map;
}

// index counts the matches of gameCode across all maps, from 0. With codes A, B, A in map 0 and A
// in map 1, asking for A with index 2 passes over entries 0 and 2 of map 0 and selects entry 0 of
// map 1.
bool SystemManager::LoadTest(const std::string& gameCode, int index) {
    SystemManager* content = Instance();
    UserInfo* learners = UserInfo::Instance();
    if (!content || !learners) return false;
    auto store = engine::SettingsStore::Current();

    JsonValue words = JsonValue::Parse(store->GetString(Define::PP_WordData));
    // Without stored words the tables already loaded stay in use.
    if (!words.IsNull()) content->SetWords(words);
    // The default argument is built on each call, even when the store holds maps of its own.
    content->maps = JsonValue::Parse(store->GetString(Define::PP_Maps, GetDefaultMaps()));

    for (int mapIndex = 0; mapIndex < content->maps.Count(); ++mapIndex) {
        // Set for every map visited, so on a match it holds the questions of the map that
        // questionIndex refers to.
        content->questions = content->maps.Get(mapIndex).Get("questions");
        engine::Log::Info(content->questions.ToJson());
        for (int entry = 0; entry < content->questions.Count(); ++entry) {
            if (content->questions.Get(entry).Get("code").ToString() != gameCode) continue;
            if (index > 0) {
                --index;
                continue;
            }
            learners->room.questionIndex = entry;
            learners->CurrentUserIndex(0);
            learners->currentMapIndex = mapIndex;
            learners->room.starIndex = 0;
            return true;
        }
    }
    // Without a match the learner's state is untouched, but words, maps and questions may already
    // have been replaced.
    return false;
}
