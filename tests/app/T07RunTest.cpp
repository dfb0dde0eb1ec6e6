/*
 * Plays Game_T07 through the test host: nine boards, one or more of them targets, and a ball
 * thrown at the tapped one. Hit targets leave answerIndexList, so a board number is read from it
 * before the tap, and IsTarget afterwards means a target still left. Input stays off during a
 * throw, so the tests wait for InputOn between taps. Sound and record counts run on through a test
 * and are compared with numbers taken earlier. The throw speed is tested on its own, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/game/minigames/multitarget/Game_T07.h"
#include "engine/core/Transform.h"
#include "tests/app/MultiTargetTestSupport.h"

using namespace apptest;
using engine::Vector3;

namespace {

constexpr const char* kEntry =
    R"({"code":"T07","unit":1,"level":7,"question":["字","次","四","早","草"],"size":6,"intro":"T07"})";
// Twenty words of other pinyin than the one asked.
constexpr const char* kTwentyOthers =
    R"(["鵝","愛","安","兒","衣","鴨","葉","油","煙","音","羊","英","屋","挖","我","外","尾","完","問","魚"])";

class T07RunTest : public MultiTargetRunTest<Game_T07> {
protected:
    // Tells the shared helpers to wait after a hit, since input comes back only when the throw is
    // over.
    T07RunTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") { targetGivesInputAtOnce = false; }

    static engine::GameObject* Ball() { return game()->baseball.Get(); }
    // True only while the clip plays, so it is false again for a board that has long been down.
    static bool KnockedDown(int board) { return CardPlaying(board, Game_T07::kBoardHit); }
    // Plays questions until one has at least two targets; false when none came.
    bool ReachAQuestionWithTwoTargets() {
        WaitForQuestion(0);
        // The number of targets differs between questions, so this answers whole questions without
        // a mistake until one fits, and leaves that one untouched. Running out of questions gives
        // false; the callers therefore ask for 30 of them.
        for (int q = 0; q < game()->questionTotal; ++q) {
            WaitForQuestion(q);
            if (game()->answerIndexList.size() >= 2) return true;
            AnswerAll(false);
        }
        return false;
    }
};

struct RunCase {
    const char* name;
    // One flag per question, true for a wrong tap first; the cases below give six, matching the
    // entry's size of 6.
    std::vector<bool> wrongFirst;
};

class T07Runs : public T07RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T07Runs, PlaysFromTheIntroToTheResultScreen) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    int targets = 0;
    const std::vector<std::string> reactions = PlayQuestions(c.wrongFirst, 9, [&](int q) {
        // Counted before the answers, while the list still holds all targets of the question.
        targets += static_cast<int>(game()->answerIndexList.size());
        EXPECT_FALSE(Ball()->activeSelf()) << q << ": the ball rests between throws";
    });
    WaitForResult();
    ExpectRunRecords(c.wrongFirst, reactions, 0, true);
    EXPECT_EQ(StartsOfSound(Game_T07::kBallSound), targets) << "a hit at every target, none at a miss";
}

INSTANTIATE_TEST_SUITE_P(Taps, T07Runs,
                         ::testing::Values(RunCase{"AllRight", {false, false, false, false, false, false}},
                                           RunCase{"AllWrongFirst", {true, true, true, true, true, true}},
                                           RunCase{"AMix", {true, false, false, true, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T07RunTest, AHitKnocksItsBoardDownAndTheCountRunsOnToFlashTheRemainingTargets) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    UseEntry(R"({"code":"T07","question":["字","次","四","早","草"],"size":30})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(ReachAQuestionWithTwoTargets());
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    // Earlier questions may have been played on the way here, so the checks below compare with
    // these counts, not with zero.
    const int words = StartsOfSound(pinyin);
    const int hit = game()->answerIndexList[0];
    const int hits = StartsOfSound(Game_T07::kBallSound);
    const int records = host()->answerJSONs.Count();
    TapCardOf(hit);
    EXPECT_TRUE(Ball()->activeSelf());
    EXPECT_FALSE(InputOn()) << "input waits for the throw";
    ASSERT_TRUE(h.RunUntil(InputOn, 3));
    // The clip may already have ended when input returns; a holder squashed below half its height
    // shows the same fall.
    EXPECT_TRUE(KnockedDown(hit) || game()->cards.Holder(hit)->transform()->localScale.y < 0.5f);
    EXPECT_FALSE(game()->cards.Frame(hit)->raycastTarget);
    EXPECT_FALSE(Ball()->activeSelf());
    EXPECT_EQ(StartsOfSound(Game_T07::kBallSound), hits + 1);
    EXPECT_EQ(host()->answerJSONs.Count(), records) << "no verdict before the last target";
    // The time-out says the word again; only boards still to be hit flash, so the one knocked down
    // stays out.
    ASSERT_TRUE(h.RunUntil([&] { return StartsOfSound(pinyin) > words; }, 3)) << "the count ran on";
    for (int board = 0; board < 9; ++board)
        EXPECT_EQ(CardPlaying(board, "answer_flashing"), IsTarget(board)) << board;
}

TEST_F(T07RunTest, AMissAfterAHitKnocksDownEveryBoardButTheRemainingTargets) {
    UseEntry(R"({"code":"T07","question":["字","次","四","早","草"],"size":30})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(ReachAQuestionWithTwoTargets());
    const int hit = game()->answerIndexList[0];
    TapCardOf(hit);
    ASSERT_TRUE(h.RunUntil(InputOn, 3));
    // Taken after the hit has finished, so its sound is not mistaken for one of the miss.
    const int hits = StartsOfSound(Game_T07::kBallSound);
    const int wrong = WrongCard();
    TapCardOf(wrong);
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[2]);
    // The ball flies into the air, fades, and half a second later the cleanup knocks the boards down.
    ASSERT_TRUE(h.RunUntil([] { return !Ball()->activeSelf(); }, 3));
    EXPECT_EQ(StartsOfSound(Game_T07::kBallSound), hits) << "a miss makes no hit sound";
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    // The board hit earlier is no target any more, so it too has to play the clip here, along with
    // the other boards that are not targets.
    for (int board = 0; board < 9; ++board) EXPECT_EQ(KnockedDown(board), !IsTarget(board)) << board;
    // A second later the fallen boards' frames are hidden, and the wrong board's symbol has gone
    // from colors[2] to colors[1].
    h.Advance(1.05);
    for (int board = 0; board < 9; ++board) EXPECT_EQ(FrameShown(board), IsTarget(board)) << board;
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
}

// How many different words the distractor boards show.
struct DrawCase {
    const char* name;
    const char* others;
    // Both bounds are inclusive; the upper one is capped again by the number of boards free for
    // distractors.
    int fewest, most;
};

class T07Draws : public T07RunTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(T07Draws, TheDistractorBoardsShowAFewDifferentWords) {
    const DrawCase& c = GetParam();
    // The list is spliced in as raw JSON, so it must be a complete array.
    UseEntry(std::string(R"({"code":"T07","question":["花"],"size":8,"other":)") + c.others + "}");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 8; ++q) {
        WaitForQuestion(q);
        const int targets = static_cast<int>(game()->answerIndexList.size());
        std::set<std::string> different;
        for (int board = 0; board < 9; ++board)
            if (!IsTarget(board)) different.insert(game()->optionList[board].symbol);
        EXPECT_GE(static_cast<int>(different.size()), c.fewest) << q;
        // With 3 targets, 6 boards are left: twenty words allow min(8, 6) = 6 different ones, two
        // words min(2, 6) = 2.
        EXPECT_LE(static_cast<int>(different.size()), std::min(c.most, 9 - targets)) << q;
        AnswerAll(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Others, T07Draws,
                         ::testing::Values(DrawCase{"Twenty", kTwentyOthers, 3, 8},
                                           DrawCase{"Two", R"(["鵝","愛"])", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A throw at any board lasts as long as one at board 0: its speed is a number, also when the ball
// lies at board 0 (no 0/0).
struct SpeedCase {
    const char* name;
    Vector3 ball, board, firstBoard;
    float expected;
};

class T07ThrowSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(T07ThrowSpeed, KeepsEveryThrowAsLongAsOneAtTheFirstBoard) {
    const SpeedCase& c = GetParam();
    const float speed = Game_T07::ThrowSpeed(c.ball, c.board, c.firstBoard, 10);
    // Checked apart from the value: dividing by a zero distance to the first board would give
    // infinity, or NaN when all three points coincide.
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_FLOAT_EQ(speed, c.expected);
}

// The expected speed is 10 times the distance to the board over the distance to the first board: 4
// / 2 gives 20, 5 / 5 gives 10. In the last two cases the divisor is 0 and the base speed comes
// back unchanged, even with the board 5 away.
INSTANTIATE_TEST_SUITE_P(Throws, T07ThrowSpeed,
                         ::testing::Values(SpeedCase{"TwiceAsFar", {0, 0, 0}, {0, 4, 0}, {0, 2, 0}, 20},
                                           SpeedCase{"TheFirstBoard", {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 10},
                                           SpeedCase{"BallOnTheFirstBoard", {1, 1, 0}, {4, 5, 0}, {1, 1, 0}, 10},
                                           SpeedCase{"AllInOnePlace", {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The back key right after a miss, or Stop (what the host's exit runs first) during a throw.
enum class Leave { BackAfterAMiss, StopDuringAThrow };
std::string LeaveName(const ::testing::TestParamInfo<Leave>& info) {
    return info.param == Leave::BackAfterAMiss ? "BackAfterAMiss" : "StopDuringAThrow";
}

class T07Leaving : public T07RunTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(T07Leaving, NothingOfTheOldRunFiresLater) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    if (GetParam() == Leave::BackAfterAMiss) {
        TapCardOf(WrongCard());
        h.PressKey(engine::KeyCode::Escape);
        ExpectNothingFiresAfterLeaving();
        return;
    }
    TapCardOf(game()->answerIndexList[0]);
    // One frame puts the throw under way, so Stop has something running to end.
    h.Step();
    game()->Stop();
    const Vector3 stopped = Ball()->transform()->position();
    const Vector3 scale = Ball()->transform()->localScale;
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    // Longer than a throw takes, so a move, a sound or a next question left running would show by
    // now.
    h.Advance(5);
    EXPECT_EQ(Ball()->transform()->position(), stopped) << "the ball never arrives";
    EXPECT_EQ(Ball()->transform()->localScale, scale) << "nor shrinks on";
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
    EXPECT_EQ(game()->currentQuestionIndex, 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, T07Leaving, ::testing::Values(Leave::BackAfterAMiss, Leave::StopDuringAThrow),
                         LeaveName);

// Unknown keys are skipped with a warning; a level of one word shows it on every board.
class T07BadEntries : public T07RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T07BadEntries, PlaysToTheResultScreen) { PlayBadEntry(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Entries, T07BadEntries, ::testing::ValuesIn(BadEntries("T07")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
