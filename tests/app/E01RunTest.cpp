/*
 * Plays whole runs of the game E01 through its host and checks the records, score, progress bars
 * and sounds they leave behind. A test chooses its entry, loads the game scene, then alternates
 * between WaitForQuestion and a tap until the result appears. A tap moves the game on at once, so
 * whatever concerns the current question, such as Asked() or currentSound, has to be read before
 * tapping. The two parameterised suites vary the answers given and the size of the entry; the
 * single tests cover duplicates, the time-out, the sound button and leaving early.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game/minigames/listening/Game_E01.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/ListeningTestSupport.h"

using namespace apptest;

namespace {

// E01 played through the host: taps on the cards of the two rows.
class E01RunTest : public ListeningRunTest<Game_E01> {
protected:
    // Six different keys with size 6, so each key becomes a card.
    static constexpr const char* kSix =
        R"({"code":"E01","unit":-1,"level":1,"question":["大","小","山","水","火","木"],"size":6,"intro":"E01"})";

    void SetUp() override {
        ListeningRunTest::SetUp();
        // The default entry. A test that needs another calls UseEntry again before it loads the
        // scene.
        UseEntry(kSix);
    }
    // Card numbers run on across the rows: the first card of the second row is Card_ followed by
    // kRowCards, not Card_0.
    static std::string CardPath(int card) {
        return std::string("Canvas_Game/Panel_Answer/") + (card < Game_E01::kRowCards ? "Row_1" : "Panel_Answer2") +
               "/Card_" + std::to_string(card);
    }
    // Maps the current question to the index of its card. Needs a live game and a question in
    // range, so call it after WaitForQuestion.
    static int Asked() { return game()->answerIndexs[game()->currentQuestionIndex]; }
    // The conditions are ordered: game() may be null until the scene is up, and Asked() indexes
    // data that exists once the cards are dealt. A time-out fails the test but returns from this
    // helper alone, so the caller carries on.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       engine::GameObject::Find(CardPath(Asked()));
            },
            limit))
            << "question " << index;
    }
    void Tap(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    // The card after the asked one, wrapping at the end: with 6 cards, asked card 5 gives card 0.
    // It differs from the asked card as long as there are at least two.
    int OtherCard() const { return (Asked() + 1) % game()->difficult; }
};

// A whole run, one final tap per question, right or not.
struct RunCase {
    // Becomes part of the test's name, so it must be unique and free of spaces.
    const char* name;
    // One entry per question; true taps the asked card. The length must match the number of
    // questions, or the wait for the result would not succeed.
    std::vector<bool> right;
};

class E01Runs : public E01RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(E01Runs, EveryCardIsAskedOnceAndEachTapIsFinal) {
    const std::vector<bool>& taps = GetParam().right;
    h.LoadScene(Define::SCENE_GAME);
    // A set drops repeats, so its final size equals the number of questions just when no card was
    // asked twice.
    std::set<int> asked;
    for (size_t q = 0; q < taps.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(game()->optionList[Asked()].symbol, game()->question);
        asked.insert(Asked());
        Tap(taps[q] ? Asked() : OtherCard());
    }
    WaitForResult();
    EXPECT_EQ(asked.size(), taps.size());

    int right = 0;
    for (size_t q = 0; q < taps.size(); ++q) {
        const JsonValue& record = Record(static_cast<int>(q));
        right += taps[q];
        EXPECT_EQ(record.Get("difficult").ToInt(), 6) << q;
        EXPECT_EQ(record.Get("count").ToInt(), taps[q] ? 1 : 0) << q;
        EXPECT_EQ(record.Get("success").ToBool(), taps[q]) << q;
        EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
        // Compares two truths: the card tapped equals the card asked exactly when the tap was
        // meant to be right.
        EXPECT_EQ(record.Get("reaction").ToString() == record.Get("question").ToString(), taps[q]) << q;
    }
    EXPECT_EQ(host()->answerJSONs.Count(), static_cast<int>(taps.size()));
    EXPECT_EQ(host()->rightCount, right);
    EXPECT_EQ(host()->wrongCount, static_cast<int>(taps.size()) - right);
    // The first bar grows by one unit per right answer, the second by one per wrong answer. In the
    // mixed case, three of each, both end at three units.
    EXPECT_FLOAT_EQ(host()->progressBars[0]->transform()->sizeDelta.x, host()->progressUnitWidth * right);
    EXPECT_FLOAT_EQ(host()->progressBars[1]->transform()->sizeDelta.x,
                    host()->progressUnitWidth * (static_cast<int>(taps.size()) - right));
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, E01Runs,
                         ::testing::Values(RunCase{"AllRight", {true, true, true, true, true, true}},
                                           RunCase{"AllWrong", {false, false, false, false, false, false}},
                                           RunCase{"Mixed", {true, false, false, true, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(E01RunTest, ATapPlaysOnlyTheClickAndTheNextWordFollowsAtOnce) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // A copy, not a reference, so that a change to the game's own list would show in the
    // comparison below.
    const std::vector<SingleWord> cardsBefore = game()->optionList;
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    Tap(OtherCard());
    // The click and the next word: no right or wrong effect.
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts + 2);
    // Nothing is stepped or awaited after the tap: the next question, its input and its sound must
    // already be there when Tap returns.
    EXPECT_EQ(game()->currentQuestionIndex, 1);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(StartsOfSound(game()->currentSound), 1);
    // The cards never change during a run, nor are they tinted.
    ASSERT_EQ(game()->optionList.size(), cardsBefore.size());
    for (size_t k = 0; k < cardsBefore.size(); ++k) {
        EXPECT_EQ(game()->optionList[k].key, cardsBefore[k].key);
        // Card k's symbol image is found at k * 3, so card 2's is at index 6.
        EXPECT_EQ(game()->cards.answerSymbolImages[k * 3]->color, game()->colors[1]);
        EXPECT_TRUE(game()->cards.Holder(static_cast<int>(k))->activeSelf());
    }
    // No asked symbol is named to the host.
    EXPECT_TRUE(host()->answerSymbolIndexList.empty());
}

// The entry's size and keys decide the cards, the questions and the rows.
struct SizeCase {
    const char* name;
    // Takes this many words from the front of the list in the test, which holds 15; a larger
    // number would read past its end.
    int keys;
    const char* size;  // the "size" field, or empty for none
    // The smallest of the keys, the size and twelve: 15 keys with size 20 give 12 cards, 9 keys
    // with size 7 give 7. A missing or zero size gives none.
    int cards;
    std::vector<float> barTotals;  // the totals the host's bars were prepared for
};

class E01Sizes : public E01RunTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(E01Sizes, TheCardsAreTheKeysKeptAndEachIsAskedOnce) {
    const SizeCase& c = GetParam();
    static const std::vector<std::string> words = {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ",
                                                   "ㄍ", "ㄎ", "ㄏ", "ㄐ", "ㄑ", "ㄒ", "ㄓ"};
    std::string keys;
    for (int k = 0; k < c.keys; ++k) keys += std::string(k ? "," : "") + "\"" + words[k] + "\"";
    std::string entry = R"({"code":"E01","question":[)" + keys + "]";
    // The size goes in without quotes, so it is parsed as a number; an empty text leaves the field
    // out altogether.
    if (*c.size) entry += std::string(R"(,"size":)") + c.size;
    UseEntry(entry + "}");
    h.LoadScene(Define::SCENE_GAME);
    // With no cards the loop is skipped and the run must reach its result without any tap.
    for (int q = 0; q < c.cards; ++q) {
        WaitForQuestion(q);
        if (q == 0) {
            EXPECT_EQ(game()->difficult, c.cards);
            EXPECT_EQ(game()->answer2Panel->activeSelf(), c.cards > 6);
            // Walks through the holders up to the maximum, not just the used ones, so a leftover
            // visible card is caught too.
            for (int k = 0; k < Game_E01::kMostCards; ++k)
                EXPECT_EQ(game()->cards.Holder(k)->activeSelf(), k < c.cards) << k;
        }
        Tap(Asked());
    }
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), c.cards);
    EXPECT_EQ(host()->rightCount, c.cards);
    // The last total is the one that counts: for 6 keys with size 10 the totals are 10, then 6,
    // and a unit is 602 / 6. The check on cards also guards back(), which must not be called on an
    // empty vector.
    if (c.cards > 0)
        EXPECT_FLOAT_EQ(host()->progressUnitWidth, (620.0f - 18) / c.barTotals.back());
    else
        EXPECT_GE(h.CountLogged(engine::LogType::Warning, "keeps no card"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, E01Sizes,
    ::testing::Values(SizeCase{"AtMostTwelveCards", 15, "20", 12, {12}},
                      SizeCase{"FewerKeysThanTheSize", 6, "10", 6, {10, 6}},
                      SizeCase{"SevenCardsShowTheSecondRow", 9, "7", 7, {7}},
                      SizeCase{"ThreeOfSix", 6, "3", 3, {3}},
                      SizeCase{"NoSizeKeepsNoCard", 6, "", 0, {}},
                      SizeCase{"SizeZeroKeepsNoCard", 6, "0", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(E01RunTest, AKeyListedTwiceGivesTwoCardsAndTheOtherOneIsWrong) {
    UseEntry(R"({"code":"E01","question":["ㄅ","ㄅ","ㄆ","沒有"],"size":4})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // The fourth key is not in the word table and is dropped, so three cards remain although the
    // size asks for four.
    EXPECT_EQ(game()->difficult, 3);
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "the word table has no"), 1);
    for (int q = 0; q < 3; ++q) {
        WaitForQuestion(q);
        // Looks for another card with the same key. The two ㄅ questions have such a twin and tap
        // it, which counts as wrong because cards are judged by position, not by key. The ㄆ
        // question has none and is answered correctly, hence one right answer in the end.
        int twin = -1;
        for (int k = 0; k < game()->difficult; ++k)
            if (k != Asked() && game()->optionList[k].key == game()->optionList[Asked()].key) twin = k;
        Tap(twin >= 0 ? twin : Asked());
        EXPECT_EQ(Record(q).Get("success").ToBool(), twin < 0) << q;
    }
    WaitForResult();
    EXPECT_EQ(host()->rightCount, 1);
}

TEST_F(E01RunTest, TheTimeOutFlashesTheAskedCardAndATapLeavesNoneFlashing) {
    // Set before the scene loads; the 3.1 advanced below then just passes the limit.
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int asked = Asked();
    const std::string sound = game()->currentSound;
    h.Advance(3.1);
    EXPECT_TRUE(CardPlaying(asked, "answer_flashing"));
    // One start when the question was asked and a second one at the time-out.
    EXPECT_EQ(StartsOfSound(sound), 2);
    Tap(OtherCard());
    // Checks the other cards as well as the asked one, as the tap was on a different card from the
    // one flashing.
    for (int k = 0; k < game()->difficult; ++k) EXPECT_FALSE(CardPlaying(k, "answer_flashing")) << k;
    EXPECT_FALSE(Record(0).Get("success").ToBool());
}

TEST_F(E01RunTest, TheSoundButtonReplaysTheAskedWord) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string sound = game()->currentSound;
    // Lets the first playing finish, so the button is tapped in silence and the second start is
    // clearly its doing.
    ASSERT_TRUE(h.RunUntil([sound] { return !AudioManager::Instance()->NamedSource(sound)->isPlaying(); }));
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(StartsOfSound(sound), 2);
    engine::Button* button = host()->questionSoundButton.Get();
    // The button locks itself while the word is replayed and must come back on its own. A replay
    // is not an answer, so no record is added.
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(h.RunUntil([button] { return button->interactable; }, 5));
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
}

TEST_F(E01RunTest, LeavingMidRunEndsEverythingItStarted) {
    // The short limit gets the flashing going, so the game is left with an answer recorded, a
    // question open and an animation running.
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(Asked());
    WaitForQuestion(1);
    h.Advance(3.1);  // the asked card flashes
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

}  // namespace
