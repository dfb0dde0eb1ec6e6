/*
 * Checks the content store that the app shares as a single instance: the fixed symbol table, the
 * server's key/value settings with their typed readers, the built-in word, map and question data,
 * and the lookup that places the learner on a chosen question. Data goes in through the setters or
 * the settings store and is then read back from the public tables. Several tests rely on starting
 * with no server values or with empty word tables, so state left behind by one test would break
 * another.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/client/UserInfo.h"
#include "app/utils/SystemManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

using engine::LogType;

namespace {

class SystemManagerTest : public ::testing::Test {
protected:
    SystemManager& content() { return *SystemManager::Instance(); }

    // GoogleTest builds a new fixture object for every test, so each one runs under its own
    // harness, which also counts the log messages.
    engine::testing::Harness h;
};

TEST_F(SystemManagerTest, SymbolTableHasTheFortyTwoEntriesInKeyOrder) {
    ASSERT_EQ(content().symbolDict.size(), 42u);
    struct Row {
        const char* key;
        const char* zhuyin;
        const char* image;
        int pos;
    };
    // The rows sample each of the pos values 0, 1 and 2, the blank entry 38, and the tone marks,
    // whose image names do not follow their keys.
    const Row rows[] = {
        {"1", "ㄅ", "symbol_01", 0},  {"21", "ㄙ", "symbol_21", 0},  {"22", "ㄧ", "symbol_22", 1},
        {"24", "ㄩ", "symbol_24", 1}, {"25", "ㄚ", "symbol_25", 2},  {"37", "ㄦ", "symbol_37", 2},
        {"38", "", "", 0},            {"39", "ˊ", "symbol_2nd", 0}, {"42", "˙", "symbol_tone_5th", 0},
    };
    for (const Row& row : rows) {
        const Symbol* symbol = content().symbolDict.Find(row.key);
        ASSERT_NE(symbol, nullptr) << row.key;
        EXPECT_EQ(symbol->zhuyin, row.zhuyin) << row.key;
        EXPECT_EQ(symbol->image, row.image) << row.key;
        EXPECT_EQ(symbol->pos, row.pos) << row.key;
    }
    // Iteration order is part of the contract: keys must come as "1", "2", ... "42". A table
    // sorted by text would put "10" straight after "1" and fail here.
    int expected = 1;
    for (const auto& [key, symbol] : content().symbolDict) EXPECT_EQ(key, std::to_string(expected++));
}

TEST_F(SystemManagerTest, ServerValuesAreReadWithTheReadersDefaults) {
    EXPECT_FALSE(content().HasValue("timeout_seconds"));
    EXPECT_EQ(content().GetValue("timeout_seconds"), std::nullopt);
    EXPECT_EQ(content().GetInt("timeout_seconds", 60), 60);
    EXPECT_FLOAT_EQ(content().GetFloat("star_2_percent", 0.8f), 0.8f);

    // Setting a key again replaces its value, so 45 is read and not 30.
    content().SetValue("timeout_seconds", "30");
    content().SetValue("timeout_seconds", "45");
    EXPECT_EQ(content().GetValue("timeout_seconds"), "45");
    EXPECT_EQ(content().GetInt("timeout_seconds", 60), 45);

    // The values arrive in mixed forms: 1800 is a JSON number and not a string, " 0.5 " has spaces
    // around it, and the entry without a key is dropped without stopping the ones after it.
    content().SetValues(JsonValue::Parse(
        R"([{"key": "star_3_percent", "value": "0.95"}, {"key": "lock_seconds", "value": 1800},
            {"value": "lost"}, {"key": "skip_percent", "value": " 0.5 "}])"));
    EXPECT_FLOAT_EQ(content().GetFloat("star_3_percent", 1.0f), 0.95f);
    EXPECT_EQ(content().GetInt("lock_seconds", 0), 1800);
    EXPECT_FLOAT_EQ(content().GetFloat("skip_percent", 0.6f), 0.5f);
    // Four is timeout_seconds from above plus the three keyed entries: a list is merged into the
    // existing values and does not replace them.
    EXPECT_EQ(content().valueDict.size(), 4u);
}

TEST_F(SystemManagerTest, AValueThatIsNotANumberGivesTheDefault) {
    // The whole text must be an integer: "12abc" and "1.5" are not cut down to 12 and 1, and
    // 99999999999 does not fit a 32-bit int.
    const char* bad[] = {"", "abc", "12abc", "1.5", "99999999999", "nan", "inf"};
    for (const char* text : bad) {
        content().SetValue("v", text);
        EXPECT_EQ(content().GetInt("v", 7), 7) << text;
    }
    // "1e99" is well formed but beyond the range of a float, so it also gives the default.
    for (const char* text : {"", "abc", "0.8x", "nan", "inf", "1e99"}) {
        content().SetValue("v", text);
        EXPECT_FLOAT_EQ(content().GetFloat("v", 0.6f), 0.6f) << text;
    }
    content().SetValue("v", "-3");
    EXPECT_EQ(content().GetInt("v", 7), -3);
    EXPECT_FLOAT_EQ(content().GetFloat("v", 0.6f), -3.0f);
    // Every refused read must warn, even for the same key again: seven integer texts plus six
    // float texts make 13.
    EXPECT_GE(h.CountLogged(LogType::Warning, "server value 'v'"), 13);
}

TEST_F(SystemManagerTest, ClearForgetsServerValuesAndGameDataOnly) {
    content().SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    content().maps = JsonValue::Parse(SystemManager::GetDefaultMaps());
    // The current questions are held apart from the maps, so the test fills both to see that each
    // survives the clearing.
    content().questions = content().maps.Get(0).Get("questions");
    content().SetValue("timeout_seconds", "30");
    content().gameDataList = {"a.png", "b.png"};

    content().Clear();

    EXPECT_TRUE(content().valueDict.empty());
    EXPECT_TRUE(content().gameDataList.empty());
    EXPECT_EQ(content().maps.Count(), 1);
    EXPECT_EQ(content().questions.Count(), 47);
    EXPECT_EQ(content().singleWordDict.size(), 567u);
    EXPECT_EQ(content().wordFormingDict.size(), 128u);
}

TEST_F(SystemManagerTest, BuiltInQuestionsStandAsOnePlayableMap) {
    JsonValue list = JsonValue::Parse(SystemManager::GetDefaultQuestions());
    ASSERT_TRUE(list.IsArray());
    EXPECT_EQ(list.Count(), 47);

    JsonValue maps = JsonValue::Parse(SystemManager::GetDefaultMaps());
    ASSERT_EQ(maps.Count(), 1);
    // The vectors are compared in order, so the keys must also keep this sequence.
    EXPECT_EQ(maps[0].Keys(), (std::vector<std::string>{"id", "name", "questions"}));
    EXPECT_EQ(maps[0]["id"].ToString(), "test");
    EXPECT_EQ(maps[0]["name"].ToString(), "晴天小花園");
    EXPECT_EQ(maps[0]["questions"], list);

    // Every entry's keys resolve in the built-in word data.
    content().SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    const std::regex id("[0-9a-f]{24}");
    for (const JsonValue& entry : list.Items()) {
        EXPECT_TRUE(std::regex_match(entry["id"].ToString(), id)) << entry;
        const std::string code = entry["code"].ToString();
        // Entries with these two codes carry composite keys that are looked up in the word-forming
        // table; the keys of other codes must be single words.
        bool forming = code == "W01" || code == "W02";
        for (const char* field : {"question", "other"})
            for (const JsonValue& key : entry[field].Items()) {
                std::string text = key.ToString();
                if (!forming) {
                    EXPECT_TRUE(content().singleWordDict.Contains(text)) << code << " " << text;
                    continue;
                }
                // A word-forming key: the word, then its confusable characters as "(走、口)".
                std::smatch parts;
                // A key such as "X(走、口)" yields X, 走 and 口. The assertion ends the test on a
                // mismatch, before the captured parts are read.
                ASSERT_TRUE(std::regex_match(text, parts, std::regex("(.+)\\((.+)、(.+)\\)"))) << text;
                EXPECT_TRUE(content().wordFormingDict.Contains(parts[1].str())) << text;
                EXPECT_TRUE(content().singleWordDict.Contains(parts[2].str())) << text;
                EXPECT_TRUE(content().singleWordDict.Contains(parts[3].str())) << text;
            }
    }
}

TEST_F(SystemManagerTest, LoadTestPicksTheNthEntryOfACode) {
    auto store = engine::SettingsStore::Current();
    store->SetString("pp_word_data", SystemManager::GetDefaultWordData());

    // The index counts from zero among the entries of that code, so 1 asks for the second T02.
    ASSERT_TRUE(SystemManager::LoadTest("T02", 1));
    UserInfo* learners = UserInfo::Instance();
    // The second T02 of the built-in list: its D01 + T02 level in unit 2.
    const JsonValue& entry = content().questions[learners->room.questionIndex];
    EXPECT_EQ(entry["code"].ToString(), "T02");
    EXPECT_EQ(entry["unit"].ToInt(), 2);
    EXPECT_EQ(learners->currentMapIndex, 0);
    EXPECT_EQ(learners->room.starIndex, 0);
    EXPECT_EQ(learners->CurrentUserIndex(), 0);
    // The fallback of -1 tells a stored index of 0 from one that was never written.
    EXPECT_EQ(store->GetInt("current_user_index", -1), 0);
    EXPECT_EQ(content().singleWordDict.size(), 567u);

    // An index past the last entry of a code and a code that no entry has both return false.
    EXPECT_FALSE(SystemManager::LoadTest("T02", 5));
    EXPECT_FALSE(SystemManager::LoadTest("X99", 0));
}

TEST_F(SystemManagerTest, LoadTestSelectsTheMapItFoundTheEntryIn) {
    engine::SettingsStore::Current()->SetString(
        "pp_maps", R"([{"id": "a", "name": "A", "questions": [{"code": "T01"}]},
                       {"id": "b", "name": "B", "questions": [{"code": "T03"}, {"code": "T01"}]}])");

    // Counting runs on across maps: the T01 in map "a" is number 0, so number 1 is the one in map
    // "b", where it sits at question index 1 behind the T03.
    ASSERT_TRUE(SystemManager::LoadTest("T01", 1));
    EXPECT_EQ(UserInfo::Instance()->currentMapIndex, 1);
    EXPECT_EQ(UserInfo::Instance()->room.questionIndex, 1);
    EXPECT_EQ(content().maps[1]["id"].ToString(), "b");
    // Without stored word data the tables stay as they were.
    EXPECT_TRUE(content().singleWordDict.empty());
}

}  // namespace
