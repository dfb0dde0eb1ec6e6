/*
 * Plays W02 in its real scene, where the boxes ride on a train that arrives with a word and leaves
 * once it is solved. The runs answer three questions in a chosen way and check the train's
 * position, the cars shown, the card colours and the sounds, then the records at the result
 * screen. The other tests cover a drop on a filled box, the symbol size on cards, and leaving
 * during the departure. Positions are compared with the one noted at the first question, so that
 * one must be read while the train stands still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/dragdrop/Game_W02.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "tests/app/WordFormingTestSupport.h"

using namespace apptest;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
// With alpha 0 the frame of a card disappears, while its symbols have colours of their own and
// stay visible.
constexpr engine::Color kClear{0, 0, 0, 0};

// W02 played through the host: the cards "…/Train/Cards/Slot_c/Card" below
// the train dragged or tapped into the boxes "…/Train/Cars/Car_b/Box_b/Image_Box" on its cars.
class W02RunTest : public WordFormingRunTest<Game_W02> {
protected:
    W02RunTest()
        : WordFormingRunTest(
              R"json({"code":"W02","unit":3,"level":2,"question":["蘋果(冰、火)","老師(好、吃)","長頸鹿(綠、星)"],"size":3,"intro":"W02"})json",
              [](int card) { return "Canvas_Game/Panel_Answer/Train/Cards/Slot_" + std::to_string(card) + "/Card"; },
              [](int box) {
                  // The number goes in twice, as each box sits under the car of the same number:
                  // box 1 is Car_1/Box_1/Image_Box.
                  return "Canvas_Game/Panel_Answer/Train/Cars/Car_" + std::to_string(box) + "/Box_" + std::to_string(box) +
                         "/Image_Box";
              }) {}

    // These helpers read through game(), so they may be called only while the game screen exists.
    static bool CarShown(int car) { return game()->carPanels[car]->activeSelf(); }
    static float TrainX() { return game()->trainPanel->transform()->position().x; }
    static engine::Color CardColor(int card) { return game()->cards.Frame(card)->color; }
};

// TimedOutAndReplayed first waits 2.5 s, past the count of 2 s, then taps the sound button and
// answers right.
enum class Way { DragRight, TapRight, WrongThenRight, TimedOutAndReplayed };

struct RunCase {
    const char* name;
    std::vector<Way> ways;
};

class W02Runs : public W02RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(W02Runs, PlaysFromTheIntroToTheResultScreenOnOneTrainAfterAnother) {
    const RunCase& c = GetParam();
    SystemManager::Instance()->SetValue("timeout_seconds", "2");
    h.LoadScene(Define::SCENE_GAME);
    std::vector<std::string> asked, reactions;
    std::vector<bool> firstRight;
    float place = 0;
    for (size_t q = 0; q < c.ways.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        // Noted once; the later trains have to stop at this same place.
        if (q == 0) place = TrainX();
        EXPECT_FLOAT_EQ(TrainX(), place) << "the train stands at its place";
        // The run has three words, so q == 2 is the last one.
        EXPECT_EQ(CarShown(Game_W02::kCars - 1), q == 2) << "the extra car rides on the last word's train only";
        const std::vector<int> order = RightCards();
        ASSERT_EQ(static_cast<int>(order.size()), game()->difficult);
        // One car per character: 蘋果 shows cars 0 and 1, 長頸鹿 also car 2. The extra car is left out
        // of the loop, as it follows the rule above and not the word's length.
        for (int car = 0; car < Game_W02::kCars - 1; ++car) EXPECT_EQ(CarShown(car), car < game()->difficult) << car;
        EXPECT_EQ(game()->confuseSize, 2);
        asked.push_back(game()->question);
        firstRight.push_back(c.ways[q] != Way::WrongThenRight);
        const int heard = StartsOfSound(game()->currentSound);
        if (c.ways[q] == Way::WrongThenRight) {
            // Changing the first card alone makes the answer wrong for words of two and of three
            // characters alike.
            std::vector<int> wrong = order;
            wrong[0] = game()->confuseIndexList.at(0);
            reactions.push_back(Joined(wrong));
            Place(wrong, true);
            EXPECT_FALSE(InputOn());
            EXPECT_TRUE(Playing(game()->boxImages[0]->gameObject(), "answer_fail"));
            EXPECT_EQ(game()->cards.answerSymbolImages[wrong[0] * 3]->color, game()->colors[2]);
            ASSERT_TRUE(h.RunUntil(InputOn, 2));
            // The wrong answer itself replays the word, so one start is added without a tap on the
            // sound button.
            EXPECT_EQ(StartsOfSound(game()->currentSound), heard + 1) << "the word again";
            // Checks all the cards and not just the misplaced one: the right cards of a wrong
            // answer go back too.
            for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card) {
                EXPECT_EQ(CardColor(card), kWhite) << card;
                EXPECT_EQ(game()->cardDrags[card]->currentBox.Get(), nullptr) << card;
            }
        } else {
            if (c.ways[q] == Way::TimedOutAndReplayed) {
                h.Advance(2.5);
                EXPECT_TRUE(InputOn());
                EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
                EXPECT_EQ(StartsOfSound(game()->currentSound), heard + 1);
            }
            reactions.push_back(Joined(order));
        }
        Place(order, c.ways[q] != Way::TapRight);
        // Solved: the confusers vanish, the placed cards ride on, clear with white symbols.
        EXPECT_FALSE(InputOn());
        for (int confuser : game()->confuseIndexList) EXPECT_FALSE(game()->cards.Holder(confuser)->activeSelf());
        EXPECT_EQ(CardColor(order[0]), kClear);
        EXPECT_EQ(game()->cards.answerSymbolImages[order[0] * 3]->color, kWhite);
        // Long enough for the train to be seen moving, but before the next question is waited for,
        // when another train stands at the place.
        h.Advance(1.2);
        EXPECT_LT(TrainX(), place) << "the train leaves to the left";
        EXPECT_EQ(game()->frontCanvas->sortingOrder, 10);
    }
    WaitForResult();
    // A train merely on its way would pass the check in the loop; being over 5 units to the left
    // shows that it has gone and no other took its place.
    EXPECT_LT(TrainX(), place - 5) << "no train arrives after the last word";
    ExpectDragDropRecords(asked, reactions, firstRight);
}

// Each list has three ways, one for each word of the entry.
INSTANTIATE_TEST_SUITE_P(
    Ways, W02Runs,
    ::testing::Values(RunCase{"AllDraggedRight", {Way::DragRight, Way::DragRight, Way::DragRight}},
                      RunCase{"AllTappedRight", {Way::TapRight, Way::TapRight, Way::TapRight}},
                      RunCase{"AllWrongFirst", {Way::WrongThenRight, Way::WrongThenRight, Way::WrongThenRight}},
                      RunCase{"Mixed", {Way::TimedOutAndReplayed, Way::WrongThenRight, Way::TapRight}}),
    [](const auto& info) { return std::string(info.param.name); });

// A filled box turns the newcomer away, where W01 swaps the two cards. The refused card must end
// as if never moved: no box, local zero, white frame.
TEST_F(W02RunTest, AFilledBoxRefusesACardAndKeepsItsOwn) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::vector<int> order = RightCards();
    const int confuser = game()->confuseIndexList.at(0);
    ASSERT_TRUE(h.Drag(CardPath(order[0]), BoxPath(0)));
    EXPECT_EQ(CardColor(order[0]), kClear);
    EXPECT_TRUE(game()->boxImages[0]->gameObject()->activeSelf()) << "the box stays shown under its card";
    ASSERT_TRUE(h.Drag(CardPath(confuser), BoxPath(0)));
    EXPECT_EQ(game()->userAnswerWordList[0], game()->optionList[order[0]].word);
    EXPECT_EQ(game()->cardDrags[order[0]]->currentBox.Get(), BoxOf(0));
    EXPECT_EQ(game()->cardDrags[confuser]->currentBox.Get(), nullptr);
    EXPECT_EQ(game()->cardDrags[confuser]->transform()->localPosition, (engine::Vector3{}));
    EXPECT_EQ(CardColor(confuser), kWhite);
    // The card on the box, tapped, goes back white; its box is free.
    ASSERT_TRUE(h.Tap(CardPath(order[0])));
    EXPECT_TRUE(game()->userAnswerWordList[0].empty());
    EXPECT_EQ(CardColor(order[0]), kWhite);
    // One box was filled at most, so nothing may have been judged or recorded.
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
}

TEST_F(W02RunTest, ACardOfThreeSymbolsHasItsSymbolsAtFourFifths) {
    UseEntry(R"json({"code":"W02","question":["長頸鹿"],"other":[]})json");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // Goes through confusers as well as right cards, since the scale depends on the number of
    // symbols on the card: three give 0.8, fewer give 1.
    for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card) {
        const float expected = game()->optionList[card].size == 3 ? 0.8f : 1;
        EXPECT_FLOAT_EQ(game()->cards.Frame(card)->transform()->GetChild(0)->localScale.x, expected) << card;
    }
    EXPECT_FALSE(CarShown(Game_W02::kCars - 1)) << "the first train never has the extra car";
    // Without "size" the only train leaves after the right answer and the run ends.
    Place(RightCards(), true);
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
}

TEST_F(W02RunTest, LeavingWhileTheTrainLeavesStopsItWhereItIs) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const float place = TrainX();
    Place(RightCards(), true);
    h.Advance(1.3);
    // Read directly before Escape, with no frame between, so the exact comparison below holds only
    // if the train stops at once.
    const float leaving = TrainX();
    ASSERT_LT(leaving, place) << "the train is on its way";
    h.PressKey(engine::KeyCode::Escape);
    // The game screen stays while the stage map fades in: the train stands where it was.
    h.Advance(0.5);
    // Must hold before TrainX is called again, because that reads the train through game().
    ASSERT_NE(game(), nullptr);
    EXPECT_FLOAT_EQ(TrainX(), leaving);
    ExpectNothingFiresAfterLeaving();
}

}  // namespace
