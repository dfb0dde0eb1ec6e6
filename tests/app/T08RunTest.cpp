/*
 * Plays Game_T08 through the test host: six gophers with cards, tapped by card number. The tests
 * check which of a card's two gopher animations, its frame and the hammer show after a right or a
 * wrong tap, and when input returns. A question may have one target or several, and a hit target
 * leaves answerIndexList, so its number is taken before the tap.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game/minigames/multitarget/Game_T08.h"
#include "engine/core/Transform.h"
#include "tests/app/MultiTargetTestSupport.h"

using namespace apptest;

namespace {

constexpr const char* kEntry =
    R"({"code":"T08","unit":6,"level":1,"question":["衣","魚","雨","椅"],"other":["月","葉"],"size":5,"intro":"T08"})";

class T08RunTest : public MultiTargetRunTest<Game_T08> {
protected:
    T08RunTest() : MultiTargetRunTest(kEntry, "Canvas_Game/Panel_Answer/Card_") {}
    static bool Shown(const engine::Ref<engine::Animation>& a) { return a->gameObject()->activeInHierarchy(); }
    // The hammer is shown and hidden through its parent, so the parent's own flag is read.
    static bool HammerShown() { return game()->hammerAnim->transform()->parent()->gameObject()->activeSelf(); }
};

struct RunCase {
    const char* name;
    std::vector<bool> wrongFirst;
};

class T08Runs : public T08RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T08Runs, PlaysFromTheIntroToTheResultScreen) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    const std::vector<std::string> reactions = PlayQuestions(c.wrongFirst, 6, [](int) {
        for (int card = 0; card < 6; ++card) EXPECT_TRUE(Shown(game()->gopherAnims[card])) << card;
    });
    WaitForResult();
    ExpectRunRecords(c.wrongFirst, reactions, 6, true);
    // One record per question, also when the first tap was wrong.
    EXPECT_EQ(host()->answerJSONs.Count(), 5);
}

INSTANTIATE_TEST_SUITE_P(Taps, T08Runs,
                         ::testing::Values(RunCase{"AllRight", {false, false, false, false, false}},
                                           RunCase{"AllWrongFirst", {true, true, true, true, true}},
                                           RunCase{"AMix", {true, false, false, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T08RunTest, AWhackedTargetIsKnockedOutAndAWrongGopherDucksWithItsCard) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    h.Advance(1.5);
    const int target = game()->answerIndexList[0];
    TapCardOf(target);
    EXPECT_TRUE(HammerShown());
    h.Advance(0.25);
    EXPECT_FALSE(Shown(game()->gopherAnims[target]));
    EXPECT_TRUE(Shown(game()->gopherFailAnims[target]));
    // With a single target the hit has already finished the question, and a wrong tap could no
    // longer be tested on it.
    if (game()->answerIndexList.empty()) return;
    ASSERT_TRUE(InputOn());
    const int wrong = WrongCard();
    TapCardOf(wrong);
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(h.RunUntil([wrong] { return !FrameShown(wrong); }, 1));
    // The card goes first and input returns later, so there is a moment with the frame hidden and
    // taps still refused.
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    // A knocked-out gopher keeps its card: with target 2 hit and target 4 left, frames 2 and 4
    // stay and the other four are hidden.
    for (int card = 0; card < 6; ++card)
        EXPECT_EQ(FrameShown(card), IsTarget(card) || card == target) << card;
}

TEST_F(T08RunTest, TheGophersJumpOutOfStepAndATappedRisingGopherNeverJumps) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndexList[0];
    TapCardOf(target);
    h.Advance(1.2);
    for (int card = 0; card < 6; ++card)
        if (card != target) {
            // A gopher that is not jumping has to be out of sight; one standing idle fails.
            EXPECT_TRUE(game()->gopherAnims[card]->IsPlaying("jump") || !Shown(game()->gopherAnims[card])) << card;
        }
    EXPECT_FALSE(game()->gopherAnims[target]->IsPlaying("jump"));
}

TEST_F(T08RunTest, LeavingRightAfterAWrongWhackSilencesEverythingOfTheRun) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    TapCardOf(WrongCard());
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
    // A reference to the live list, so its size grows with later starts; the count below is a copy
    // to compare with.
    const auto& starts = engine::NullAudioBackend::Active()->starts();
    const size_t startsAtExit = starts.size();
    h.Advance(20);
    EXPECT_EQ(starts.size(), startsAtExit);
    EXPECT_EQ(Game::self, nullptr);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
}

}  // namespace
