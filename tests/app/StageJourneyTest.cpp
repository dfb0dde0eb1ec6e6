// A learner plays the built-in map's first unit from the stage map: every
// level through the mini-game host (the test mini-game standing in for each
// mini-game), the lucky card on the way, and back to the stage map, which
// shows the stars won.
#include <string>
#include <vector>

#include "LearnerMapFixture.h"
#include "MiniGameDriver.h"
#include "app/game/Game.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/stage/StagePanel.h"
#include "app/utils/PlayDate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Image.h"
#include "tests/app/GameTestMiniGame.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

const std::string kResult = apptest::kResultButtons;
const std::string kUnit1 = "Canvas/Scroll View/Viewport/Content/Panel_Page_1/Button_Unit_1";
const std::string kLevels = "Canvas/Panel_Level/Scroll View/Viewport/Content/Panel_Unit_1/Scroll View/Viewport/Content/";

class StageJourneyTest : public apptest::LearnerMapTest {
protected:
    void SetUp() override {
        LearnerMapTest::SetUp();
        SetQuestions(JsonValue::Parse(SystemManager::GetDefaultMaps()).Get(0).Get("questions").ToJson());
        apptest::Game_TST::Reset();
        const SingleWord ba = apptest::Word("ㄅㄚ", "1", "", "25");
        const SingleWord pa = apptest::Word("ㄆㄚ", "2", "", "25");
        apptest::Game_TST::script = {{ba, {ba, pa}}};
        for (const std::string& scene : Scenes()) SceneManager::Register(scene, apptest::Game_TST::Build);
    }
    void TearDown() override {
        // The app's own mini-games come back with the next test's registration.
        for (const std::string& scene : Scenes()) SceneManager::Unregister(scene);
        LearnerMapTest::TearDown();
    }
    // The mini-games of the first unit: T01 to T11.
    static std::vector<std::string> Scenes() {
        std::vector<std::string> scenes;
        for (int n = 1; n <= 11; ++n) scenes.push_back("Game_T" + std::string(n < 10 ? "0" : "") + std::to_string(n));
        return scenes;
    }

    // Waits for a new run, answers its one question right and taps the result's button.
    void PlayTheLevel(const std::string& button) {
        // The run before has answered its question; a new one has asked and awaits the answer.
        ASSERT_TRUE(h.RunUntil([] {
            auto* game = Game::self ? dynamic_cast<apptest::Game_TST*>(Game::self->currentGame.Get()) : nullptr;
            return game && game->current == 0 && !game->questionTimes.empty();
        }, 5));
        h.Step();
        EXPECT_TRUE(h.Tap("Game_TST/Card_0"));
        ASSERT_TRUE(h.RunUntil([&] { return At(kResult + button); }, 20));
        EXPECT_TRUE(h.Tap(kResult + button));
    }
};

TEST_F(StageJourneyTest, TheFirstUnitFromTheStageMapThroughEveryLevelAndTheCardAndBack) {
    Store()->SetInt("pp_help_role_小華", 1);
    h.LoadScene(Define::SCENE_STAGE);
    h.Advance(2.5);
    Answer(apptest::kDialogEnter);
    EXPECT_TRUE(h.Tap(kUnit1));
    EXPECT_TRUE(h.Tap(kLevels + "Button_Level_0"));

    // T01 to T09, then Next opens the lucky card over the host.
    for (int ordinal = 0; ordinal < 9; ++ordinal) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(Learners().room.starIndex, ordinal);
        PlayTheLevel("Button_Next");
    }
    ASSERT_TRUE(h.RunUntil([] { return At("CardPanel/Button_Card"); }, 5));
    EXPECT_EQ(CardPanel::starIndex, 9);
    EXPECT_TRUE(h.Tap("CardPanel/Button_Card"));
    ASSERT_TRUE(h.RunUntil([] { return At("CardPanel/Button_Back"); }, 5));
    EXPECT_TRUE(h.Tap("CardPanel/Button_Back"));
    // T10 and T11; after the last, back to the stage map.
    PlayTheLevel("Button_Next");
    EXPECT_EQ(Learners().room.starIndex, 11);
    PlayTheLevel("Button_Main");

    ASSERT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE) && At("Canvas/Panel_Level"); }, 5));
    h.Step();
    EXPECT_EQ(apptest::Game_TST::finishes, 11);
    const JsonValue& stars = MapRecord().Get("stars");
    ASSERT_EQ(stars.Count(), 12);
    EXPECT_LT(stars.Get(9).ToInt(), 0) << "the card drawn";
    EXPECT_EQ(Learners().levelCount, 34);
    StagePanel& stage = *GameObject::Find("Canvas")->GetComponent<StagePanel>();
    EXPECT_EQ(TextAt(kUnit1 + "/Text_Size"), "33/33");
    for (int ordinal : {0, 8, 10, 11})
        for (int n = 1; n <= 3; ++n) {
            GameObject* star = At(kLevels + "Button_Level_" + std::to_string(ordinal) + "/Image_Star_" + std::to_string(n));
            ASSERT_NE(star, nullptr) << ordinal;
            EXPECT_EQ(star->GetComponent<engine::Image>()->sprite, stage.levelBtnStarSprite) << ordinal;
        }
    EXPECT_EQ(At(kLevels + "Button_Level_9/Image")->GetComponent<engine::Image>()->sprite, stage.levelBtnSprites[4]);
    // The test unit after the first unit is open now.
    EXPECT_TRUE(Interactable("Canvas/Scroll View/Viewport/Content/Panel_Page_1/Button_Test_2"));
}

}  // namespace
