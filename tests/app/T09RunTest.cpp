/*
 * Plays a listening game through the host, from a scene load to the result screen, and checks
 * which holes show cards and rabbits after each tap. An option is not found at its own index:
 * answerIndexList maps it to a hole, and the fixture turns options into holes before the shared
 * card helpers touch the scene. The tests written out here load the scene, wait for a question and
 * then move the clock by hand, so the checks between two advances depend on their order. Entries
 * and timeouts are set before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game/minigames/listening/Game_T09.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

using namespace apptest;

namespace {

// T09 played through the host: taps on the cards held up in the holes.
class T09RunTest : public CardRunTest<Game_T09> {
protected:
    // Size 5 is larger than the three question words, so a run of that length asks some word more
    // than once.
    T09RunTest()
        : CardRunTest(
              R"({"code":"T09","unit":1,"level":9,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T09"})",
              "") {}

    // The cards are the holes' cards: option k stands in hole answerIndexList[k].
    std::string CardPath(int hole) const override { return "Canvas_Game/Hole_" + std::to_string(hole) + "/Card"; }
    // The shared helpers count in options while paths and taps count in holes, so this override is
    // the bridge between the two.
    int CardOf(int option) const override { return HoleOf(option); }
    // With answerIndexList {3, 0, ...}, option 0 stands in hole 3 and option 1 in hole 0; using
    // the option itself as a hole would check the wrong card.
    static int HoleOf(int option) { return game()->answerIndexList[option]; }
    static int TargetHole() { return HoleOf(game()->answerIndex); }
    // WrongCard gives an option here, so it needs the same mapping as the answer.
    static int WrongHole() { return HoleOf(WrongCard()); }
    static engine::GameObject* RabbitOf(int hole) { return game()->rabbitAnims[hole]->gameObject(); }
    // The glad and sad rabbits are shown and placed by the parent of their animation, so
    // visibility and position are read there and not on the animated object.
    static engine::GameObject* Stand(const engine::Ref<engine::Animation>& rabbit) {
        return rabbit->transform()->parent()->gameObject();
    }
};

// A whole run from the intro to the result screen.
class T09Runs : public T09RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

// The parameter gives, for each question, whether the first tap is right and how many cards are
// expected, so one run covers both the dealing and the records.
TEST_P(T09Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        const int cards = c.cards[q];
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), cards) << "question " << q;
        // Only the holes dealt an option hold a card.
        for (int hole = 0; hole < Game_T09::kHoles; ++hole) {
            bool dealt = false;
            // The options are searched for this hole because answerIndexList leads from option to
            // hole, not back.
            for (int option = 0; option < cards; ++option) dealt |= HoleOf(option) == hole;
            EXPECT_EQ(FrameShown(hole), dealt) << "question " << q << " hole " << hole;
        }
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);
        // The argument asks for a wrong tap first, hence the negation.
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T09Runs, ::testing::ValuesIn(FirstTapRuns()),
                         [](const auto& info) { return info.param.name; });

TEST_F(T09RunTest, EachDealtHolesRabbitJumpsWithinHalfASecond) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(0.5);
    for (int option = 0; option < 2; ++option) EXPECT_TRUE(RabbitOf(HoleOf(option))->activeSelf()) << option;
    // Entries of answerIndexList past the two dealt options still name holes, so going on to
    // kHoles checks the holes that must stay empty.
    for (int option = 2; option < Game_T09::kHoles; ++option) EXPECT_FALSE(RabbitOf(HoleOf(option))->activeSelf());
}

// The advances add up from the tap: at 0.7 s the glad rabbit and its card are leaving, at 1.1 s
// the rabbit is gone but input is still off, and at 1.55 s the holes are reset.
TEST_F(T09RunTest, ARightTapBringsTheGladRabbitAndSendsTheOthersDown) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(0.5);
    const int hole = TargetHole();
    const int other = WrongHole();
    Tap(hole);
    engine::GameObject* glad = Stand(game()->rabbitRightAnim);
    EXPECT_TRUE(glad->activeSelf());
    EXPECT_EQ(glad->transform()->position(), RabbitOf(hole)->transform()->parent()->position());
    EXPECT_FALSE(RabbitOf(hole)->activeSelf());
    // After a right tap the frame takes the sprite at the word size plus 2, so a size of 1 would
    // give index 3.
    EXPECT_EQ(game()->cards.Frame(hole)->sprite, game()->cards.answerSprites[game()->answerWordSize + 2]);
    EXPECT_TRUE(Playing(game()->cards.Holder(hole), "answer_success"));
    EXPECT_TRUE(Playing(RabbitOf(other), "rabbit_down"));
    EXPECT_TRUE(Playing(game()->cards.Holder(other), "answer_fadeout"));
    // The record exists as soon as the tap is handled; count is 1 because the first tap was right.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    h.Advance(0.7);
    EXPECT_TRUE(Playing(game()->rabbitRightAnim->gameObject(), "rabbit_down"));
    EXPECT_TRUE(Playing(game()->cards.Holder(hole), "answer_fadeout"));
    h.Advance(0.4);
    EXPECT_FALSE(glad->activeSelf());
    EXPECT_FALSE(InputOn());
    // 1.5 s after the tap the holes are reset; 0.2 s later the next question comes.
    h.Advance(0.45);
    EXPECT_TRUE(InputOn());
    // The loop variable hides the harness h, so no harness call can go inside this loop.
    for (int h = 0; h < Game_T09::kHoles; ++h) EXPECT_FALSE(FrameShown(h)) << h;
    WaitForQuestion(1, 0.3);
}

TEST_F(T09RunTest, AWrongTapBringsTheSadRabbitThenOnlyTheTargetStays) {
    // Size 3 makes the third question the last, so the corrected answer leads to the result
    // screen.
    UseEntry(R"({"code":"T09","question":["ㄅ","ㄆ","ㄇ"],"size":3})");
    h.LoadScene(Define::SCENE_GAME);
    // Two right taps: the third question deals three holes.
    for (int q = 0; q < 2; ++q) {
        WaitForQuestion(q);
        Tap(TargetHole());
    }
    WaitForQuestion(2);
    h.Advance(0.5);
    ASSERT_EQ(game()->optionList.size(), 3u);
    const int target = TargetHole();
    const int wrong = WrongHole();
    // With three holes dealt, the one that is neither target nor tapped shows what happens to an
    // untouched distractor.
    int third = -1;
    for (int option = 0; option < 3; ++option)
        if (HoleOf(option) != target && HoleOf(option) != wrong) third = HoleOf(option);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    Tap(wrong);
    engine::GameObject* sad = Stand(game()->rabbitWrongAnim);
    EXPECT_TRUE(sad->activeSelf());
    EXPECT_EQ(sad->transform()->position(), RabbitOf(wrong)->transform()->parent()->position());
    EXPECT_FALSE(RabbitOf(wrong)->activeSelf());
    // The symbol images lie three to a card, so the first one of hole 2 is at index 6.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Playing(game()->cards.Holder(wrong), "answer_fail"));
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(FrameShown(third));
    EXPECT_TRUE(Playing(RabbitOf(third), "rabbit_down"));
    EXPECT_TRUE(FrameShown(target));
    EXPECT_TRUE(RabbitOf(target)->activeSelf());
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    // The two right answers before it do not soften the wrong one: the combo is -1, not 1 or 0.
    EXPECT_EQ(game()->answerCombo, -1);
    h.Advance(0.5);  // the sad rabbit has gone down, and its card with it
    EXPECT_FALSE(sad->activeSelf());
    EXPECT_FALSE(FrameShown(wrong));
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);

    Tap(target);
    // Count stays 0 for a question corrected later, while success still becomes true.
    EXPECT_EQ(Record(2).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(2).Get("success").ToBool());
    WaitForResult();
}

TEST_F(T09RunTest, TheTimeOutFlashesTheTargetInWhicheverHoleItStands) {
    // With a limit of 3 s, the advance of 3.1 s below just passes it.
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int hole = TargetHole();
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    h.Advance(3.1);
    EXPECT_TRUE(Playing(game()->cards.Holder(hole), "answer_flashing"));
    EXPECT_FALSE(Playing(game()->cards.Holder(WrongHole()), "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    Tap(hole);
    EXPECT_FALSE(Playing(game()->cards.Holder(hole), "answer_flashing"));
}

TEST_F(T09RunTest, TheSoundButtonReplaysTheWord) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    // The first playing must end before the tap, so that the second start is a replay of a
    // finished word.
    ASSERT_TRUE(h.RunUntil([pinyin] { return !AudioManager::Instance()->NamedSource(pinyin)->isPlaying(); }));
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    // A replay is not an answer and leaves no record.
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
}

// Leaving stops everything the run started: nothing of it comes later.
class T09Leaving : public T09RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(T09Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    const std::string moment = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheIntro") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T09") == 1; }));
    } else {
        WaitForQuestion(0);
        Tap(moment == "AfterAWrongTap" ? WrongHole() : TargetHole());
        h.Advance(0.2);
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

INSTANTIATE_TEST_SUITE_P(Moments, T09Leaving, ::testing::Values("DuringTheIntro", "AfterAWrongTap", "AfterARightTap"));

// Entries the content should not hold: each run still plays to the result screen.
class T09Entries : public T09RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T09Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T09Entries, ::testing::ValuesIn(BadEntries("T09")),
                         [](const auto& info) { return info.param.name; });

TEST_F(T09RunTest, ACopiedDistractorStandsInTwoHolesAndATapOnItIsWrong) {
    // Three words of two sounds: three cards always show one distractor twice.
    UseEntry(R"({"code":"T09","question":["ㄅ","ㄆ","ㄆ"],"size":3})");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 2; ++q) {
        WaitForQuestion(q);
        Tap(TargetHole());
    }
    WaitForQuestion(2);
    ASSERT_EQ(game()->optionList.size(), 3u);
    std::vector<int> copies;
    std::set<std::string> sounds;
    // The vector keeps holes and the set keeps distinct sounds, so two holes with one sound prove
    // the copy.
    for (int option = 0; option < 3; ++option)
        if (option != game()->answerIndex) {
            copies.push_back(HoleOf(option));
            sounds.insert(game()->optionList[option].pinyin);
        }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(sounds.size(), 1u);
    // Tapping one copy also shows that the other, with the same sound, is cleared like a plain
    // distractor.
    Tap(copies[1]);
    EXPECT_EQ(host()->wrongCount, 1);
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(FrameShown(copies[0]));
    Tap(TargetHole());
    WaitForResult();
    EXPECT_EQ(Record(2).Get("count").ToInt(), 0);
}

}  // namespace
