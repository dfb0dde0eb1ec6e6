#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game/flow/SyllableSplit.h"
#include "app/utils/SystemManager.h"
#include "engine/testing/Harness.h"

namespace {

// The split and the part words on the built-in word data.
class SyllableSplitTest : public ::testing::Test {
protected:
    void SetUp() override { content().SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData())); }
    static SystemManager& content() { return *SystemManager::Instance(); }
    static const SingleWord& Word(const std::string& key) {
        const SingleWord* word = content().singleWordDict.Find(key);
        EXPECT_NE(word, nullptr) << key;
        static const SingleWord none;
        return word ? *word : none;
    }

    engine::testing::Harness h;
};

struct SplitCase {
    const char* word;
    const char* top;     // Zhuyin of the top part; nullptr: no split
    const char* bottom;
    const char* topSound;  // sounds of the part words; nullptr: a part matches no word
    const char* bottomSound;
};

TEST_F(SyllableSplitTest, SplitsByTheSlotsAndFindsTheFirstPartWordOfTheStore) {
    const SplitCase cases[] = {
        {"八", "ㄅ", "ㄚ", "1", "25"},         // both parts bare symbols, sounded by their keys
        {"拜", "ㄅ", "ㄞˋ", "1", "ai4"},       // the tone mark goes below
        {"邊", "ㄅ", "ㄧㄢ", "1", "yan1"},     // medial and final together below
        {"挖", "ㄨ", "ㄚ", "wu1", "25"},       // no initial: medial on top, final below
        {"比", "ㄅ", "ㄧˇ", "1", "yi3"},       // an initial and a medial
        {"大", "ㄉ", "ㄚˋ", nullptr, nullptr},  // no word ㄚˋ
        {"呀", "ㄧ˙", "ㄚ", nullptr, nullptr},  // the neutral tone goes on top; no word ㄧ˙
        {"嗎", "ㄇ˙", "ㄚ", nullptr, nullptr},
        {"吃", nullptr, nullptr, nullptr, nullptr},  // one symbol
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.word);
        const SingleWord& word = Word(c.word);
        auto parts = SyllableSplit::Split(word, content().symbolDict);
        ASSERT_EQ(parts.has_value(), c.top != nullptr);
        if (parts) {
            EXPECT_EQ(parts->topSymbol, c.top);
            EXPECT_EQ(parts->bottomSymbol, c.bottom);
        }
        auto words = SyllableSplit::SplitIntoWords(word, content().symbolDict, content().singleWordDict);
        ASSERT_EQ(words.has_value(), c.topSound != nullptr);
        if (words) {
            EXPECT_EQ(words->top.pinyin, c.topSound);
            EXPECT_EQ(words->bottom.pinyin, c.bottomSound);
        }
    }
}

TEST_F(SyllableSplitTest, AContentWordComesBeforeTheBareSymbolOfTheSameText) {
    const SingleWord* chi = SyllableSplit::FindPartWord("ㄔ", content().singleWordDict);
    ASSERT_NE(chi, nullptr);
    EXPECT_EQ(chi->pinyin, "chi1");
    EXPECT_EQ(SyllableSplit::FindPartWord("", content().singleWordDict), nullptr);
}

TEST_F(SyllableSplitTest, EveryBuiltInWordOfTheBlendingDemonstrationsSplitsIntoKnownWords) {
    const JsonValue entries = JsonValue::Parse(SystemManager::GetDefaultQuestions());
    std::set<std::string> codes;
    for (int i = 0; i < entries.Count(); ++i) {
        const JsonValue& entry = entries.Get(i);
        const std::string code = entry.Get("code").ToString();
        if (code != "D02" && code != "D09" && code != "D10") continue;
        for (const char* list : {"question", "other"})
            for (int k = 0; k < entry.Get(list).Count(); ++k) {
                const std::string key = entry.Get(list).Get(k).ToString();
                SCOPED_TRACE(code + " " + key);
                const SingleWord* word = content().singleWordDict.Find(key);
                ASSERT_NE(word, nullptr);
                EXPECT_TRUE(SyllableSplit::SplitIntoWords(*word, content().symbolDict, content().singleWordDict));
                codes.insert(code);
            }
    }
    EXPECT_EQ(codes, (std::set<std::string>{"D02", "D09", "D10"}));
}

}  // namespace
