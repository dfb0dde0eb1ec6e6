/*
 * Builds two answer cards on a mini-game screen, draws words on them and reads back which frame,
 * symbol images and tone marks result. The fixture makes the screen and both cards before each
 * test; the tests then go through Draw, SetFrame and Tint and look at the image lists that the
 * cards share. Those lists are flat, with three symbol images and two tone images per card, so a
 * card's images are found by index arithmetic. One parameterised test covers the shapes a word can
 * take, and the plain tests cover redrawing, solved frames and tinting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/flow/WordCards.h"
#include "app/scenes/MiniGameScene.h"
#include "app/utils/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "tests/app/GameTestMiniGame.h"

using apptest::Word;

namespace {

// Two cards of the mini-game kit on the mini-game screen.
class WordCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = MiniGameScene::Begin({1, 1, 1, 1});
        MiniGameScene::PrepareCards(cards);
        for (int card = 0; card < 2; ++card)
            MiniGameScene::AddCard(cards, "Card_" + std::to_string(card), root->transform(), {}, {0, 0, 0, 1});
    }
    void Draw(int card, const SingleWord& word) { cards.Draw(card, word, SystemManager::Instance()->symbolDict); }
    bool Shown(const std::vector<engine::Ref<engine::Image>>& images, int index) const {
        return images[index]->gameObject()->activeSelf();
    }
    // Symbol images lie three to a card in one list: card 0 has 0 to 2 and card 1 has 3 to 5, so
    // card 1, slot 2 is index 5.
    std::string SymbolSprite(int card, int slot) const {
        return cards.answerSymbolImages[card * 3 + slot]->sprite->name;
    }

    // Declared before the cards so that it exists first and is destroyed last; the cards'
    // references go while the engine is still there.
    engine::testing::Harness h;
    WordCards cards;
};

struct CardCase {
    const char* name;
    SingleWord word;
    int frame;  // the frame sprite, normal
    std::vector<bool> symbolsShown;
    // Tone images lie two to a card, first the mark beside the symbols, then the one above: for
    // card 1 these are indices 2 and 3.
    bool besideShown;
    bool aboveShown;
    const char* toneSprite;
};

class WordCardDraw : public WordCardsTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(WordCardDraw, FrameSymbolsAndToneFollowTheWord) {
    const CardCase& c = GetParam();
    // Card 1, not card 0, so that a wrong offset into the shared lists shows up as a failure.
    Draw(1, c.word);
    EXPECT_EQ(cards.Frame(1)->sprite, cards.answerSprites[c.frame]);
    EXPECT_EQ(cards.Frame(1)->transform()->sizeDelta, cards.answerSprites[c.frame]->size);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Shown(cards.answerSymbolImages, 3 + slot), c.symbolsShown[slot]);
    EXPECT_EQ(Shown(cards.answerToneImages, 2), c.besideShown);
    EXPECT_EQ(Shown(cards.answerToneImages, 3), c.aboveShown);
    if (c.besideShown || c.aboveShown) {
        // No case shows both marks, so the one that is shown decides the index; the sprite name is
        // compared only when there is a mark.
        engine::Image* mark = cards.answerToneImages[c.besideShown ? 2 : 3].Get();
        EXPECT_EQ(mark->sprite->name, c.toneSprite);
        EXPECT_EQ(mark->transform()->sizeDelta, mark->sprite->size);
    }
    // The first card is untouched.
    EXPECT_FALSE(Shown(cards.answerSymbolImages, 0));
}

// The frame index is the number of symbols less one: one symbol gives 0, two give 1, three give 2.
// An empty medial leaves the middle slot hidden instead of moving the final up.
INSTANTIATE_TEST_SUITE_P(
    Words, WordCardDraw,
    ::testing::Values(CardCase{"OneSymbolFirstTone", Word("ㄅ", "1", "", ""), 0, {true, false, false}, false, false, ""},
                      CardCase{"EmptyMedial", Word("ㄅㄚ", "1", "", "25", "ˇ"), 1, {true, false, true}, true, false,
                               "symbol_3rd"},
                      CardCase{"ThreeSymbolsFourthTone", Word("ㄓㄨㄤ", "15", "23", "35", "ˋ"), 2, {true, true, true},
                               true, false, "symbol_4th"},
                      CardCase{"NeutralTone", Word("ㄇㄚ", "3", "", "25", "˙"), 1, {true, false, true}, false, true,
                               "symbol_tone_5th"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordCardsTest, ACardDrawnAgainShowsOnlyTheNewWordsMarks) {
    // The neutral tone puts its mark above and the fourth tone beside, so the second draw has to
    // hide one image as well as show the other.
    Draw(0, Word("ㄇㄚ", "3", "", "25", "˙"));
    Draw(0, Word("ㄓㄨㄤ", "15", "23", "35", "ˋ"));
    EXPECT_TRUE(Shown(cards.answerToneImages, 0));
    EXPECT_FALSE(Shown(cards.answerToneImages, 1));
    EXPECT_EQ(SymbolSprite(0, 0), "symbol_15");
    EXPECT_EQ(SymbolSprite(0, 1), "symbol_23");
    Draw(0, Word("ㄅ", "1", "", ""));
    EXPECT_FALSE(Shown(cards.answerToneImages, 0));
    EXPECT_FALSE(Shown(cards.answerToneImages, 1));
    EXPECT_FALSE(Shown(cards.answerSymbolImages, 1));
}

TEST_F(WordCardsTest, SolvedFramesAreTheSizesPlusTwoAndTintsReachEverySymbolAndMark) {
    Draw(0, Word("ㄅ", "1", "", ""));
    // SetFrame takes the symbol count from 1: a normal frame is count - 1 and a solved one count +
    // 2, so 3 gives index 2 or 5.
    cards.SetFrame(0, 1, true);
    EXPECT_EQ(cards.Frame(0)->sprite, cards.answerSprites[3]);
    cards.SetFrame(0, 3, true);
    EXPECT_EQ(cards.Frame(0)->sprite, cards.answerSprites[5]);
    cards.SetFrame(0, 3, false);
    EXPECT_EQ(cards.Frame(0)->sprite, cards.answerSprites[2]);
    // Card 1 has had no word drawn, yet all its images take the colour, while card 0 stays black.
    cards.Tint(1, {1, 0, 0, 1});
    for (int i = 3; i < 6; ++i) EXPECT_EQ(cards.answerSymbolImages[i]->color, (engine::Color{1, 0, 0, 1}));
    for (int i = 2; i < 4; ++i) EXPECT_EQ(cards.answerToneImages[i]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(cards.answerSymbolImages[0]->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(cards.Holder(1)->name(), "Card_1");
}

}  // namespace
