/*
 * Drives T13 through a hosted scene on stepped time and checks what shows, moves and sounds on the
 * way. A test sets its entry and settings, loads the scene, steps to a stage with RunUntil or
 * Advance, taps a card and reads the state back from game() and the recorded sound starts. StartOf
 * is negative until a sound has begun, so it serves both as a condition to wait for and as a time
 * to compare. The last cases leave partway and compare snapshots taken around Stop with the state
 * 15 seconds on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game/minigames/tone/Game_T13.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/ToneRunTestSupport.h"

using namespace apptest;

namespace {

// T13 played through the host: the flock's opening, the intro, then 媽 麻 馬 罵 (ㄇㄚ in tones 1 to 4).
class T13RunTest : public ToneRunTest<Game_T13> {
protected:
    // The entry set here is the default; a test that needs other words calls UseEntry again before
    // it loads the scene.
    void SetUp() override {
        ToneRunTest::SetUp();
        UseEntry(R"({"code":"T13","unit":4,"level":5,"question":["媽","麻","馬","罵"],"size":4,"intro":"T13"})");
    }
    // Steps until the opening's bleat has sounded; returns its time.
    double WaitForOpening() {
        // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value. If the
        // wait fails, the returned start is still negative.
        EXPECT_TRUE(h.RunUntil([] { return StartOf("T13_sheep") >= 0; }, 10));
        return StartOf("T13_sheep");
    }
    // Counts the direct children whose own active flag is set. The flag ignores the parent, so
    // hiding the whole flock does not change the count.
    static int ShownFlock() {
        int shown = 0;
        engine::Transform* flock = game()->beginAnim->transform();
        for (int i = 0; i < flock->childCount(); ++i) shown += flock->GetChild(i)->gameObject()->activeSelf();
        return shown;
    }
    static engine::GameObject* Of(const engine::Ref<engine::Animation>& animation) {
        return animation ? animation->gameObject() : nullptr;
    }
};

class T13Runs : public T13RunTest, public ::testing::WithParamInterface<ToneRunCase> {};

TEST_P(T13Runs, PlaysFromTheFlockToTheResultScreenWithToneDigitRecords) {
    PlayWholeRun(GetParam().firstTapRight, "ㄇㄚ", [] {
        // Each sign holds exactly one copy: this question's card.
        for (int card = 0; card < Game_T13::kToneCards; ++card)
            EXPECT_EQ(game()->answerToneBGAnims[card]->transform()->Find("Panel")->childCount(), 1) << card;
    });
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T13Runs, ::testing::ValuesIn(ToneRunCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T13RunTest, TheFlockPopsUpOverTwoAndAHalfSecondsThenTheIntroThenTheFirstQuestion) {
    h.LoadScene(Define::SCENE_GAME);
    const double begin = WaitForOpening();
    ASSERT_EQ(game()->beginAnim->transform()->childCount(), Game_T13::kFlockSize);
    EXPECT_TRUE(game()->beginAnim->gameObject()->activeSelf());
    // RunUntil may notice the bleat late, so the time already gone is taken off: noticed 0.02 s
    // after the start, this advances 0.981 s and lands 1.001 s after the bleat.
    h.Advance(1.0 - (engine::Time::timeAsDouble() - begin) + 0.001);
    EXPECT_NEAR(ShownFlock(), 20, 1);
    EXPECT_FALSE(game()->beginAnim->isPlaying());
    // The animation starts between the two checks: it is still at 1.001 s and playing at 1.451 s,
    // which fits the 1.4 s in the lower bound below.
    h.Advance(0.45);
    EXPECT_TRUE(game()->beginAnim->isPlaying());
    h.Advance(1.0);
    EXPECT_EQ(ShownFlock(), Game_T13::kFlockSize);
    EXPECT_LT(StartOf("T13"), 0);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("T13") >= 0; }, 5));
    EXPECT_FALSE(game()->beginAnim->gameObject()->activeSelf());
    // The intro waits for the 1.4 s pause and then the full clip; 0.05 s is tolerance for stepped
    // time.
    EXPECT_GE(StartOf("T13") - begin, 1.4 + game()->beginAnim->GetClipLength("") - 0.05);
    EXPECT_TRUE(game()->optionList.empty());
    WaitForQuestion(0);
    EXPECT_GT(StartOf(game()->optionList[game()->answerIndex].pinyin), StartOf("T13"));
}

TEST_F(T13RunTest, TheRightCardsTractorBringsItsPathDogAndSheepToTheMiddle) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    engine::GameObject* car = game()->carPanelObjs[target].Get();
    const engine::Vector3 home = car->transform()->position();
    const int pathChildren = game()->answerPathAnims[target]->transform()->childCount();
    TapCardOf(target);
    EXPECT_TRUE(game()->answerAnims[(target + 1) % 4]->IsPlaying("answer_fadeout"));
    EXPECT_TRUE(game()->answerBGAnim->isPlaying());
    h.Advance(1.05);
    EXPECT_TRUE(game()->answerToneBGAnims[target]->isPlaying());
    // From here the stages come in order: the tractor in the middle with its path, the dog, the
    // whistle, then the sheep with the centre card. Each wait goes on from the moment the one
    // before it ended.
    ASSERT_TRUE(h.RunUntil([&] { return Of(game()->answerPathAnims[target])->activeSelf(); }, 5));
    EXPECT_NEAR(car->transform()->position().x, game()->transform()->position().x, 1e-3);
    EXPECT_FLOAT_EQ(car->transform()->localScale.x, 1);
    EXPECT_TRUE(game()->answerToneAnims[target]->isPlaying());
    ASSERT_TRUE(h.RunUntil([&] { return Of(game()->dogAnims[target])->activeSelf(); }, 5));
    ASSERT_TRUE(h.RunUntil([] { return StartOf("T13_whistle") >= 0; }, 1));
    ASSERT_TRUE(h.RunUntil([&] { return Of(game()->sheepAnims[target])->activeSelf(); }, 5));
    EXPECT_TRUE(game()->centerCard.Holder(0)->activeSelf());
    // Compared with the count before the tap, so children the path already had do not matter.
    EXPECT_EQ(game()->answerPathAnims[target]->transform()->childCount(), pathChildren + 2);
    ASSERT_TRUE(h.RunUntil([&] { return game()->blackAnim->gameObject()->activeSelf(); }, 5));
    WaitForQuestion(1);
    EXPECT_NEAR(car->transform()->position().x, home.x, 1e-3);
    EXPECT_FALSE(game()->blackAnim->gameObject()->activeSelf());
    for (engine::GameObject* hidden : {Of(game()->answerPathAnims[target]), Of(game()->dogAnims[target]),
                                       Of(game()->sheepAnims[target]), game()->centerCard.Holder(0)})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
}

TEST_F(T13RunTest, AToneTheLevelLacksLeavesItsCardEmptyAndUntappableWithoutASign) {
    // 嗎 takes the place of 罵, so no word has the fourth tone and card 3, the last of the four,
    // stays empty.
    UseEntry(R"({"code":"T13","question":["媽","麻","馬","嗎"],"size":2})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int carChildren = game()->carPanelObjs[3]->transform()->childCount();
    for (int q = 0; q < 2; ++q) {
        WaitForQuestion(q);
        EXPECT_NE(game()->question, "0");
        EXPECT_TRUE(game()->optionList[3].key.empty());
        EXPECT_FALSE(game()->cards.Frame(3)->gameObject()->activeSelf());
        EXPECT_FALSE(engine::GameObject::Find(BoardPath(3))->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(game()->carPanelObjs[3]->transform()->childCount(), carChildren);
        TapCardOf(game()->answerIndex);
    }
    WaitForResult();
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(T13RunTest, TheTimeOutFlashesTheTargetAndTheSoundButtonSaysTheWordAgain) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    h.Advance(3.1);
    EXPECT_TRUE(engine::GameObject::Find(BoardPath(game()->answerIndex))
                    ->GetComponent<engine::Animation>()
                    ->IsPlaying("answer_flashing"));
    // One start comes from the question and one from the time-out; the button adds the third.
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(StartsOfSound(pinyin), 3);
}

// Leaving at each stage: nothing of the run moves, sounds, pops up or asks afterwards.
class T13Leaving;
struct LeaveCase {
    const char* name;
    // Steps the run to the moment of leaving.
    void (T13Leaving::*reach)();
};

// The stage methods are public because the table at the end takes their addresses from outside the
// class.
class T13Leaving : public T13RunTest, public ::testing::WithParamInterface<LeaveCase> {
public:
    void OpeningHalfway() {
        WaitForOpening();
        h.Advance(0.5);
    }
    void Driving() {
        WaitForQuestion(0);
        TapCardOf(game()->answerIndex);
        // Half the driving time past the first second after the tap, so the stop comes mid-drive.
        h.Advance(1.0 + game()->driveSeconds / 2);
    }
    void DogRunning() {
        WaitForQuestion(0);
        const int target = game()->answerIndex;
        TapCardOf(target);
        ASSERT_TRUE(h.RunUntil([&] { return Of(game()->dogAnims[target])->activeSelf(); }, 10));
    }
};

TEST_P(T13Leaving, StopEndsEverythingTheRunStarted) {
    h.LoadScene(Define::SCENE_GAME);
    (this->*GetParam().reach)();
    ASSERT_NE(game(), nullptr);
    // Snapshots from before Stop, to show later that the run froze where it was. During the
    // opening asked is false; in the other two stages a question is up.
    const int flock = ShownFlock();
    const int question = game()->currentQuestionIndex;
    const bool asked = !game()->optionList.empty();
    std::vector<engine::Vector3> cars;
    for (const auto& car : game()->carPanelObjs) cars.push_back(car->transform()->position());
    game()->Stop();
    // Counted after Stop, so a sound that Stop itself might start is not held against the run.
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    h.Advance(15);
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
    EXPECT_EQ(ShownFlock(), flock);
    EXPECT_EQ(game()->currentQuestionIndex, question);
    EXPECT_EQ(!game()->optionList.empty(), asked);
    for (int card = 0; card < Game_T13::kToneCards; ++card) {
        EXPECT_EQ(game()->carPanelObjs[card]->transform()->position(), cars[card]) << card;
        // No sheep has appeared at any of the three stages: even the latest one stops at the dog,
        // which comes before the sheep.
        EXPECT_FALSE(Of(game()->sheepAnims[card])->activeSelf()) << card;
    }
    // Two of the stages tap an answer before leaving, so one record may exist.
    EXPECT_LE(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, T13Leaving,
                         ::testing::Values(LeaveCase{"DuringTheOpening", &T13Leaving::OpeningHalfway},
                                           LeaveCase{"WhileTheTractorDrives", &T13Leaving::Driving},
                                           LeaveCase{"WhileTheDogRuns", &T13Leaving::DogRunning}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
