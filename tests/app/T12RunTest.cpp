/*
 * Plays a listening game with three doors and follows its timed scenes: a ride, a squirrel's
 * walk-in, the cards, and a hand-over of food or a wrong door. The question index changes when the
 * walk-in starts, but the options are filled only when it ends, so those two moments must be
 * waited for separately. A right answer runs a chain of steps that must end before the next
 * walk-in. The tests step the clock just short of and just past a moment to pin its time, which
 * makes the order of the advances part of each check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/components/Tween.h"
#include "app/game/minigames/listening/Game_T12.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

using namespace apptest;

namespace {

// T12 played through the host: taps on the cards hanging on the doors.
class T12RunTest : public CardRunTest<Game_T12> {
protected:
    // Four questions from three words, so a full run has to ask at least one word twice.
    T12RunTest()
        : CardRunTest(
              R"({"code":"T12","unit":6,"level":3,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":4,"intro":"T12"})", "") {}

    // A part that is not set counts as hidden instead of failing on a null reference.
    static bool Shown(const engine::Ref<engine::Animation>& part) { return part && part->gameObject()->activeSelf(); }
    // A door opens by shrinking in width: 1 is closed, and below 0.5 counts as clearly open.
    static float DoorWidth(int door) { return game()->doorAnims[door]->transform()->localScale.x; }
    // Compared with a small tolerance, since the walk ends on computed world positions.
    static bool SquirrelHome() {
        return engine::Vector3::Distance(game()->squirrelObj->transform()->position(), game()->squirrelPos) < 1e-3f;
    }
};

// A whole run: the first tap of each question right or wrong (a wrong one then corrected on the target).
struct RunCase {
    const char* name;
    std::vector<bool> firstTapRight;
};

class T12Runs : public T12RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T12Runs, PlaysFromTheIntroToTheResultScreenWithThreeCardsEachQuestion) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        ASSERT_EQ(game()->optionList.size(), 3u) << q;
        // Three cards must show even on the first question, so the number of cards does not grow
        // during the run.
        for (int card = 0; card < Game_T12::kDoors; ++card) EXPECT_TRUE(FrameShown(card)) << q << " " << card;
        EXPECT_TRUE(SquirrelHome()) << q;
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);
        // The argument asks for a wrong tap first, so the flag is turned round.
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();

    const int total = static_cast<int>(c.firstTapRight.size());
    // The second list is the expected number of cards for each question, which is 3 throughout.
    ExpectRunRecorded(c.firstTapRight, std::vector<int>(total, 3));
    // The reaction clock runs from the walk-in, 1.5 s before the cards.
    for (int q = 0; q < total; ++q) EXPECT_GE(Record(q).Get("reaction_ms").ToInt(), 1500) << q;
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T12Runs,
                         ::testing::Values(RunCase{"AllRight", {true, true, true, true}},
                                           RunCase{"AllWrong", {false, false, false, false}},
                                           RunCase{"WrongThenRight", {true, false, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T12RunTest, TheIntroThenTheRideThenTheSquirrelWalksInBeforeTheCards) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T12") == 1; }, 10));
    // Still silent here, which proves that the ride waits for the intro instead of playing along
    // with it.
    EXPECT_EQ(StartsOfSound(Game_T12::kMotorSound), 0);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T12::kMotorSound) == 1; }, 15));
    EXPECT_TRUE(Shown(game()->squirrelRideAnim));
    for (const auto& house : game()->houseAnims) EXPECT_FALSE(Shown(house));
    // The ride's clip over, the dust clears, the houses stand and the squirrel starts walking in.
    ASSERT_TRUE(h.RunUntil([] { return game()->squirrelObj->activeSelf(); }, 3));
    EXPECT_FALSE(Shown(game()->squirrelRideAnim));
    EXPECT_TRUE(Shown(game()->bgAnims[0]));
    for (const auto& house : game()->houseAnims) EXPECT_TRUE(Shown(house));
    // The squirrel is already visible but no options exist yet, so its visibility cannot stand for
    // a ready question.
    EXPECT_TRUE(game()->optionList.empty());
    EXPECT_FALSE(SquirrelHome());
    EXPECT_TRUE(game()->squirrelAnim->IsPlaying(""));
    // At 1.4 s there are still no options and at 1.55 s there are three, which places their
    // arrival at about 1.5 s, when the squirrel is home.
    h.Advance(1.4);
    EXPECT_TRUE(game()->optionList.empty());
    EXPECT_FALSE(Shown(game()->bgAnims[0]));
    h.Advance(0.15);
    ASSERT_EQ(game()->optionList.size(), 3u);
    EXPECT_TRUE(SquirrelHome());
    EXPECT_FALSE(game()->squirrelAnim->isPlaying());
    EXPECT_EQ(StartsOfSound(game()->optionList[game()->answerIndex].pinyin), 1);
}

TEST_F(T12RunTest, ARightTapOpensTheDoorAndTheSquirrelHandsTheFoodToTheGirl) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int door = game()->answerIndex;
    // Kept to show later that the food travels to this marker and the marker itself stays in
    // place.
    const engine::Vector3 foodEnd = game()->foodObjs[1]->transform()->localPosition;
    Tap(door);
    // The start for measuring the whole delay to the next question at the end of the test.
    const double tappedAt = engine::Time::timeAsDouble();
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    EXPECT_EQ(StartsOfSound(Game_T12::kDoorSound), 1);
    // The right card's frame uses the sprite at the word size plus 2.
    EXPECT_EQ(game()->cards.Frame(door)->sprite, game()->cards.answerSprites[game()->answerWordSize + 2]);
    // The two other cards go at once, while the right one stays up for the delivery.
    for (int card = 0; card < Game_T12::kDoors; ++card) EXPECT_EQ(FrameShown(card), card == door) << card;
    engine::GameObject* girl = game()->squirrelGirlAnims[0]->gameObject();
    EXPECT_TRUE(girl->activeSelf());
    // The girl takes x from the door's parent but y from the door itself, so both objects decide
    // where she stands.
    EXPECT_FLOAT_EQ(girl->transform()->position().x, game()->doorAnims[door]->transform()->parent()->position().x);
    EXPECT_FLOAT_EQ(girl->transform()->position().y, game()->doorAnims[door]->transform()->position().y);
    h.Advance(0.4);
    EXPECT_LT(DoorWidth(door), 0.5f);
    EXPECT_FALSE(InputOn());
    // The squirrel walks up to the girl and holds out the food.
    engine::GameObject* food = game()->foodTween->gameObject();
    // The food appears only when the squirrel has arrived, so it serves as the signal for the
    // position check.
    ASSERT_TRUE(h.RunUntil([&] { return food->activeSelf(); }, 3));
    EXPECT_NEAR(engine::Vector3::Distance(game()->squirrelObj->transform()->position(), girl->transform()->position()),
                0, 1e-3);
    EXPECT_TRUE(game()->squirrelAnim->IsPlaying("t12_give"));
    const engine::Vector3 handed = food->transform()->position();
    // The food rests where it was handed for at least 0.45 s; 1.1 s later it must have reached the
    // marker.
    h.Advance(0.45);
    EXPECT_EQ(food->transform()->position(), handed);
    h.Advance(1.1);
    EXPECT_NEAR(engine::Vector3::Distance(food->transform()->position(), game()->foodObjs[1]->transform()->position()),
                0, 1e-3);
    EXPECT_EQ(game()->foodObjs[1]->transform()->localPosition, foodEnd);
    // The food given, the door closes and every card goes; the door is heard again.
    ASSERT_TRUE(h.RunUntil([&] { return !food->activeSelf(); }, 1));
    EXPECT_FALSE(girl->activeSelf());
    for (int card = 0; card < Game_T12::kDoors; ++card)
        EXPECT_FALSE(game()->cards.Holder(card)->activeSelf()) << card;
    // The first start was the opening, so the second one is the closing of the same door.
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T12::kDoorSound) == 2; }, 1));
    // The sound starts before the door is fully shut, so the width gets a further 0.4 s to return
    // to 1.
    ASSERT_TRUE(h.RunUntil([door] { return DoorWidth(door) == 1; }, 0.4));
    // Even with the door shut, the next question waits for the full delay from the tap.
    EXPECT_EQ(game()->currentQuestionIndex, 0);
    EXPECT_FALSE(InputOn());
    // 4 s after the tap the squirrel walks in again.
    ASSERT_TRUE(h.RunUntil([] { return game()->currentQuestionIndex == 1; }, 1));
    // The 0.02 s of slack covers the size of the clock steps.
    EXPECT_NEAR(engine::Time::timeAsDouble() - tappedAt, Game_T12::kNextQuestionDelay, 0.02);
    EXPECT_TRUE(InputOn());
    // The new question has begun but the squirrel is still walking, so the cards get another 1.6 s
    // to appear.
    EXPECT_FALSE(SquirrelHome());
    WaitForQuestion(1, 1.6);
}

TEST_F(T12RunTest, ADeliveryLongerThanFourSecondsEndsBeforeTheNextWalkIn) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(game()->answerIndex);
    // The first delivery runs normally, so that only the second one is made too long.
    WaitForQuestion(1);
    // The squirrel now stops far to the right: its next walk to a door takes over 5 s.
    game()->squirrelPos.x += 4200 * game()->transform()->lossyScale().x;
    // The squirrel already stands at its old stop, so it has to be moved along with it.
    game()->squirrelObj->transform()->SetPosition(game()->squirrelPos);
    const int door = game()->answerIndex;
    Tap(door);
    // The normal delay of 4 s is over, yet the door is still open and the question unchanged, so
    // the delay is a minimum and not a fixed time.
    h.Advance(4.2);
    EXPECT_EQ(game()->currentQuestionIndex, 1);
    EXPECT_FALSE(InputOn());
    EXPECT_LT(DoorWidth(door), 0.5f);
    // The girl gets the food, the door closes, and only then the next question comes.
    engine::GameObject* food = game()->foodTween->gameObject();
    ASSERT_TRUE(h.RunUntil([&] { return food->activeSelf(); }, 3));
    ASSERT_TRUE(h.RunUntil([] { return game()->currentQuestionIndex == 2; }, 3));
    EXPECT_FALSE(food->activeSelf());
    EXPECT_FALSE(game()->squirrelGirlAnims[0]->gameObject()->activeSelf());
    // Two deliveries with one opening and one closing each make 4.
    EXPECT_EQ(StartsOfSound(Game_T12::kDoorSound), 4);
    WaitForQuestion(2, 2);
    // The door must be closed again for the next cards, even after the late end.
    EXPECT_FLOAT_EQ(DoorWidth(door), 1);
}

TEST_F(T12RunTest, AWrongTapOpensAndClosesItsDoorThenTheWordAgainAfterOneSecond) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    // Options and doors share one index here, so the result can be tapped directly.
    const int wrong = WrongCard();
    const std::string pinyin = game()->optionList[target].pinyin;
    Tap(wrong);
    EXPECT_TRUE(Shown(game()->answerFailAnims[wrong]));
    // The symbol images lie three to a card, so the first one of card 2 is at index 6.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(CardPlaying(wrong, "answer_fail"));
    EXPECT_EQ(StartsOfSound(Game_T12::kDoorSound), 1);
    h.Advance(0.4);
    EXPECT_LT(DoorWidth(wrong), 0.5f);
    // Input returns between 0.4 s and 0.6 s after the tap, at the moment the door starts to close.
    ASSERT_TRUE(h.RunUntil(InputOn, 0.2));
    EXPECT_FALSE(Shown(game()->answerFailAnims[wrong]));
    EXPECT_EQ(StartsOfSound(Game_T12::kDoorSound), 2);
    // Only the target is left, so the next tap cannot go to another wrong card.
    for (int card = 0; card < Game_T12::kDoors; ++card) EXPECT_EQ(FrameShown(card), card == target) << card;
    // The red must be taken back, or the card would still be red when it is dealt again.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
    h.Advance(0.4);
    EXPECT_FLOAT_EQ(DoorWidth(wrong), 1);
    // Shortly before 1 s the word has been heard only with the question; the next 0.15 s brings
    // the second start.
    EXPECT_EQ(StartsOfSound(pinyin), 1);
    h.Advance(0.15);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    Tap(target);
    // Count stays 0 because the first tap was wrong, although the corrected answer makes success
    // true.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(0).Get("success").ToBool());
    // The value equals the number of cards shown.
    EXPECT_EQ(Record(0).Get("difficult").ToInt(), 3);
}

TEST_F(T12RunTest, ATimeOutDuringTheWalkInWaitsForTheCardsAndTheReplayForTheWord) {
    // The count runs from the walk-in: a 1 s count ends before the cards are out.
    SystemManager::Instance()->SetValue("timeout_seconds", "1");
    h.LoadScene(Define::SCENE_GAME);
    std::string previous;
    for (int q = 0; q < 2; ++q) {
        // The game may not exist yet while the scene loads, so it is tested before its members are
        // read.
        ASSERT_TRUE(h.RunUntil([q] { return game() && game()->currentQuestionIndex == q && game()->squirrelObj->activeSelf(); }, 20));
        // The 1 s count has run out, but the walk-in of 1.5 s has not, so the timeout falls into
        // the gap without cards.
        h.Advance(1.1);
        // No cards yet: nothing flashes, the sound button finds no word, the last question's word stays unheard.
        EXPECT_TRUE(game()->optionList.empty()) << q;
        EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
        for (int card = 0; card < Game_T12::kDoors; ++card) EXPECT_FALSE(CardPlaying(card, "answer_flashing")) << q;
        // One start from its own question is expected; a second would mean that the button or the
        // timeout had used the old word.
        if (!previous.empty()) { EXPECT_EQ(StartsOfSound(previous), 1) << q; }
        // The cards out: the target flashes at once, its word heard once with the question.
        WaitForQuestion(q, 1);
        const std::string word = game()->optionList[game()->answerIndex].pinyin;
        EXPECT_TRUE(CardPlaying(game()->answerIndex, "answer_flashing")) << q;
        // If the new word is the same as the last one, the earlier start is still in the count and
        // the total is 2; a different word gives 1.
        EXPECT_EQ(StartsOfSound(word), word == previous ? 2 : 1) << q;
        Tap(game()->answerIndex);
        // The tap has to end the flashing, or it would run on into the right answer's effects.
        EXPECT_FALSE(CardPlaying(game()->answerIndex, "answer_flashing")) << q;
        previous = word;
    }
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(T12RunTest, AfterTheLastAnswerTheGirlJumpsAndLaughsBeforeTheResult) {
    // With size 1 the first answer is also the last and starts the closing scene.
    UseEntry(R"({"code":"T12","question":["ㄅ","ㄆ","ㄇ"],"size":1})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(game()->answerIndex);
    // At 3.9 s the houses still stand and at 4.05 s they are gone, so the closing scene begins at
    // the same 4 s as a next question would.
    h.Advance(3.9);
    for (const auto& house : game()->houseAnims) EXPECT_TRUE(Shown(house));
    h.Advance(0.15);
    for (const auto& house : game()->houseAnims) EXPECT_FALSE(Shown(house));
    EXPECT_FALSE(game()->squirrelObj->activeSelf());
    EXPECT_TRUE(Shown(game()->bgAnims[1]));
    // The background changes first and the girl is not there yet; she appears together with the
    // jump sound.
    EXPECT_FALSE(Shown(game()->squirrelGirlAnims[1]));
    ASSERT_TRUE(h.RunUntil([] { return Shown(game()->squirrelGirlAnims[1]); }, 1.5));
    EXPECT_EQ(StartsOfSound(Game_T12::kJumpSound), 1);
    EXPECT_EQ(StartsOfSound(Game_T12::kLaughSound), 0);
    // The laugh follows the jump by about half a second, so it is silent just before this advance
    // and has started once after it.
    h.Advance(0.55);
    EXPECT_EQ(StartsOfSound(Game_T12::kLaughSound), 1);
    EXPECT_TRUE(game()->squirrelGirlAnims[1]->IsPlaying(""));
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    WaitForResult();
}

// Leaving stops everything the run started: nothing of it comes later.
class T12Leaving : public T12RunTest, public ::testing::WithParamInterface<const char*> {};

// The moments are points at which different steps are pending: the ride, the walk, a door closing,
// a delivery starting and a delivery under way.
TEST_P(T12Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    const std::string moment = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheRide") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T12::kMotorSound) == 1; }, 15));
    } else if (moment == "DuringTheWalkIn") {
        // The visible squirrel marks the walk-in, since the options are not filled until it is
        // over.
        ASSERT_TRUE(h.RunUntil([] { return game() && game()->squirrelObj->activeSelf(); }, 20));
    } else {
        WaitForQuestion(0);
        Tap(moment == "AfterAWrongTap" ? WrongCard() : game()->answerIndex);
        // 2.5 s reaches well into the delivery and stays short of its end at 4 s; 0.2 s stops
        // while the door is still moving.
        h.Advance(moment == "DuringTheHandOver" ? 2.5 : 0.2);
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

INSTANTIATE_TEST_SUITE_P(Moments, T12Leaving,
                         ::testing::Values("DuringTheRide", "DuringTheWalkIn", "AfterAWrongTap", "AfterARightTap",
                                           "DuringTheHandOver"));

// Entries the content should not hold: each run still plays to the result screen.
class T12Entries : public T12RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T12Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T12Entries, ::testing::ValuesIn(BadEntries("T12")),
                         [](const auto& info) { return info.param.name; });

TEST_F(T12RunTest, TheTwoOtherDoorsShowTheOneOtherWordTwice) {
    // Three doors need two distractors, but only one other word exists, so it has to be used
    // twice.
    UseEntry(R"({"code":"T12","question":["ㄅ","ㄆ"],"size":1})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    std::set<std::string> others;
    // The set drops repeats, so two doors with the same word leave one element.
    for (int card = 0; card < 3; ++card)
        if (card != game()->answerIndex) others.insert(game()->optionList[card].symbol);
    EXPECT_EQ(others.size(), 1u);
    // The gap must not be filled with the asked word, or two doors would be right.
    EXPECT_EQ(others.count(game()->question), 0u);
}

}  // namespace
