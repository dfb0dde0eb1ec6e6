#include <gtest/gtest.h>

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

}  // namespace
