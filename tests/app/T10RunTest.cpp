/*
 * Plays a tone game in which a tap on the right board sends that board's car panel to the centre
 * and then off behind a black cover. The tests read the panel's position at chosen moments of the
 * drive, and check that it is back at its start for the next question. Other cases cover a tone
 * with no word, the timeout, and a stop in the middle of the drive. Options are indexed by tone,
 * so index 3 is the fourth tone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/tone/Game_T10.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "tests/app/ToneRunTestSupport.h"

using namespace apptest;

namespace {

class T10RunTest : public ToneRunTest<Game_T10> {
protected:
    // The base set-up runs first, and the entry is then put in place before a test loads the
    // scene.
    void SetUp() override {
        ToneRunTest::SetUp();
        UseEntry(R"({"code":"T10","unit":1,"level":11,"question":["八","拔","把","爸"],"size":4,"intro":"T10"})");
    }
};

class T10Runs : public T10RunTest, public ::testing::WithParamInterface<ToneRunCase> {};

TEST_P(T10Runs, PlaysFromTheIntroToTheResultScreenWithToneDigitRecords) {
    // The four words share this one sound and differ in tone, so the records must tell them apart
    // by the tone digit.
    PlayWholeRun(GetParam().firstTapRight, "ㄅㄚ");
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T10Runs, ::testing::ValuesIn(ToneRunCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T10RunTest, TheRightCarDrivesToTheCentreAndRacesOffBehindTheBlackCover) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    engine::GameObject* panel = game()->carPanelObjs[target].Get();
    // Copied before the tap, because the same panel object moves and later has to return here.
    const engine::Vector3 home = panel->transform()->position();
    TapCardOf(target);
    EXPECT_FALSE(InputOn());
    // The drive starts 1 s after the tap, so this moment is the middle of it: closer to x 0 than
    // at home, but not there yet.
    h.Advance(1.0 + game()->driveSeconds / 2);
    const engine::Vector3 halfway = panel->transform()->position();
    EXPECT_LT(std::abs(halfway.x), std::abs(home.x));
    EXPECT_GT(std::abs(halfway.x), 0.01f);
    ASSERT_TRUE(h.RunUntil([&] { return game()->carAnims[target]->gameObject()->activeSelf(); }, 5));
    EXPECT_NEAR(panel->transform()->position().x, game()->transform()->position().x, 1e-3);
    EXPECT_TRUE(game()->centerCard.Holder(0)->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return game()->blackAnim->gameObject()->activeSelf(); }, 5));
    WaitForQuestion(1);
    EXPECT_NEAR(panel->transform()->position().x, home.x, 1e-3);
    EXPECT_FALSE(game()->blackAnim->gameObject()->activeSelf());
}

TEST_F(T10RunTest, AToneTheLevelLacksShowsARefuelSignAndCannotBeTapped) {
    // No fourth tone, and a neutral-tone word that is never asked.
    UseEntry(R"({"code":"T10","question":["八","拔","把","呀"],"size":2})");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 2; ++q) {
        WaitForQuestion(q);
        // Tone 0 is the neutral tone, which has no board of its own to tap.
        EXPECT_NE(game()->question, "0");
        EXPECT_TRUE(game()->optionList[3].key.empty());
        EXPECT_FALSE(engine::GameObject::Find(BoardPath(3))->GetComponent<engine::Button>()->interactable);
        // The signs stay from question to question, so the count is 4 at the first and 5 at the
        // second.
        EXPECT_EQ(game()->carPanelObjs[3]->transform()->childCount(), 4 + q);  // car, drive-off car, smoke, one sign a question
        TapCardOf(game()->answerIndex);
    }
    WaitForResult();
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "neutral tone"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(T10RunTest, TheTimeOutFlashesTheTargetBoardAndSaysTheWordAgain) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const std::string pinyin = game()->optionList[target].pinyin;
    h.Advance(3.1);
    EXPECT_TRUE(engine::GameObject::Find(BoardPath(target))->GetComponent<engine::Animation>()->IsPlaying(
        "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
}

TEST_F(T10RunTest, LeavingWhileTheCarDrivesEndsEverythingOfTheRun) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    // Holding the panel by its own reference lets its position be read after the game has stopped.
    engine::Ref<engine::GameObject> panel(game()->carPanelObjs[target].Get());
    TapCardOf(target);
    h.Advance(1.0 + game()->driveSeconds / 2);
    const engine::Vector3 stopped = panel->transform()->position();
    game()->Stop();
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    // Ten seconds outlast the half of the drive that was left, so a surviving step would move the
    // panel or start a sound.
    h.Advance(10);
    EXPECT_EQ(panel->transform()->position().x, stopped.x);
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
    // The answer was recorded at the tap, so stopping the drive does not take it away.
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
