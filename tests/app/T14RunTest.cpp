/*
 * Plays T14 runs from the camel's walk-in to the caravan and the result screen, and checks
 * records, sounds, boxes and positions on the way. A question follows once the camel has walked
 * in; found cards put boxes on that camel, and these later ride on the caravan, except the last
 * question's, which stay on the camel in front. The shared fixture plays and answers the
 * questions, while the tests hook in their own checks or step time by hand. Entries and the
 * time-out are set before the scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/multitarget/Game_T14.h"
#include "app/utils/ActionManager.h"
#include "engine/core/Transform.h"
#include "tests/app/MultiTargetTestSupport.h"

using namespace apptest;

namespace {

// Seven questions on words of every tone but the neutral one, so that two
// questions' boxes ride on the caravan's first camel.
constexpr const char* kEntry =
    R"({"code":"T14","unit":5,"level":3,"question":["花","米","布","魚"],"other":["月","葉"],"size":7,"intro":"T14"})";
// The finale: the caravan's last camel sets off 6.4 s after the first and
// crosses the screen at 300 px/s.
constexpr double kFinaleLimit = 30;

class T14RunTest : public MultiTargetRunTest<Game_T14> {
protected:
    T14RunTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") {}

    static engine::GameObject* Camel() { return game()->camelAnim->gameObject(); }
    static int Boxes(const engine::Ref<engine::GameObject>& holder) { return holder->transform()->childCount(); }
    static bool MatShown() { return game()->mat.Frame(0)->gameObject()->activeInHierarchy(); }
    static float MatRowX() { return game()->mat.answerSymbolImages[0]->transform()->parent()->localPosition.x; }
    // World units per canvas pixel: positions are compared in world space, while the expected
    // distances are given in pixels.
    static float Pixel() { return game()->transform()->lossyScale().x; }
    static bool FinaleStarted() { return StartsOfSound(Game_T14::kCamelEndSound) > 0; }
};

struct RunCase {
    const char* name;
    // One flag per question, true for a wrong tap first. Its length is the number of questions the
    // test plays, so it has to match the seven in kEntry.
    std::vector<bool> wrongFirst;
    // Question 0 waits for the time-out's hint and taps the question-sound button first.
    bool hintAndReplay = false;
};

class T14Runs : public T14RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T14Runs, PlaysFromTheWalkInToTheCaravanAndTheResultScreen) {
    const RunCase& c = GetParam();
    const int questions = static_cast<int>(c.wrongFirst.size());
    if (c.hintAndReplay) SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    std::vector<int> targetCounts;
    SingleWord asked;
    // The first callback runs with the question up and nothing found, the second when all its
    // targets are found; targetCounts and asked carry values from one to the other.
    const std::vector<std::string> reactions = PlayQuestions(
        c.wrongFirst, 5,
        [&](int q) {
            targetCounts.push_back(static_cast<int>(game()->answerIndexList.size()));
            asked = game()->optionList[game()->answerIndex];
            EXPECT_FALSE(MatShown()) << q;
            EXPECT_EQ(Boxes(game()->camelBoxObj), 0) << q;
            if (!c.hintAndReplay || q > 0) return;
            // Past the 3 s time-out, so the hint has repeated the word once; the button then makes
            // the third start.
            h.Advance(3.2);
            for (int card : game()->answerIndexList) EXPECT_TRUE(CardPlaying(card, "answer_flashing")) << card;
            EXPECT_EQ(StartsOfSound(asked.pinyin), 2);
            EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
            EXPECT_EQ(StartsOfSound(asked.pinyin), 3);
        },
        [&](int q) {
            EXPECT_EQ(Boxes(game()->camelBoxObj), targetCounts[q]) << q;
            EXPECT_TRUE(MatShown()) << q;
            EXPECT_FLOAT_EQ(MatRowX(), asked.toneName.empty() ? 0.0f : -8.3f) << q;
        });
    ASSERT_TRUE(h.RunUntil(FinaleStarted, 5));
    // The boxes of question q ride on caravan camel q mod 5, the last question's on the camel in front.
    std::vector<int> carried(Game_T14::kCaravan, 0);
    // The last question is left out. With seven questions, camel 0 gets the boxes of questions 0
    // and 5, camels 1 to 4 those of one question each, and question 6 stays on the leading camel.
    for (int q = 0; q + 1 < questions; ++q) carried[q % Game_T14::kCaravan] += targetCounts[q];
    for (int camel = 0; camel < Game_T14::kCaravan; ++camel)
        EXPECT_EQ(Boxes(game()->endCamelBoxObjs[camel]), carried[camel]) << camel;
    EXPECT_EQ(Boxes(game()->camelBoxObj), targetCounts.back());
    EXPECT_EQ(StartsOfSound(Game_T14::kWalkEndSound), 1);
    // The long limit covers the last camel's late start: 6.4 s, plus 10 s for a way of 3000 px,
    // say, is 16.4 s.
    WaitForResult(kFinaleLimit);

    ExpectRunRecords(c.wrongFirst, reactions, 5, false);
    // The box sound belongs to the question, not to the single box: it starts seven times in seven
    // questions, even when a question has several targets.
    EXPECT_EQ(StartsOfSound(Game_T14::kWalkSound), questions);
    EXPECT_EQ(StartsOfSound(Game_T14::kBoxSound), questions);
    EXPECT_EQ(StartsOfSound(Game_T14::kCamelEndSound), 1);
    EXPECT_FALSE(AudioManager::Instance()->NamedSource(Game_T14::kWalkEndSound)->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Taps, T14Runs,
    ::testing::Values(RunCase{"AllRight", {false, false, false, false, false, false, false}},
                      RunCase{"AllWrongFirst", {true, true, true, true, true, true, true}},
                      RunCase{"AMix", {false, true, false, true, true, false, false}},
                      RunCase{"TimeOutAndReplay", {false, true, false, false, false, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(T14RunTest, TheCamelWalksInForTwoSecondsBeforeEveryQuestion) {
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 2; ++q) {
        ASSERT_TRUE(h.RunUntil([] { return game() && Camel()->activeSelf() && game()->camelAnim->isPlaying(); }, 20)) << q;
        const engine::Vector3 start = Camel()->transform()->position();
        EXPECT_EQ(StartsOfSound(Game_T14::kWalkSound), q + 1);
        h.Advance(1.9);
        EXPECT_TRUE(game()->answerIndexList.empty()) << "no question while the camel walks";
        // The walk goes at 300 px/s: 1.9 s make 570 px, and the full 2 s make the 600 px checked
        // below.
        EXPECT_NEAR(start.x - Camel()->transform()->position().x, 570 * Pixel(), 10 * Pixel());
        // About 0.1 s of the walk is left, so the limit of 0.2 s also proves that the question
        // comes right after it.
        WaitForQuestion(q, 0.2);
        // The first step of the walk ran when it started.
        EXPECT_NEAR(start.x - Camel()->transform()->position().x, 600 * Pixel(), 6 * Pixel());
        EXPECT_FALSE(game()->camelAnim->isPlaying());
        EXPECT_EQ(StartsOfSound(Game_T14::kBoxSound), q + 1);
        AnswerAll(false);
    }
}

TEST_F(T14RunTest, AWrongTapBurstsItsCardAtOnceAndTheWordComesBackASecondLater) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    const int wrong = WrongCard();
    TapCardOf(wrong);
    EXPECT_EQ(host()->wrongCount, 1);
    EXPECT_FALSE(FrameShown(wrong));
    EXPECT_TRUE(game()->boomParticle->activeSelf());
    EXPECT_EQ(StartsOfSound(Game_T14::kExplosionSound), 1);
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]) << "no red tint in T14";
    // 0.45 s and 0.55 s after the tap lie on either side of the half second at which the other
    // wrong cards go and input returns.
    h.Advance(0.45);
    EXPECT_FALSE(InputOn());
    for (int card = 0; card < 5; ++card)
        if (card != wrong) { EXPECT_TRUE(FrameShown(card)) << card; }
    h.Advance(0.1);
    EXPECT_TRUE(InputOn());
    for (int card = 0; card < 5; ++card) EXPECT_EQ(FrameShown(card), IsTarget(card)) << card;
    EXPECT_EQ(StartsOfSound(pinyin), 1);
    h.Advance(0.5);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_FALSE(game()->boomParticle->activeSelf());

    const int target = game()->answerIndexList[0];
    TapCardOf(target);
    EXPECT_FALSE(FrameShown(target)) << "a found card goes at once";
    EXPECT_EQ(Boxes(game()->camelBoxObj), 1);
    EXPECT_TRUE(MatShown());
}

// ActionManager's moves never call back when they start at their goal: a
// caravan camel already standing at the end must still end the run.
TEST_F(T14RunTest, ACaravanAlreadyAtItsEndStillEndsTheRun) {
    UseEntries(R"([{"code":"T14","question":["花"],"other":["米","布"],"size":1}])");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // With the goal moved onto the last camel its way is zero, which is the case where the move
    // gives no callback.
    game()->endObj->transform()->SetPosition(game()->endCamelAnims[Game_T14::kCaravan - 1]->transform()->position());
    AnswerAll(false);
    WaitForResult(kFinaleLimit);
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// How the learner leaves: the back key right after a wrong tap, or during the
// finale; Stop (what the host's exit runs first) during a walk-in.
enum class Leave { BackAfterAWrongTap, StopDuringAWalkIn, BackDuringTheFinale };
// The names are indexed by the enum's value, so both lists must keep the same order.
std::string LeaveName(const ::testing::TestParamInfo<Leave>& info) {
    static const char* const names[] = {"BackAfterAWrongTap", "StopDuringAWalkIn", "BackDuringTheFinale"};
    return names[static_cast<int>(info.param)];
}

class T14Leaving : public T14RunTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(T14Leaving, NothingOfTheOldRunFiresLater) {
    UseEntries(R"([{"code":"T14","question":["花","米"],"other":["布"],"size":2}])");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    switch (GetParam()) {
        case Leave::BackAfterAWrongTap:
            TapCardOf(WrongCard());
            // Leaves at once, while the reveal at half a second and the repeated word at one
            // second are still to come.
            h.PressKey(engine::KeyCode::Escape);
            ExpectNothingFiresAfterLeaving();
            break;
        // The braces give the locals their own scope; without them the jump to the next case label
        // would cross their initialisation and not compile.
        case Leave::StopDuringAWalkIn: {
            AnswerAll(false);
            ASSERT_TRUE(h.RunUntil([] { return game()->camelAnim->isPlaying(); }, 5));
            h.Advance(0.5);
            game()->Stop();
            const engine::Vector3 stopped = Camel()->transform()->position();
            const size_t starts = engine::NullAudioBackend::Active()->starts().size();
            h.Advance(5);
            EXPECT_EQ(Camel()->transform()->position(), stopped);
            // A camel at rest is not enough: the move itself must be gone from ActionManager.
            EXPECT_FALSE(ActionManager::Instance()->HasTween(Camel()->GetInstanceID()));
            // The walk-in already belongs to question 1, and Stop leaves the index there.
            EXPECT_EQ(game()->currentQuestionIndex, 1);
            EXPECT_TRUE(game()->answerIndexList.empty()) << "no question after the stop";
            EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
            break;
        }
        case Leave::BackDuringTheFinale:
            AnswerAll(false);
            WaitForQuestion(1);
            AnswerAll(false);
            ASSERT_TRUE(h.RunUntil(FinaleStarted, 5));
            // Three seconds in, the last camel has not set off, since it starts 6.4 s after the
            // first; its departure is still pending when the learner leaves.
            h.Advance(3);
            h.PressKey(engine::KeyCode::Escape);
            ExpectNothingFiresAfterLeaving();
            EXPECT_EQ(host(), nullptr);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, T14Leaving,
                         ::testing::Values(Leave::BackAfterAWrongTap, Leave::StopDuringAWalkIn,
                                           Leave::BackDuringTheFinale),
                         LeaveName);

// Entries the content should not hold: each run still plays to the result screen.
class T14BadEntries : public T14RunTest, public ::testing::WithParamInterface<BadEntry> {};

// The longer limit is needed because a run reaches the result screen after the caravan has
// crossed.
TEST_P(T14BadEntries, PlaysToTheResultScreen) { PlayBadEntry(GetParam(), kFinaleLimit); }

INSTANTIATE_TEST_SUITE_P(Entries, T14BadEntries, ::testing::ValuesIn(BadEntries("T14")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
