/*
 * Drives Game_T06 through the test host in simulated time: a test loads the game scene, waits
 * until bubbles can be tapped, taps them by scene path and checks panel height, clips, sound
 * starts and answer records. The fixture tells the shared card-run helpers where a bubble lies and
 * when the target is ready; the helpers do the waiting and tapping. Sound counts add up over a
 * whole test, so an expected number includes the earlier starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/components/Tween.h"
#include "app/game/minigames/listening/Game_T06.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

using namespace apptest;

namespace {

// T06 played through the host as a child plays it: taps on the bubbles where they are.
class T06RunTest : public CardRunTest<Game_T06> {
protected:
    T06RunTest()
        : CardRunTest(
              R"({"code":"T06","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T06"})",
              "") {}

    static engine::Image* Bubble(int card) { return game()->cards.Frame(card); }
    // Null is ruled out first, so the later checks can use the frame. Being shown is not enough:
    // during the flight the bubble is visible while its Tween still runs, and that must not count
    // as landed.
    static bool Landed(int card) {
        engine::Image* frame = Bubble(card);
        return frame && frame->gameObject()->activeInHierarchy() && frame->raycastTarget &&
               !frame->gameObject()->GetComponent<Tween>()->isStart;
    }
    // A question is ready once it has blown its bubbles out and takes taps on them.
    bool TargetReady() const override { return Landed(game()->answerIndex); }
    // Card numbers run on from the upper row into the lower panel: card 2 is Row_Top/Card_2, card
    // 3 is Panel_Answer2/Card_3, not Card_0 of the second row.
    std::string CardPath(int card) const override {
        return std::string("Canvas_Game/Panel_Answer/") + (card < 3 ? "Row_Top" : "Panel_Answer2") + "/Card_" +
               std::to_string(card) + "/Image_Frame";
    }
    static float PanelY() { return game()->answerMainPanel->transform()->position().y; }
    // Scaled to world units, because PanelY is a world position and the constant is in the game
    // object's own units.
    static float RiseHeight() { return Game_T06::kRiseHeight * game()->transform()->lossyScale().y; }
};

// A whole run from the intro to the result screen.
class T06Runs : public T06RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

TEST_P(T06Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), c.cards[q]) << "question " << q;
        // The second row is switched on only from the fourth card: off with three cards, on with
        // four.
        EXPECT_EQ(game()->answer2Panel->activeSelf(), c.cards[q] > 3) << q;
        // The helper's flag asks for a wrong tap first, hence the negation.
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T06Runs, ::testing::ValuesIn(FirstTapRunsWith({AWrongTapRemovesACard()})),
                         [](const auto& info) { return info.param.name; });

TEST_F(T06RunTest, TheDolphinBlowsTheBubblesOutThenTheyRiseAndFloat) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 30));
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    const float startY = PanelY();
    // The set-up: the bubbles hidden, the word not heard yet.
    EXPECT_FALSE(Bubble(0)->gameObject()->activeSelf());
    EXPECT_EQ(StartsOfSound(pinyin), 0);
    h.Advance(0.55);
    EXPECT_EQ(StartsOfSound(pinyin), 1);
    EXPECT_EQ(StartsOfSound("Sounds/Game/Effect/D07_T06_bubble"), 1);
    EXPECT_EQ(game()->dolphin.dolphinImage->sprite, game()->dolphin.dolphinSprites[1]);
    EXPECT_TRUE(Bubble(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Bubble(0)->gameObject()->GetComponent<Tween>()->isStart);
    // Before the raise the first question's bubbles take no taps.
    EXPECT_FALSE(h.Tap(CardPath(game()->answerIndex)));
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
    // The flight bows visibly below the line from the mouth to the bubble's place (reference pixels).
    const float unit = game()->transform()->lossyScale().y;
    // The bubble moves while its parent stays at the landing place, so the parent gives the end of
    // the flight.
    const float placeY = Bubble(0)->transform()->parent()->position().y;
    // The lower of the two ends is the baseline, so a merely sloping path cannot count as a bow.
    // With the mouth at 300, the place at 400 and a unit of 1, a bubble at 230 dips by 70 and
    // passes the limit of 60.
    const float lowestLine = std::min(placeY, game()->dolphin.mouthObj->transform()->position().y);
    float dip = 0;
    for (int frame = 0; frame < 30; ++frame) {
        dip = std::max(dip, (lowestLine - Bubble(0)->transform()->position().y) / unit);
        h.Step();
    }
    EXPECT_GT(dip, 60);
    h.Advance(0.2);
    EXPECT_EQ(game()->dolphin.dolphinImage->sprite, game()->dolphin.dolphinSprites[0]);
    EXPECT_FALSE(Landed(0));
    h.Advance(0.5);
    EXPECT_TRUE(Landed(0));
    h.Advance(2.5);
    // A band around the middle of the rise: the panel has to be on its way, neither still at the
    // start nor already at the top.
    EXPECT_GT(PanelY(), startY + RiseHeight() * 0.3f);
    EXPECT_LT(PanelY(), startY + RiseHeight() * 0.7f);
    EXPECT_FALSE(CardPlaying(0, "answer_floating"));
    h.Advance(3);
    EXPECT_NEAR(PanelY(), startY + RiseHeight(), 1e-3);
    EXPECT_EQ(StartsOfSound("Sounds/Game/Effect/D07_T06_bubble"), 2);
    for (int card = 0; card < 2; ++card) EXPECT_TRUE(CardPlaying(card, "answer_floating")) << card;
}

TEST_F(T06RunTest, ARightTapDuringTheRiseStopsItAndTheNextQuestionStartsBelowOneSecondLater) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(1);
    // A delay another part of the app waits on survives the right tap.
    bool othersRan = false;
    // Due at 3 seconds; the waits below add up to 0.9 + 0.2 + 2 = 3.1, enough for it to run if the
    // game cancels only its own delays.
    Utils::Instance()->StartDelayProcess(3, [&othersRan] { othersRan = true; }, "someone_else");
    Tap(game()->answerIndex);
    const float tappedAt = PanelY();
    EXPECT_EQ(game()->cards.Frame(game()->answerIndex)->sprite,
              game()->cards.answerSprites[game()->answerWordSize + 2]);
    // Together with the 0.2 below this brackets the pause: still question 0 after 0.9 seconds,
    // question 1 by 1.1.
    h.Advance(0.9);
    EXPECT_FLOAT_EQ(PanelY(), tappedAt);
    EXPECT_FALSE(CardPlaying(0, "answer_floating"));
    EXPECT_EQ(game()->currentQuestionIndex, 0);
    h.Advance(0.2);
    EXPECT_EQ(game()->currentQuestionIndex, 1);
    // The panel is back at its starting height; otherwise the next rise would begin where the tap
    // stopped this one.
    EXPECT_FLOAT_EQ(PanelY(), game()->answerMainPos.y);
    h.Advance(2);
    EXPECT_TRUE(othersRan);
}

TEST_F(T06RunTest, TheTimeOutFlashesTheTargetAndSaysTheWordAgain) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 30));
    const int target = game()->answerIndex;
    const std::string pinyin = game()->optionList[target].pinyin;
    // Just past the three-second time-out: the word's first start belongs to the blow, the second
    // to the reminder.
    h.Advance(3.1);
    EXPECT_TRUE(CardPlaying(target, "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    Tap(target);
    // A right tap after the reminder still gets the full count of 1.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
}

TEST_F(T06RunTest, AWrongTapLeavesOnlyTheTargetBubble) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int wrong = WrongCard();
    Tap(wrong);
    // The symbol images lie in groups of three per card, so those of card 2 start at index 6.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(Bubble(wrong)->gameObject()->activeSelf());
    EXPECT_EQ(game()->answerCombo, -1);
    Tap(game()->answerIndex);
    // The right tap that ends the question does not make up for the wrong one.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
}

// Leaving stops everything the run started: nothing of it comes later.
class T06Leaving : public T06RunTest, public ::testing::WithParamInterface<double> {};

TEST_P(T06Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 30));
    h.Advance(GetParam());
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

// Before the blow, during the arcs, during the rise.
INSTANTIATE_TEST_SUITE_P(Moments, T06Leaving, ::testing::Values(0.2, 0.8, 3.0));

class T06Entries : public T06RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T06Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T06Entries, ::testing::ValuesIn(BadEntries("T06")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
