/*
 * Checks three steps of preparing a question: drawing its option cards, moving the card count with
 * the learner's streak, and padding the list of question keys. Draws come from a seeded generator,
 * yet the assertions hold for whichever words are drawn, so they test rules and not one sequence.
 * DrawOptions, AdaptCount and BuildSequence hand results back through arguments they change in
 * place, and so each test starts from its own local copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game/flow/CardDraw.h"
#include "app/game/flow/QuestionEntry.h"
#include "engine/testing/Harness.h"
#include "tests/app/GameTestMiniGame.h"

using apptest::Word;

namespace {

// Takes the word by value, so the sound name is set on a copy and the caller's word stays as it
// was.
SingleWord Spoken(SingleWord word, const std::string& pinyin) {
    word.pinyin = pinyin;
    return word;
}

const SingleWord kBa = Spoken(Word("ㄅㄚ", "1", "", "25"), "ba1");
const SingleWord kPa = Spoken(Word("ㄆㄚ", "2", "", "25"), "pa1");
const SingleWord kMa = Spoken(Word("ㄇㄚ", "3", "", "25"), "ma1");
const SingleWord kFa = Spoken(Word("ㄈㄚ", "4", "", "25"), "fa1");
// A character and the bare symbol that show one Zhuyin text under two sound names.
const SingleWord kYi = Spoken(Word("ㄧ", "", "22", ""), "yi1");
const SingleWord kBareYi = Spoken(Word("ㄧ", "", "22", ""), "22");

class CardDrawTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    engine::SystemRandom rand{7};
};

TEST_F(CardDrawTest, TheTargetStandsAtItsCardAmongDistinctUnlikeWords) {
    for (int trial = 0; trial < 20; ++trial) {
        // Twenty trials modulo 4 put the target at each of the four places five times.
        int answerIndex = trial % 4;
        // kBa stands twice in the pool. The second one must not become a further card, which the
        // count of distinct symbols below would show as 3.
        std::vector<SingleWord> cards = CardDraw::DrawOptions({kBa, kPa, kMa, kFa, kBa}, kBa, 4, answerIndex, rand);
        ASSERT_EQ(cards.size(), 4u);
        EXPECT_EQ(answerIndex, trial % 4);
        EXPECT_EQ(cards[answerIndex].pinyin, "ba1");
        std::set<std::string> shown;
        for (const SingleWord& card : cards) shown.insert(card.symbol);
        EXPECT_EQ(shown.size(), 4u);
    }
}

TEST_F(CardDrawTest, TooFewWordsAreRepeatedAtDrawnPlaces) {
    std::map<std::string, int> seen;
    for (int trial = 0; trial < 20; ++trial) {
        int answerIndex = 0;
        // Only kPa differs from the target, so it has to fill all three places beside it.
        std::vector<SingleWord> cards = CardDraw::DrawOptions({kBa, kPa, kBa}, kBa, 4, answerIndex, rand);
        ASSERT_EQ(cards.size(), 4u);
        EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](const SingleWord& w) { return w.pinyin == "pa1"; }), 3);
        EXPECT_EQ(cards[0].pinyin, "ba1");
    }
}

TEST_F(CardDrawTest, NoWordUnlikeTheTargetLeavesItAloneInsteadOfDrawingFromNothing) {
    int answerIndex = 2;
    // Place 2 of three cards is asked for, but the pool holds nothing except the target. One card
    // comes back and the index moves to 0, since 2 would lie past the end of the list.
    std::vector<SingleWord> cards = CardDraw::DrawOptions({kBa, kBa}, kBa, 3, answerIndex, rand);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(answerIndex, 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "stands alone"), 1);
}

TEST_F(CardDrawTest, ALookAlikeOfTheTargetOrOfAnotherCardIsNotDrawn) {
    for (int trial = 0; trial < 10; ++trial) {
        int answerIndex = 0;
        // Likeness goes by the shown symbol, not the sound name: kBareYi looks like kYi and is
        // passed over, which leaves kMa.
        std::vector<SingleWord> cards = CardDraw::DrawOptions({kYi, kBareYi, kMa}, kYi, 2, answerIndex, rand);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[1].pinyin, "ma1");
        answerIndex = 0;
        // Either look-alike may be drawn here, but the first one drawn bars the other.
        cards = CardDraw::DrawOptions({kBa, kYi, kBareYi}, kBa, 3, answerIndex, rand);
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(cards[1].symbol, "ㄧ");
        EXPECT_EQ(cards[2].symbol, "ㄧ");
        EXPECT_EQ(cards[1].pinyin, cards[2].pinyin);  // the one drawn, repeated
    }
}

struct CountCase {
    int difficult, combo;
    int nextDifficult, nextCombo;
};

class AdaptiveCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(AdaptiveCount, OneStepAQuestionWithinTwoToTheCards) {
    const CountCase& c = GetParam();
    int difficult = c.difficult, combo = c.combo;
    // The last argument is the upper limit of the count; the cases show 2 as the lower one.
    CardDraw::AdaptCount(difficult, combo, 5);
    EXPECT_EQ(difficult, c.nextDifficult);
    EXPECT_EQ(combo, c.nextCombo);
}

// From a combo of 1 the count rises, 2 to 3, and the combo restarts at 0; from -1 it falls, 3 to
// 2. At the top, {5, 1} keeps both values, while at the bottom {2, -1} keeps the count but still
// clears the combo.
INSTANTIATE_TEST_SUITE_P(Streaks, AdaptiveCount,
                         ::testing::Values(CountCase{2, 0, 2, 1}, CountCase{2, 1, 3, 0}, CountCase{4, 1, 5, 0},
                                           CountCase{5, 1, 5, 1}, CountCase{3, -1, 2, 0}, CountCase{2, -1, 2, 0},
                                           CountCase{5, -1, 4, 0}));

TEST(QuestionSequence, PaddedWithKeysOfTheEntryAndShuffledOrKeptWhole) {
    engine::testing::Harness h;
    engine::SystemRandom rand(3);
    std::vector<std::string> keys = {"a", "b", "c", "d"};
    QuestionEntry::BuildSequence(keys, 7, rand);
    ASSERT_EQ(keys.size(), 7u);
    // Padding adds to the four keys and replaces none, so each is still there among the seven.
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_GE(std::count(keys.begin(), keys.end(), key), 1);
    for (const std::string& key : keys) EXPECT_TRUE(key >= "a" && key <= "d");

    keys = {"a", "b", "c", "d"};
    // Asking for fewer than the list holds does not cut it: four keys stay four.
    QuestionEntry::BuildSequence(keys, 2, rand);
    EXPECT_EQ(keys.size(), 4u);

    keys.clear();
    // With no key to repeat, the list stays empty whatever length is asked for.
    QuestionEntry::BuildSequence(keys, 5, rand);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
