/*
 * Plays the planet-shooting game through the test host and checks the falling planets, the plane
 * and its missile, the cards and the recorded answers against simulated time. Before a question
 * the planet field rushes and then slows, and the cards are dealt when it reaches cruising speed.
 * A right tap starts a chain of flight, missile, explosion and return, which leads to the next
 * rush or, after the last question, to the plane's departure. The tests follow that chain by
 * sounds and positions, and bracket its delays with short advances. The helpers read the live game
 * object, so the scene must be loaded first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/listening/Game_T05.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

using namespace apptest;

namespace {

// T05 played through the host: taps on the cards standing on their planets.
class T05RunTest : public CardRunTest<Game_T05> {
protected:
    T05RunTest()
        : CardRunTest(
              R"({"code":"T05","unit":1,"level":5,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T05"})", "/Image_Frame") {}

    // Looks at the whole parent chain, so a planet whose parent is switched off counts as hidden
    // even if its own flag is on.
    static bool PlanetShown(int card) { return game()->answerPlanetImages[card]->gameObject()->activeInHierarchy(); }
    static bool FramePlaying(int card, const std::string& clip) {
        return Playing(game()->cards.Frame(card)->gameObject(), clip);
    }
    // The screen's height, used as the limit on both sides: planets above H are still waiting to
    // come in, and those below -H are to be gone.
    static float H() { return game()->screenRect.y; }
    static float FieldY() { return game()->planetPlane->transform()->position().y; }
    static engine::Vector3 PlanePos() { return game()->airplanelImage->transform()->position(); }
    static int PlanetsAbove() {
        int above = 0;
        // An empty entry in the list counts as 0, and the null test comes first so that its
        // position is not read.
        for (const auto& planet : game()->planetList) above += planet && planet->transform()->position().y > H();
        return above;
    }
};

// A whole run from the intro to the result screen.
class T05Runs : public T05RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

TEST_P(T05Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        const int cards = c.cards[q];
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), cards) << q;
        // The loop runs over the unused slots as well, so a card or planet left over from a
        // question with more cards would be caught. With two cards, slots 0 and 1 must show and
        // the rest must not.
        for (int card = 0; card < Game_T05::kCards; ++card) {
            EXPECT_EQ(FrameShown(card), card < cards) << q << " " << card;
            EXPECT_EQ(PlanetShown(card), card < cards) << q << " " << card;
        }
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T05Runs, ::testing::ValuesIn(FirstTapRuns()),
                         [](const auto& info) { return info.param.name; });

TEST_F(T05RunTest, ThePlanetFieldFallsAndRefillsAboveTheScreenFromTheFirstFrame) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->planetList.empty(); }, 2));
    // The first batch is two or three planets, and the whole batch starts above the screen.
    const size_t first = game()->planetList.size();
    EXPECT_GE(first, 2u);
    EXPECT_LE(first, 3u);
    EXPECT_EQ(PlanetsAbove(), static_cast<int>(first));
    // During the intro the field falls at 600 units a second, and nothing is added while a planet waits above.
    const float y = FieldY();
    h.Step();
    // The speed is in canvas units, so the canvas scale is applied before comparing world
    // positions. In a step of 1/60 s the field falls 10 canvas units.
    EXPECT_NEAR(y - FieldY(), 600 * engine::Time::deltaTime() * game()->transform()->lossyScale().y, 1e-4);
    EXPECT_EQ(game()->planetList.size(), first);
    // Over a while planets keep coming; only those below -H are gone.
    h.Advance(12);
    // After a long run the field must still have a planet in reserve above the screen, while the
    // upper bound on the list shows that fallen ones are removed.
    EXPECT_GE(PlanetsAbove(), 1);
    for (const auto& planet : game()->planetList) EXPECT_GE(planet->transform()->position().y, -H());
    EXPECT_LT(game()->planetList.size(), 20u);
}

TEST_F(T05RunTest, TheRushBeforeEachQuestionSlowsFrom900To300InOnePointOneSeconds) {
    h.LoadScene(Define::SCENE_GAME);
    // The first rush comes after the intro, hence the long limit. The speed is set to the constant
    // itself, so an exact comparison works.
    ASSERT_TRUE(h.RunUntil([] { return game() && game()->planetSpeed == Game_T05::kRushSpeed; }, 15));
    EXPECT_TRUE(game()->optionList.empty());
    // The speed holds for at least 0.6 s, and 0.85 s into the rush it is already falling but not
    // yet at its end.
    h.Advance(0.6);
    EXPECT_FLOAT_EQ(game()->planetSpeed, Game_T05::kRushSpeed);
    h.Advance(0.25);
    EXPECT_GT(game()->planetSpeed, Game_T05::kCruiseSpeed);
    EXPECT_LT(game()->planetSpeed, Game_T05::kRushSpeed);
    EXPECT_TRUE(game()->optionList.empty());
    // The cards must appear by 1.15 s after the rush was seen, and the field has to be at cruising
    // speed by then.
    ASSERT_TRUE(h.RunUntil([] { return !game()->optionList.empty(); }, 0.3));
    EXPECT_FLOAT_EQ(game()->planetSpeed, Game_T05::kCruiseSpeed);
}

TEST_F(T05RunTest, ARightTapSendsThePlaneUnderThePlanetAndItsMissileBlowsItUp) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const int other = WrongCard();
    const engine::Vector3 home = PlanePos();
    // Taken before the tap, because the explosion hides the planet and its place is needed to
    // check the plane and the blast.
    const engine::Vector3 planet = game()->answerPlanetImages[target]->transform()->position();
    Tap(target);
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    EXPECT_TRUE(CardPlaying(target, "answer_success"));
    EXPECT_TRUE(CardPlaying(other, "answer_fadeout"));
    // The sprite for a right answer is found by word size: one symbol gives index 3, three symbols
    // give index 5.
    EXPECT_EQ(game()->cards.Frame(target)->sprite, game()->cards.answerSprites[game()->answerWordSize + 2]);
    // A card owns three symbol images in a row, so card 1 starts at index 3. The first one is
    // enough to see the colour change.
    EXPECT_EQ(game()->cards.answerSymbolImages[target * 3]->color, (engine::Color{1, 1, 1, 1}));
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T05::kLaserSound) == 1; }, 2));
    // The missile leaves only when the plane is exactly below the planet. The plane moves sideways
    // alone, so its height is still the one at home.
    EXPECT_FLOAT_EQ(PlanePos().x, planet.x);
    EXPECT_FLOAT_EQ(PlanePos().y, home.y);
    EXPECT_TRUE(game()->missilelImage->activeSelf());
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T05::kExplosionSound) == 1; }, 2));
    // The missile, the planet and the card's frame give way to the blast in the same step as the
    // sound.
    EXPECT_FALSE(game()->missilelImage->activeSelf());
    EXPECT_FALSE(PlanetShown(target));
    EXPECT_TRUE(FramePlaying(target, "answer_fadeout"));
    EXPECT_TRUE(game()->boomParticle->activeSelf());
    EXPECT_EQ(game()->boomParticle->transform()->position(), planet);
    // The plane waits under the blast for at least this long before it turns back, and input stays
    // off on the whole way.
    h.Advance(0.75);
    EXPECT_FLOAT_EQ(PlanePos().x, planet.x);
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil([home] { return PlanePos() == home; }, 2));
    // Home again: 0.5 s later the cards go and the field rushes; the next question follows it.
    h.Advance(0.45);
    EXPECT_TRUE(game()->cards.Holder(target)->activeSelf());
    // Together with the 0.45 s above this makes 0.55 s, so the two checks lie on either side of
    // the half second.
    h.Advance(0.1);
    EXPECT_FALSE(game()->cards.Holder(target)->activeSelf());
    EXPECT_FALSE(game()->boomParticle->activeSelf());
    EXPECT_FLOAT_EQ(game()->planetSpeed, Game_T05::kRushSpeed);
    EXPECT_FALSE(InputOn());
    // Enough for one full rush and little more, so an extra delay before the next cards would fail
    // here.
    WaitForQuestion(1, 1.2);
    // The white of the right answer must be undone, since the same slot is used again by later
    // questions.
    EXPECT_EQ(game()->cards.answerSymbolImages[target * 3]->color, game()->colors[1]);
}

TEST_F(T05RunTest, ThreeSymbolCardsStandSmallerAtRandomHeights) {
    UseEntry(R"({"code":"T05","question":["鳥","ㄅ"],"size":3})");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 3; ++q) {
        WaitForQuestion(q);
        for (int card = 0; card < 2; ++card) {
            const SingleWord& word = game()->optionList[card];
            const float scale = game()->cards.Frame(card)->transform()->localScale.x;
            // Only words of three symbols shrink, to 0.8; shorter ones keep their full size.
            EXPECT_FLOAT_EQ(scale, word.size == 3 ? 0.8f : 1) << word.symbol;
            const engine::Vector3 at = game()->cards.Holder(card)->transform()->localPosition;
            // The height is random, so only its range can be tested: from -150 up to but not
            // including 100.
            EXPECT_GE(at.y, -150);
            EXPECT_LT(at.y, 100);
            // The holder follows its frame's x, which keeps card and planet in one column whatever
            // the height.
            EXPECT_FLOAT_EQ(at.x, game()->cards.Frame(card)->transform()->localPosition.x);
            // The holders are reused, so a card that faded out in the last question must be fully
            // opaque again in this one.
            EXPECT_FLOAT_EQ(game()->cards.Holder(card)->GetComponent<engine::CanvasGroup>()->alpha, 1);
        }
        Tap(game()->answerIndex);
    }
    WaitForResult();
}

TEST_F(T05RunTest, AWrongTapTakesTheOtherCardsAndTheirPlanetsAndTheButtonsStay) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const int wrong = WrongCard();
    // A copy, because the option list changes with the question while the sound is counted later.
    const std::string pinyin = game()->optionList[target].pinyin;
    Tap(wrong);
    EXPECT_TRUE(FramePlaying(wrong, "answer_fail"));
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(h.RunUntil(InputOn, 0.6));
    EXPECT_FALSE(FrameShown(wrong));
    EXPECT_FALSE(PlanetShown(wrong));
    // Only the frame and the planet go; the holder itself stays active after a wrong tap.
    EXPECT_TRUE(game()->cards.Holder(wrong)->activeSelf());
    EXPECT_TRUE(FrameShown(target));
    EXPECT_TRUE(PlanetShown(target));
    // The red is already undone when input returns, so it cannot carry over into a later question.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
    // Once for the question and once more after the wrong tap.
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->answerCombo, -1);
    Tap(target);
    // The count records a right first tap and the success flag a right answer in the end, so a
    // wrong tap followed by a right one gives 0 and true.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(0).Get("success").ToBool());
}

TEST_F(T05RunTest, TheTimeOutFlashesTheTargetAndTheRightTapResetsIt) {
    // Set before the scene loads, so the run starts with a limit of 3 s; the advance of 3.1 s then
    // goes just past it.
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const std::string pinyin = game()->optionList[target].pinyin;
    h.Advance(3.1);
    EXPECT_TRUE(FramePlaying(target, "answer_flashing"));
    EXPECT_FALSE(FramePlaying(WrongCard(), "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    Tap(target);
    EXPECT_FALSE(FramePlaying(target, "answer_flashing"));
    // The flashing must not leave its own scale behind: the frame returns to the scale for its
    // word size, with size 1 at index 0.
    EXPECT_FLOAT_EQ(game()->cards.Frame(target)->transform()->localScale.x,
                    game()->scales[game()->answerWordSize - 1].x);
}

TEST_F(T05RunTest, TheLastShotSkipsTheRushAndThePlaneLeavesUpward) {
    // Two words but a size of 1, so the first question is also the last.
    UseEntry(R"({"code":"T05","question":["ㄅ","ㄆ"],"size":1})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const engine::Vector3 home = PlanePos();
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T05::kExplosionSound) == 1; }, 2));
    ASSERT_TRUE(h.RunUntil([home] { return PlanePos() == home; }, 2));
    // The move ends in the step after it reaches home.
    ASSERT_TRUE(h.RunUntil(InputOn, 0.05));
    // The cards are hidden as soon as the plane is home, without the half second of waiting used
    // between questions.
    EXPECT_FALSE(game()->answerMainPanel->activeSelf());
    EXPECT_FLOAT_EQ(game()->planetSpeed, Game_T05::kCruiseSpeed);
    // The field is still cruising at first. By 0.55 s it has reached rush speed for the departure,
    // and the plane is above its home.
    h.Advance(0.55);
    EXPECT_FLOAT_EQ(game()->planetSpeed, Game_T05::kRushSpeed);
    EXPECT_GT(PlanePos().y, home.y);
    // The plane climbs one screen height. The scene may change in the same step, so a missing game
    // object also ends the wait.
    ASSERT_TRUE(h.RunUntil([home] { return !game() || PlanePos().y >= home.y + H() - 1e-3f; }, 2));
    WaitForResult();
    // One record for the single question, although the entry lists two words.
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
}

// Leaving stops everything the run started: nothing of it comes later.
class T05Leaving : public T05RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(T05Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    const std::string moment = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheIntro") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T05") == 1; }));
    } else if (moment == "DuringTheRush") {
        ASSERT_TRUE(h.RunUntil([] { return game() && game()->planetSpeed == Game_T05::kRushSpeed; }, 15));
        // Late in the rush but before the cards are dealt, when the next question is still
        // pending.
        h.Advance(0.7);
    } else {
        WaitForQuestion(0);
        Tap(moment == "AfterAWrongTap" ? WrongCard() : game()->answerIndex);
        // At 0.6 s the shot is meant to be under way; 0.2 s is only just after a wrong tap.
        h.Advance(moment == "DuringTheShot" ? 0.6 : 0.2);
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

// The instances are numbered in this order, so 1 is the rush and 3 the shot.
INSTANTIATE_TEST_SUITE_P(Moments, T05Leaving,
                         ::testing::Values("DuringTheIntro", "DuringTheRush", "AfterAWrongTap", "DuringTheShot"));

// Entries the content should not hold: each run still plays to the result screen.
class T05Entries : public T05RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T05Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T05Entries, ::testing::ValuesIn(BadEntries("T05")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
