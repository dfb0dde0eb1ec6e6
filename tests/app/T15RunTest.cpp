/*
 * Drives T15 in a harness by tapping its cards and checking what the host records, which sounds
 * start and which objects are active. Tests load the game scene, wait until a question takes
 * input, tap through the shared fixture and then read the live game's state. Settings and entries
 * that a test changes are put in place before the scene loads. Time moves only as the test
 * advances it, so delays can be pinned from both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/multitarget/Game_T15.h"
#include "engine/core/Transform.h"
#include "tests/app/MultiTargetTestSupport.h"

using namespace apptest;

namespace {

// Six questions on five words of other pinyin, the spoken intro.
constexpr const char* kEntry =
    R"({"code":"T15","unit":5,"level":4,"question":["貓","刀","包","高"],"other":["桃"],"size":6,"intro":"T15"})";

class T15RunTest : public MultiTargetRunTest<Game_T15> {
protected:
    // The second argument is the path prefix of the cards; the fixture's helpers name a card by
    // its number from 0 to 4.
    T15RunTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") {}
};

// One run of the game: wrongFirst holds a flag per question, so it needs six entries to match the
// entry's size of 6. True means a wrong tap comes before the right ones.
struct RunCase {
    const char* name;
    std::vector<bool> wrongFirst;
};

class T15Runs : public T15RunTest, public ::testing::WithParamInterface<RunCase> {};

// PlayQuestions returns the reactions it saw, and ExpectRunRecords compares them with the saved
// records after the result screen is up. The laugh and the apple sound once per run, however many
// taps were wrong.
TEST_P(T15Runs, PlaysFromTheOpeningToTheResultScreen) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    const std::vector<std::string> reactions = PlayQuestions(c.wrongFirst, 5);
    WaitForResult();
    ExpectRunRecords(c.wrongFirst, reactions, 5, false);
    EXPECT_EQ(host()->answerJSONs.Count(), 6);
    EXPECT_EQ(StartsOfSound(Game_T15::kLaughSound), 1);
    EXPECT_EQ(StartsOfSound(Game_T15::kAppleSound), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, T15Runs,
    ::testing::Values(RunCase{"AllRight", {false, false, false, false, false, false}},
                      RunCase{"AllWrongFirst", {true, true, true, true, true, true}},
                      RunCase{"AMix", {false, true, false, true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty optionList shows that no question is set up yet, so the moon and then the raccoon must
// come before the first cards. The moon has to be gone by the time the raccoon's clip plays.
TEST_F(T15RunTest, TheMoonAndTheRaccoonOpenTheRunAfterTheIntro) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && game()->moonAnim->gameObject()->activeSelf(); }, 20));
    EXPECT_EQ(StartsOfSound(PreloadChain::kIntroFolder + "T15"), 1);
    EXPECT_TRUE(game()->optionList.empty());
    ASSERT_TRUE(h.RunUntil([] { return game()->raccoonAnim->IsPlaying("t15_begin_raccoon"); }, 5));
    EXPECT_FALSE(game()->moonAnim->gameObject()->activeSelf());
    EXPECT_TRUE(game()->optionList.empty());
    WaitForQuestion(0);
    EXPECT_EQ(StartsOfSound(Game_T15::kBubbleSound), 1);
}

TEST_F(T15RunTest, AWrongTapClearsTheDistractorsAfterTheIronAndTheWordComesAgain) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // Lets the word be spoken once before the tap, so that the count of 2 further down means one
    // repeat.
    h.Advance(1);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    const int wrong = WrongCard();
    TapCardOf(wrong);
    EXPECT_EQ(host()->wrongCount, 1);
    // The symbol images lie in one list with a stride of three per card: card 2 is looked up at
    // entry 6.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(game()->answerWrongAnim->gameObject()->activeSelf());
    EXPECT_EQ(game()->raccoonImage->sprite, game()->raccoonSprites[2]);
    // Brackets the delay of the iron: silent 0.25 s after the tap, started by 0.35 s. Input stays
    // off until the wrong cards are cleared.
    h.Advance(0.25);
    EXPECT_EQ(StartsOfSound(Game_T15::kIronSound), 0);
    h.Advance(0.1);
    EXPECT_EQ(StartsOfSound(Game_T15::kIronSound), 1);
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil(InputOn, 1.5));
    // Only cards whose symbol equals the question keep their frame, so the child chooses among
    // targets alone.
    for (int card = 0; card < 5; ++card)
        EXPECT_EQ(FrameShown(card), game()->optionList[card].symbol == game()->question) << card;
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->raccoonImage->sprite, game()->raccoonSprites[0]);
}

TEST_F(T15RunTest, TheTimeOutFlashesEveryTargetOnlyBeforeTheFirstTap) {
    // Set before the scene loads, giving a limit of 3 s: no hint after 2.8 s, the hint after 3.2
    // s.
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::vector<int> targets = game()->answerIndexList;
    const std::string pinyin = game()->optionList[targets[0]].pinyin;
    // The word comes 0.6 s after the set-up, then again with the hint.
    h.Advance(2.8);
    EXPECT_EQ(StartsOfSound(pinyin), 1);
    EXPECT_FALSE(CardPlaying(targets[0], "answer_flashing"));
    h.Advance(0.4);
    for (int card : targets) EXPECT_TRUE(CardPlaying(card, "answer_flashing")) << card;
    EXPECT_EQ(StartsOfSound(pinyin), 2);

    // The next question: one tap stops the count, so no hint comes.
    const std::vector<int> now = game()->answerIndexList;
    // Walks a copy of the targets, because the game's own list may change as cards are tapped.
    for (int card : now) TapCardOf(card);
    WaitForQuestion(1);
    TapCardOf(game()->answerIndexList[0]);
    // Longer than the 3 s limit, so a count still running would have flashed the remaining
    // targets.
    h.Advance(4);
    for (int card : game()->answerIndexList) EXPECT_FALSE(CardPlaying(card, "answer_flashing")) << card;
}

TEST_F(T15RunTest, LeavingRightAfterAWrongTapSilencesEverythingOfTheRun) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    TapCardOf(WrongCard());
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
    const auto& starts = engine::NullAudioBackend::Active()->starts();
    // The list is held by reference and the size by value, so a sound started after leaving shows
    // as a difference. The iron is still pending when Escape is pressed and must not sound.
    const size_t startsAtExit = starts.size();
    h.Advance(20);
    EXPECT_EQ(starts.size(), startsAtExit);
    EXPECT_EQ(StartsOfSound(Game_T15::kIronSound), 0);
    EXPECT_EQ(Game::self, nullptr);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
}

// With one repeated word and no "other" list there is nothing to draw a distractor from. All five
// cards then hold the target, and the run still ends normally with a warning instead of an error.
TEST_F(T15RunTest, WithNoWordOfOtherPinyinEveryCardIsATarget) {
    UseEntries(R"([{"code":"T15","question":["貓","貓"],"size":2}])");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 2; ++q) {
        WaitForQuestion(q);
        EXPECT_EQ(game()->answerIndexList.size(), 5u);
        AnswerAll(false);
    }
    WaitForResult();
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "its card stands alone"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
