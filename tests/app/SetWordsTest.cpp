/*
 * Feeds small JSON texts to SystemManager::SetWords and reads back the two tables it fills,
 * singleWordDict for single words and wordFormingDict for words of several characters. The
 * fixture's harness supplies the engine that the SystemManager singleton runs in and the log whose
 * warnings and errors are counted. Calls to SetWords within one test build on each other, so their
 * order matters. The last test needs no engine and calls WordDataReader's static splitter
 * directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/utils/SystemManager.h"
#include "app/utils/WordDataReader.h"
#include "engine/testing/Harness.h"

using engine::LogType;

namespace {

using Slots = std::array<std::string, 3>;

class SetWordsTest : public ::testing::Test {
protected:
    SystemManager& content() { return *SystemManager::Instance(); }
    void SetWords(const char* json) { content().SetWords(JsonValue::Parse(json)); }
    // A missing key records a failure without stopping the test and gives back an empty record, so
    // callers can read fields without a null check. That record is static because the function
    // returns a reference, which has to outlive the call.
    const SingleWord& Single(const std::string& key) {
        const SingleWord* word = content().singleWordDict.Find(key);
        EXPECT_NE(word, nullptr) << key;
        static const SingleWord none;
        return word ? *word : none;
    }
    // Lists the keys in the table's own iteration order; the tests on position rely on that being
    // the order of insertion.
    std::vector<std::string> SingleKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, word] : content().singleWordDict) keys.push_back(key);
        return keys;
    }

    engine::testing::Harness h;
};

// Head, mid and tail go to slots 0, 1 and 2, and an absent part leaves its slot empty rather than
// moving the others up. The size counts filled slots without the tone: 瓜 has 9, 23 and 25 and so
// size 3, while 哀 has just its tail in slot 2 and size 1.
TEST_F(SetWordsTest, ASingleFillsItsSlotsSymbolAndTone) {
    SetWords(R"({"singles": [
        {"word": "哀", "pinyin": "ai1", "head": "", "mid": "", "tail": "29", "tone": ""},
        {"word": "瓜", "pinyin": "gua1", "head": "9", "mid": "23", "tail": "25", "tone": ""},
        {"word": "的", "pinyin": "de", "head": "5", "mid": "", "tail": "27", "tone": "˙"}]})");

    const SingleWord& ai = Single("哀");
    EXPECT_EQ(ai.key, "哀");
    EXPECT_EQ(ai.pinyin, "ai1");
    EXPECT_EQ(ai.size, 1);
    EXPECT_EQ(ai.symbols, (Slots{"", "", "29"}));
    EXPECT_EQ(ai.symbol, "ㄞ");
    EXPECT_EQ(ai.tone, "");
    EXPECT_EQ(ai.toneName, "");

    const SingleWord& gua = Single("瓜");
    EXPECT_EQ(gua.size, 3);
    EXPECT_EQ(gua.symbol, "ㄍㄨㄚ");

    // The neutral mark goes last in the Zhuyin text too.
    const SingleWord& de = Single("的");
    // Head 5 and tail 27 make two, although the symbol text has three characters with the tone
    // mark.
    EXPECT_EQ(de.size, 2);
    EXPECT_EQ(de.symbol, "ㄉㄜ˙");
    EXPECT_EQ(de.toneName, "symbol_tone_5th");
}

// Codes fill the slots in list order, and a trailing tone mark is taken out into the tone field.
// So 打 with 5, 25, ˇ gives slots 5, 25 and empty, size 2; the 25 that sits in slot 2 for the
// single 瓜 sits in slot 1 here. The pinyin is cut at the underscores, one piece per character.
TEST_F(SetWordsTest, AFormingSpellsEachCharacterByListPosition) {
    SetWords(R"({"formings": [{"word": "打招呼", "pinyin": "da3_jau1_hu1",
        "b1": ["5", "25", "ˇ"], "b2": ["15", "31"], "b3": ["11", "23"]}]})");

    const WordForming* forming = content().wordFormingDict.Find("打招呼");
    ASSERT_NE(forming, nullptr);
    EXPECT_EQ(forming->key, "打招呼");
    EXPECT_EQ(forming->pinyin, "da3_jau1_hu1");
    ASSERT_EQ(forming->singleWordList.size(), 3u);

    struct Expected {
        const char* word;
        const char* pinyin;
        Slots symbols;
        int size;
        const char* tone;
        const char* toneName;
    };
    const Expected expected[] = {
        {"打", "da3", {"5", "25", ""}, 2, "ˇ", "symbol_3rd"},
        {"招", "jau1", {"15", "31", ""}, 2, "", ""},
        {"呼", "hu1", {"11", "23", ""}, 2, "", ""},
    };
    for (size_t i = 0; i < 3; ++i) {
        const SingleWord& character = forming->singleWordList[i];
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(character.word, expected[i].word);
        EXPECT_EQ(character.pinyin, expected[i].pinyin);
        EXPECT_EQ(character.symbols, expected[i].symbols);
        EXPECT_EQ(character.size, expected[i].size);
        EXPECT_EQ(character.tone, expected[i].tone);
        EXPECT_EQ(character.toneName, expected[i].toneName);
        EXPECT_EQ(character.key, "");
        EXPECT_EQ(character.symbol, "");
    }
    // Characters are records of their own, not entries of the single-word table.
    EXPECT_FALSE(content().singleWordDict.Contains("打"));
}

TEST_F(SetWordsTest, BuiltInWordDataGivesEverySingleBareSymbolAndForming) {
    content().SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));

    EXPECT_EQ(content().singleWordDict.size(), 567u);  // 525 singles and 42 bare symbols
    EXPECT_EQ(content().wordFormingDict.size(), 128u);
    EXPECT_EQ(h.CountLogged(LogType::Warning, "重複符號"), 0);
    EXPECT_EQ(h.CountLogged(LogType::Error), 0);

    // The bare symbols follow the singles, in key order.
    std::vector<std::string> keys = SingleKeys();
    // The singles take positions 0 to 524, so the bare symbols start at 525; ㄦ at 561 is the 37th
    // of them.
    EXPECT_EQ(keys[525], "ㄅ");
    EXPECT_EQ(keys[561], "ㄦ");
    EXPECT_EQ(keys[562], "");

    const SingleWord& neutral = Single("˙");
    EXPECT_EQ(neutral.word, "˙");
    EXPECT_EQ(neutral.symbol, "˙");
    EXPECT_EQ(neutral.pinyin, "42");
    EXPECT_EQ(neutral.symbols, (Slots{"42", "", ""}));
    EXPECT_EQ(neutral.size, 1);
    EXPECT_EQ(neutral.tone, "");

    // The empty symbol gives the word of the empty key.
    EXPECT_EQ(Single("").symbols, (Slots{"38", "", ""}));
    // A medial and a final sit in their own slots.
    EXPECT_EQ(Single("ㄨ").symbols, (Slots{"", "23", ""}));
    EXPECT_EQ(Single("ㄤ").symbols, (Slots{"", "", "35"}));
}

// When a key comes twice, the first record stays and a warning is logged. ㄅ is already there as a
// single when the bare symbols are added, so 41 of the 42 are new, and ㄆ follows the two singles
// at position 2.
TEST_F(SetWordsTest, ASingleThatIsAZhuyinLetterKeepsItsPlace) {
    SetWords(R"({"singles": [
        {"word": "ㄅ", "pinyin": "bo1", "head": "1", "mid": "", "tail": "26", "tone": ""},
        {"word": "哀", "pinyin": "ai1", "head": "", "mid": "", "tail": "29", "tone": ""},
        {"word": "哀", "pinyin": "ai4", "head": "", "mid": "", "tail": "29", "tone": "ˋ"}]})");

    EXPECT_EQ(content().singleWordDict.size(), 2u + 41u);
    std::vector<std::string> keys = SingleKeys();
    EXPECT_EQ(keys[0], "ㄅ");
    EXPECT_EQ(keys[2], "ㄆ");
    EXPECT_EQ(Single("ㄅ").pinyin, "bo1");
    EXPECT_EQ(Single("哀").pinyin, "ai1");
    EXPECT_EQ(h.CountLogged(LogType::Warning, "重複符號 - ㄅ"), 1);
    EXPECT_EQ(h.CountLogged(LogType::Warning, "重複符號 - 哀"), 1);
}

// Data without a "singles" list leaves both tables in place and adds to them. The second call
// finds 乳牛 already stored and keeps its first pinyin, then adds 小狗, so the formings grow from one
// to two while the singles stay at 1 + 42 = 43.
TEST_F(SetWordsTest, FormingsAloneAreAddedToTheTablesAsTheyStand) {
    SetWords(R"({"singles": [{"word": "牛", "pinyin": "niu2", "head": "7", "mid": "22", "tail": "32", "tone": "ˊ"}],
                 "formings": [{"word": "乳牛", "pinyin": "ru3_niu2", "b1": ["18", "23", "ˇ"],
                               "b2": ["7", "22", "32", "ˊ"]}]})");
    SetWords(R"({"formings": [
        {"word": "乳牛", "pinyin": "other", "b1": ["18", "23"], "b2": ["7", "22", "32"]},
        {"word": "小狗", "pinyin": "xiao3_gou3", "b1": ["14", "22", "31", "ˇ"], "b2": ["9", "32", "ˇ"]}]})");

    EXPECT_TRUE(content().singleWordDict.Contains("牛"));
    EXPECT_EQ(content().singleWordDict.size(), 43u);
    ASSERT_EQ(content().wordFormingDict.size(), 2u);
    EXPECT_EQ(content().wordFormingDict.Find("乳牛")->pinyin, "ru3_niu2");
    EXPECT_EQ(content().wordFormingDict.Find("小狗")->singleWordList[1].symbols, (Slots{"9", "32", ""}));
    EXPECT_EQ(h.CountLogged(LogType::Warning, "重複符號 - 乳牛"), 1);

    // New singles empty both tables before they are filled again.
    SetWords(R"({"singles": []})");
    // An empty list is enough to trigger the clearing; the 42 bare symbols are then put back on
    // their own.
    EXPECT_EQ(content().singleWordDict.size(), 42u);
    EXPECT_EQ(content().wordFormingDict.size(), 0u);
}

TEST_F(SetWordsTest, AFinalSpelledFirstSitsInSlotZero) {
    SetWords(R"({"formings": [{"word": "阿姨", "pinyin": "a1_yi2", "b1": ["25"], "b2": ["22", "ˊ"]},
                              {"word": "兒子", "pinyin": "er2_zi", "b1": ["37", "ˊ"], "b2": ["19", "˙"]}]})");
    const WordForming* ayi = content().wordFormingDict.Find("阿姨");
    ASSERT_NE(ayi, nullptr);
    EXPECT_EQ(ayi->singleWordList[0].symbols, (Slots{"25", "", ""}));
    EXPECT_EQ(ayi->singleWordList[1].tone, "ˊ");
    const WordForming* erzi = content().wordFormingDict.Find("兒子");
    ASSERT_NE(erzi, nullptr);
    EXPECT_EQ(erzi->singleWordList[1].toneName, "symbol_tone_5th");
    EXPECT_EQ(erzi->singleWordList[1].pinyin, "zi");
}

// A bad entry is dropped alone with one warning, and the good ones around it are kept. Three
// singles fail: mid code 99, an empty word and a head given as an array. Six formings fail: 大人
// lacks b2, 大 has a list too many, 小人 has four codes for three slots, 人人 uses code 0, 人們 skips b2
// and 們們 gives b1 as plain text. That makes the 9 warnings.
TEST_F(SetWordsTest, WordDataOutsideTheFormatIsSkippedWithAnError) {
    SetWords(R"({"singles": [
        {"word": "好", "pinyin": "hau3", "head": "11", "mid": "", "tail": "31", "tone": "ˇ"},
        {"word": "壞", "pinyin": "huai4", "head": "11", "mid": "99", "tail": "29", "tone": "ˋ"},
        {"word": "", "pinyin": "x", "head": "1", "mid": "", "tail": "", "tone": ""},
        {"word": "門", "pinyin": "men2", "head": ["3"], "mid": "", "tail": "34", "tone": "ˊ"}],
      "formings": [
        {"word": "好人", "pinyin": "hau3_ren2", "b1": ["11", "31", "ˇ"], "b2": ["18", "34", "ˊ"]},
        {"word": "大人", "pinyin": "da4_ren2", "b1": ["5", "25", "ˋ"]},
        {"word": "大", "pinyin": "da4", "b1": ["5", "25", "ˋ"], "b2": ["18", "34"]},
        {"word": "小人", "pinyin": "x", "b1": ["14", "22", "31", "35"], "b2": ["18", "34"]},
        {"word": "人人", "pinyin": "x", "b1": ["18", "34"], "b2": ["0", "34"]},
        {"word": "人們", "pinyin": "x", "b1": ["18", "34"], "b3": ["3", "34"]},
        {"word": "們們", "pinyin": "x", "b1": "3", "b2": ["3", "34"]}]})");

    EXPECT_EQ(content().singleWordDict.size(), 1u + 42u);
    EXPECT_TRUE(content().singleWordDict.Contains("好"));
    ASSERT_EQ(content().wordFormingDict.size(), 1u);
    EXPECT_TRUE(content().wordFormingDict.Contains("好人"));
    EXPECT_EQ(h.CountLogged(LogType::Warning, "Word data:"), 9);
    EXPECT_EQ(h.CountLogged(LogType::Error), 0);
}

TEST(WordDataReaderTest, SplitsTextIntoCodePoints) {
    using Chars = std::vector<std::string>;
    EXPECT_EQ(WordDataReader::SplitCharacters("打招呼"), (Chars{"打", "招", "呼"}));
    EXPECT_EQ(WordDataReader::SplitCharacters("a𠀋ㄅ"), (Chars{"a", "𠀋", "ㄅ"}));
    EXPECT_EQ(WordDataReader::SplitCharacters(""), Chars{});
    // A broken sequence counts byte by byte instead of swallowing what follows.
    EXPECT_EQ(WordDataReader::SplitCharacters("\xE6\x89" "b"), (Chars{"\xE6", "\x89", "b"}));
}

}  // namespace
