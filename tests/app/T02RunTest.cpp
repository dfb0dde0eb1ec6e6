#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/utils/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "tests/app/T02TestSupport.h"

using namespace apptest;

namespace {

// The scaffold-local x of each post of a woodList span, in order.
std::vector<float> PostsX(const Game_T02& game, size_t from, size_t to) {
    std::vector<float> xs;
    for (size_t i = from; i < to; ++i) xs.push_back(game.woodList[i]->transform()->localPosition.x);
    return xs;
}

TEST_F(T02RunTest, TheScaffoldStartsWithThreeFloors) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const auto& woods = game()->woodList;
    ASSERT_EQ(woods.size(), 12u);
    EXPECT_EQ(woods[0]->name(), Game_T02::kGroundName);
    const float w = 1920;
    const float floorHeight = 360;
    EXPECT_EQ(PostsX(*game(), 1, 4), (std::vector<float>{w / 4, w / 2, 3 * w / 4}));
    EXPECT_EQ(PostsX(*game(), 5, 7), (std::vector<float>{w / 3, 2 * w / 3}));
    EXPECT_EQ(PostsX(*game(), 8, 11), (std::vector<float>{w / 4, w / 2, 3 * w / 4}));
    for (int floor = 1; floor <= 3; ++floor) {
        const auto& plank = woods[floor == 1 ? 4 : floor == 2 ? 7 : 11];
        EXPECT_EQ(plank->name(), Game_T02::kPlankName) << floor;
        EXPECT_FLOAT_EQ(plank->transform()->localPosition.y, 90 + floor * floorHeight) << floor;
        EXPECT_FLOAT_EQ(plank->transform()->localPosition.x, w / 2) << floor;
        EXPECT_FLOAT_EQ(woods[floor == 2 ? 5 : floor == 1 ? 1 : 8]->transform()->localPosition.y, floor * floorHeight);
    }
    EXPECT_EQ(game()->floor, 3);
}

// A whole run from the intro to the result screen.
class T02Runs : public T02RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

TEST_P(T02Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const float standY = Squirrel()->position().y;
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        const int cards = c.cards[q];
        ASSERT_EQ(static_cast<int>(game()->optionList.size()), cards) << "question " << q;
        for (int card = 0; card < 5; ++card) EXPECT_EQ(FrameShown(card), card < cards) << q << " " << card;
        EXPECT_EQ(game()->answer2Panel->activeSelf(), cards > 3) << q;
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);
        // Between answers the squirrel stands at the foot, three floors above it.
        EXPECT_NEAR(Squirrel()->position().y, standY, 1e-4) << q;
        EXPECT_EQ(game()->woodList.size(), q % 2 ? 11u : 12u) << q;

        if (!c.firstTapRight[q]) {
            Tap(WrongCard());
            ASSERT_TRUE(h.RunUntil(InputOn, 5));
        }
        // The squirrel runs to the next floor's post nearest to the tapped card.
        const int target = game()->answerIndex;
        const float cardX = game()->cards.Frame(target)->transform()->position().x;
        float nearest = 1e9f;
        for (size_t i = 1; i < game()->woodList.size() && game()->woodList[i]->name() != Game_T02::kPlankName; ++i) {
            const float x = game()->woodList[i]->transform()->position().x;
            if (std::fabs(x - cardX) < std::fabs(nearest - cardX)) nearest = x;
        }
        Tap(target);
        ASSERT_TRUE(h.RunUntil([] { return game()->squirrelClimbImage->gameObject()->activeSelf(); }, 3)) << q;
        EXPECT_NEAR(Squirrel()->position().x, nearest, 1e-4) << q;
    }
    WaitForResult();
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T02Runs, ::testing::ValuesIn(FirstTapRuns()),
                         [](const auto& info) { return info.param.name; });

// A right tap: the cards fade, the squirrel runs, climbs while the scaffold
// scrolls a floor, the pieces below go, and 0.2 s later the next question.
TEST_F(T02RunTest, ARightTapClimbsAFloorWhileTheScaffoldScrolls) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int card = game()->answerIndex;
    const float panelY = game()->woodPanel->transform()->position().y;
    const float standY = Squirrel()->position().y;
    engine::GameObject* nextPlank = game()->woodList[4].Get();
    Tap(card);
    EXPECT_EQ(game()->cards.Frame(card)->sprite, game()->cards.answerSprites[game()->answerWordSize + 2]);
    EXPECT_EQ(game()->cards.answerSymbolImages[card * 3]->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(CardPlaying(card, "answer_success"));
    EXPECT_TRUE(CardPlaying(WrongCard(), "answer_fadeout"));
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    EXPECT_TRUE(AudioManager::Instance()->NamedSource(Game_T02::kSquirrelSound)->isPlaying());
    EXPECT_FALSE(InputOn());

    ASSERT_TRUE(h.RunUntil([] { return game()->squirrelClimbImage->gameObject()->activeSelf(); }, 2));
    EXPECT_FALSE(game()->squirrelImage->enabled());
    EXPECT_EQ(game()->woodList.size(), 15u);  // floor 4 was added above: two posts and a plank
    ASSERT_TRUE(h.RunUntil([] { return !game()->squirrelClimbImage->gameObject()->activeSelf(); }, 1));
    EXPECT_TRUE(game()->squirrelImage->enabled());
    EXPECT_FLOAT_EQ(Squirrel()->localPosition.y, nextPlank->transform()->localPosition.y);
    EXPECT_FALSE(AudioManager::Instance()->NamedSource(Game_T02::kSquirrelSound)->isPlaying());
    // The climb is over before the scroll.
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_NEAR(game()->woodPanel->transform()->position().y, panelY - game()->moveDistances[1], 1e-4);
    EXPECT_NEAR(Squirrel()->position().y, standY, 1e-4);
    // The ground and floor 1's three posts went; the plank stood on is first.
    ASSERT_EQ(game()->woodList.size(), 11u);
    EXPECT_EQ(game()->woodList[0].Get(), nextPlank);
    // The pause before the next question: the answered cards take no taps.
    h.TapAt(*h.ScreenPointOf(CardPath(card)));
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(game()->currentQuestionIndex, 1);
    WaitForQuestion(1, 0.25);
    EXPECT_EQ(game()->cards.answerSymbolImages[card * 3]->color, game()->colors[1]);
}

// At the camera's world scale the backgrounds leap-frog: after twelve
// scrolls the first has gone below and jumps above the second.
TEST_F(T02RunTest, TheBackgroundsLeapFrogEveryTwelveScrolls) {
    UseEntry(R"({"code":"T02","question":["ㄅ","ㄆ"],"size":14})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const float sy = game()->transform()->lossyScale().y;
    ASSERT_LT(sy, 0.01f);
    const float h0 = 1080 * sy;
    const float start0 = game()->bgPanels[0]->transform()->position().y;
    const float start1 = game()->bgPanels[1]->transform()->position().y;
    EXPECT_NEAR(start1 - start0, 2 * h0, 1e-4);
    for (int q = 0; q < 12; ++q) {
        WaitForQuestion(q);
        Tap(game()->answerIndex);
    }
    WaitForQuestion(12);
    // Twelve steps of H/6 down, then a jump of 4H up; the second only scrolled.
    EXPECT_NEAR(game()->bgPanels[0]->transform()->position().y, start0 - 2 * h0 + 4 * h0, 1e-3);
    EXPECT_NEAR(game()->bgPanels[1]->transform()->position().y, start1 - 2 * h0, 1e-3);
}

// The end: no new floor after the last answer, the bonus on the top plank,
// two floors climbed (the first with a scroll), the run to the middle, the
// bonus sound, and 0.8 s later the result.
TEST_F(T02RunTest, AfterTheLastAnswerTheSquirrelClimbsToTheBonus) {
    UseEntry(R"({"code":"T02","question":["ㄅ","ㄆ"],"size":2})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(game()->answerIndex);
    WaitForQuestion(1);
    const float panelY = game()->woodPanel->transform()->position().y;
    engine::GameObject* top = game()->woodList.back().Get();
    const size_t floorsBefore = game()->woodList.size();
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return game()->bonuslImage->activeSelf(); }, 2));
    EXPECT_EQ(game()->woodList.size(), floorsBefore);  // no new floor
    EXPECT_EQ(game()->bonuslImage->transform()->localPosition, top->transform()->localPosition);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T02::kBonusSound) == 1; }, 10));
    EXPECT_FALSE(game()->answerMainPanel->activeSelf());
    EXPECT_NEAR(Squirrel()->position().x, game()->centerPosition.x, 1e-4);
    EXPECT_FLOAT_EQ(Squirrel()->localPosition.y, top->transform()->localPosition.y);
    // Two scrolls after the last tap: the answer's and the end's first floor.
    EXPECT_NEAR(game()->woodPanel->transform()->position().y, panelY - 2 * game()->moveDistances[1], 1e-4);
    // Left: the plank climbed with the scroll, the top floor's posts and the top plank.
    EXPECT_EQ(game()->woodList.size(), 4u);
    EXPECT_EQ(game()->woodList.back().Get(), top);
    h.Advance(0.75);
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Panel_Result/Panel/Panel/Button_Main"));
    WaitForResult();
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(T02RunTest, WithoutASizeTheOnlyAnswerShowsTheBonus) {
    UseEntry(R"({"code":"T02","question":["ㄅ","ㄆ"]})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return game()->bonuslImage->activeSelf(); }, 2));
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
}

TEST_F(T02RunTest, TheTimeOutFlashesTheTargetAndTheSoundButtonReplaysTheWord) {
    ExpectTheTimeOutFlashesTheTargetAndTheSoundButtonReplays();
}

TEST_F(T02RunTest, AWrongTapReddensTheCardThenOnlyTheTargetStays) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int wrong = WrongCard();
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    Tap(wrong);
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(CardPlaying(wrong, "answer_fail"));
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(FrameShown(wrong));
    EXPECT_TRUE(FrameShown(game()->answerIndex));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->woodList.size(), 12u);
    Tap(game()->answerIndex);
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
}

// The climb is the mini-game's own routine: the host's Stop ends it with the rest.
TEST_F(T02RunTest, StopInTheMiddleOfAClimbEndsIt) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return game()->squirrelClimbImage->gameObject()->activeSelf(); }, 2));
    h.Step();
    game()->Stop();
    const engine::Vector3 at = Squirrel()->localPosition;
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    h.Advance(5);
    EXPECT_EQ(Squirrel()->localPosition, at);
    EXPECT_TRUE(game()->squirrelClimbImage->gameObject()->activeSelf());
    EXPECT_EQ(game()->currentQuestionIndex, 0);
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
}

// Leaving stops everything the run started: nothing of it comes later.
class T02Leaving : public T02RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(T02Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    const std::string moment = GetParam();
    UseEntry(R"({"code":"T02","question":["ㄅ","ㄆ"],"size":1,"intro":"T02"})");
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheIntro") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T02") == 1; }));
    } else {
        WaitForQuestion(0);
        if (moment == "AfterAWrongTap") {
            Tap(WrongCard());
            h.Advance(0.2);
        } else {
            Tap(game()->answerIndex);
            if (moment == "DuringTheClimb")
                ASSERT_TRUE(h.RunUntil([] { return game()->squirrelClimbImage->gameObject()->activeSelf(); }, 2));
            else
                ASSERT_TRUE(h.RunUntil([] { return !game()->answerMainPanel->activeSelf(); }, 5));
        }
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

INSTANTIATE_TEST_SUITE_P(Moments, T02Leaving,
                         ::testing::Values("DuringTheIntro", "AfterAWrongTap", "DuringTheClimb", "DuringTheEnd"));

// Entries the content should not hold: each run still plays to the result screen.
class T02Entries : public T02RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T02Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T02Entries, ::testing::ValuesIn(BadEntries("T02")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
