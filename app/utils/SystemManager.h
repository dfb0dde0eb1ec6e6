#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/utils/JsonValue.h"
#include "app/utils/OrderedDict.h"
#include "app/utils/SingleWord.h"
#include "app/utils/Singleton.h"
#include "app/utils/Symbol.h"
#include "app/utils/WordForming.h"

// The app-wide store of the learning content, in memory only: the symbol
// table, the single words and word formings built from word data, the content
// maps and the current map's question entries, the server values and the
// game-data list. The home screen fills it; the stage map, the mini-game host
// and the mini-games read its fields directly. Main thread only.
class SystemManager : public Singleton<SystemManager> {
public:
    SystemManager();

    // Server values by key.
    std::map<std::string, std::string, std::less<>> valueDict;
    // Addresses of the downloaded game-data files (the puzzle pictures), in download order.
    std::vector<std::string> gameDataList;
    // The content maps: objects with "id", "name", "questions" and optional
    // "show_all_level"; null until an entry sets them.
    JsonValue maps;
    // The question entries of the current map; Room.questionIndex indexes it.
    JsonValue questions;
    // The 42 symbols by key "1" to "42", in that order; never changed.
    OrderedDict<Symbol> symbolDict;
    // Singles in word-data order, then the bare symbols whose letter was not yet a key.
    OrderedDict<SingleWord> singleWordDict;
    OrderedDict<WordForming> wordFormingDict;

    // Empties the server values and the game-data list; maps, questions and
    // the word tables stay.
    void Clear();

    bool HasValue(std::string_view key) const;
    // Replaces any value under the key.
    void SetValue(const std::string& key, std::string value);
    // Sets each {"key", "value"} of a server-value list ("systems"); a
    // number value is kept as its text.
    void SetValues(const JsonValue& systems);
    // Nothing when the key is absent.
    std::optional<std::string> GetValue(std::string_view key) const;
    // The value read as a decimal integer / number; the default when the key
    // is absent, or (with a logged warning) when its value is not one.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

    // Rebuilds the word tables from word data. With "singles", both tables
    // are emptied and refilled (singles, then the bare symbols); "formings"
    // are then added, also to the tables as they stand when there are no
    // "singles". A key already present is logged ("重複符號 - " + key) and the
    // first record stays; an element outside the format is skipped with a
    // logged error.
    void SetWords(const JsonValue& json);

    // The built-in texts from the resource store: the word data, and the
    // question list of one map (an array of question entries). Empty, with a
    // logged error, when the resource is missing.
    static std::string GetDefaultWordData();
    static std::string GetDefaultQuestions();
    // The built-in question list standing as the one content map that a bare
    // "questions" reply also makes (MakeTestMap), as the text of a maps
    // array: what the maps default to when none were ever stored.
    static std::string GetDefaultMaps();
    // A content map holding the given question entries: {"id": "test",
    // "name": "晴天小花園", "questions": questions}.
    static JsonValue MakeTestMap(JsonValue questions);

    // A development entry into one mini-game: loads the stored word data and
    // maps (else the built-in maps), and selects the index-th entry (from 0)
    // with the given code, with learner 0, that entry's map and level
    // ordinal 0. False when no entry matches.
    static bool LoadTest(const std::string& gameCode, int index);

private:
    void AddSingle(SingleWord word);
};
