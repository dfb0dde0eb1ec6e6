#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/tone/Game_T10.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;

namespace {

// T10 played through the host by tapping the boards "Canvas_Game/Board_" + k.
class T10RunTest : public GameRunTest {
protected:
    static constexpr const char* kEntry =
        R"({"code":"T10","unit":1,"level":11,"question":["八","拔","把","爸"],"size":4,"intro":"T10"})";

    void SetUp() override {
        GameRunTest::SetUp();
        engine::SceneManager::Register(Game_T10::kScene, Game_T10::BuildScene);
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        UseEntry(kEntry);
        engine::NullAudioBackend::Active()->Reset();
    }
    void TearDown() override {
        engine::SceneManager::Unregister(Game_T10::kScene);
        SystemManager::Instance()->valueDict.erase("timeout_seconds");
        GameRunTest::TearDown();
    }

    static void UseEntry(const std::string& entry) {
        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName + R"(","questions":[)" +
                                         entry + "]}]");
        content->questions = content->maps.Get(0).Get("questions");
        SetRoom(0, 0, 0);
    }

    static Game_T10* game() { return host() ? dynamic_cast<Game_T10*>(host()->currentGame.Get()) : nullptr; }
    static bool InputOn() {
        engine::EventSystem* input = game() ? game()->eventSystem.Get() : nullptr;
        return input && input->enabled();
    }
    static std::string BoardPath(int card) { return "Canvas_Game/Board_" + std::to_string(card); }
    static std::string CardPath(int card) { return BoardPath(card) + "/Card/Image_Frame"; }
    void WaitForQuestion(int index) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       engine::GameObject::Find(CardPath(game()->answerIndex));
            },
            30))
            << "question " << index;
    }
    void TapCardOf(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    static int WrongCard() { return (game()->answerIndex + 1) % Game_T10::kToneCards; }
    static int StartsOfSound(const std::string& name) {
        engine::AudioSource* source = AudioManager::Instance()->NamedSource(name);
        if (!source || !source->clip()) return 0;
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == source->clip()->name();
        return n;
    }
    const JsonValue& Record(int i) const { return host()->answerJSONs.Get(i); }
};

struct RunCase {
    const char* name;
    std::vector<bool> firstTapRight;
};

class T10Runs : public T10RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T10Runs, PlaysFromTheIntroToTheResultScreenWithToneDigitRecords) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    const int total = static_cast<int>(c.firstTapRight.size());
    std::vector<std::string> asked;
    for (int q = 0; q < total; ++q) {
        WaitForQuestion(q);
        // 八 拔 把 爸: every card holds the word of its tone, the target on its own.
        for (int card = 0; card < Game_T10::kToneCards; ++card)
            EXPECT_EQ(Game_T10::ToneDigit(game()->optionList[card]), std::to_string(card + 1));
        asked.push_back(game()->question);
        EXPECT_EQ(game()->question, std::to_string(game()->answerIndex + 1));
        if (!c.firstTapRight[q]) {
            TapCardOf(WrongCard());
            ASSERT_TRUE(h.RunUntil(InputOn, 5));
            for (int card = 0; card < Game_T10::kToneCards; ++card)
                EXPECT_EQ(engine::GameObject::Find(BoardPath(card)) != nullptr, card == game()->answerIndex);
        }
        TapCardOf(game()->answerIndex);
    }
    WaitForResult();

    int right = 0;
    for (int q = 0; q < total; ++q) {
        const JsonValue& record = Record(q);
        right += c.firstTapRight[q];
        EXPECT_EQ(record.Get("difficult").ToInt(), 0) << q;
        EXPECT_EQ(record.Get("param_1").ToString(), "ㄅㄚ") << q;
        EXPECT_EQ(record.Get("question").ToString(), asked[q]) << q;
        EXPECT_EQ(record.Get("count").ToInt(), c.firstTapRight[q] ? 1 : 0) << q;
        EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
        if (c.firstTapRight[q])
            EXPECT_EQ(record.Get("reaction").ToString(), asked[q]) << q;
        else
            EXPECT_NE(record.Get("reaction").ToString(), asked[q]) << q;
    }
    EXPECT_EQ(host()->answerJSONs.Count(), total);
    EXPECT_EQ(host()->rightCount, right);
    EXPECT_EQ(host()->wrongCount, total - right);
    EXPECT_FLOAT_EQ(host()->progressBars[0]->transform()->sizeDelta.x, host()->progressUnitWidth * right);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T10Runs,
                         ::testing::Values(RunCase{"AllRight", {true, true, true, true}},
                                           RunCase{"AllWrong", {false, false, false, false}},
                                           RunCase{"WrongThenRight", {true, false, true, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T10RunTest, TheRightCarDrivesToTheCentreAndRacesOffBehindTheBlackCover) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    engine::GameObject* panel = game()->carPanelObjs[target].Get();
    const engine::Vector3 home = panel->transform()->position();
    TapCardOf(target);
    EXPECT_FALSE(InputOn());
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
        EXPECT_NE(game()->question, "0");
        EXPECT_TRUE(game()->optionList[3].key.empty());
        EXPECT_FALSE(engine::GameObject::Find(BoardPath(3))->GetComponent<engine::Button>()->interactable);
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
    engine::Ref<engine::GameObject> panel(game()->carPanelObjs[target].Get());
    TapCardOf(target);
    h.Advance(1.0 + game()->driveSeconds / 2);
    const engine::Vector3 stopped = panel->transform()->position();
    game()->Stop();
    const size_t starts = engine::NullAudioBackend::Active()->starts().size();
    h.Advance(10);
    EXPECT_EQ(panel->transform()->position().x, stopped.x);
    EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), starts);
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
