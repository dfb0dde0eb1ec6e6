// The offline journey on a fresh data folder, through the real screens by
// tapping and typing: the home screen without a network, a new learner, the
// learner's code, the built-in map, the stage map, its first level played,
// the shop and avatar editor still locked by the day's play time, the medal
// wall and the learning record opened and closed with the back key; the
// stored learner holds what was played.
#include <string>

#include "HomeScreenFixture.h"
#include "MiniGameDriver.h"
#include "app/game/Game.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

using apptest::HomeScreenFixture;
using engine::GameObject;
using engine::SceneManager;
using standin::Route;

namespace {

constexpr const char* kForm = "Canvas_UserNew/UserNewPanel/Panel_UserNew/";
constexpr const char* kPad = "Canvas/MainPanel/Panel_Password/";
const std::string kFirstLearner = "Canvas/MainPanel/Panel_Home/Scroll View/Viewport/Content/Panel_Page_1/Button_User_1";
const std::string kUnit1 = "Canvas/Scroll View/Viewport/Content/Panel_Page_1/Button_Unit_1";
const std::string kLevels =
    "Canvas/Panel_Level/Scroll View/Viewport/Content/Panel_Unit_1/Scroll View/Viewport/Content/";

class OfflineJourneyTest : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        network = false;
        PlayDate::SetToday(PlayDate(std::chrono::year{2027} / 1 / 4));
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        HomeScreenFixture::TearDown();
    }
    void WaitFor(const std::string& path, double seconds = 20) {
        ASSERT_TRUE(h.RunUntil([&] { return GameObject::Find(path) != nullptr; }, seconds)) << path;
        h.Step();
    }
    void Type(const std::string& path, const std::string& text) {
        GameObject* object = GameObject::Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::InputField>()->SetText("");
        ASSERT_TRUE(h.TypeText(path, text)) << path;
    }
    void CloseDialogs() {
        h.Advance(2.5);
        while (MessagePanel::isShow() && GameObject::Find(kDialogEnter)) {
            h.Tap(kDialogEnter);
            h.Step(5);
        }
        // A learner's first opening of the stage map shows the picture help; the child leaves it by Start.
        if (GameObject::Find("Canvas_Help/HelpPanel/Button_Start")) {
            h.Tap("Canvas_Help/HelpPanel/Button_Start");
            h.Step(5);
        }
    }
    // Opens a screen from the stage map with its button and leaves it with the back key.
    void VisitAndLeave(const std::string& button, const std::string& scene) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(h.Tap(button));
        ASSERT_TRUE(h.RunUntil([&] { return SceneManager::IsLoaded(scene); }, 5));
        h.Advance(1.5);
        h.PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(h.RunUntil([&] { return !SceneManager::IsLoaded(scene); }, 5));
        h.Step(10);
        EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_STAGE));
    }
};

TEST_F(OfflineJourneyTest, ANewLearnerPlaysTheFirstLevelOfTheBuiltInMapAndKeepsItsRecord) {
    // The home screen without a network: the offline entry.
    StartHome();
    WaitFor(std::string(kLogin) + "Button_Offline");
    ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Offline"));
    CloseDialogs();

    // A new learner, added on this device.
    WaitFor("Canvas/MainPanel/Panel_Home/Button_UserNew");
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_UserNew"));
    WaitFor(std::string(kForm) + "Button_Add");
    Type(std::string(kForm) + "InputField_Account", "小明");
    Type(std::string(kForm) + "InputField_Password", "4321");
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_2"));
    auto* privacy = GameObject::Find(std::string(kForm) + "Toggle_Privacy")->GetComponent<engine::Toggle>();
    if (!privacy->isOn()) ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_Privacy"));
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Button_Add"));
    CloseDialogs();
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_USER_NEW); }, 5));

    // The learner's code, then the built-in map.
    WaitFor(kFirstLearner);
    ASSERT_TRUE(h.Tap(kFirstLearner));
    for (char digit : std::string("4321")) ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_" + digit));
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
    WaitFor("Canvas/MainPanel/Panel_Map/Panel/Button_Map_1", 5);
    EXPECT_EQ(TextIn("Panel_Map/Panel/Button_Map_1/Text"), "晴天小花園");
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Map/Panel/Button_Map_1"));
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }, 10));
    EXPECT_EQ(Posts("user/sync"), 0u) << "no account, nothing to sync with";
    CloseDialogs();

    // The first level, T01 with its spoken intro, answered right throughout.
    ASSERT_TRUE(h.Tap(kUnit1));
    ASSERT_TRUE(h.Tap(kLevels + "Button_Level_0"));
    const int builtInSize = SystemManager::Instance()->questions.Get(0).Get("size").ToInt();
    apptest::MiniGameDriver driver(h);
    EXPECT_EQ(driver.PlayRun(apptest::Answers::AllRight).Questions(), builtInSize);
    ASSERT_TRUE(driver.TapResult("Button_Main"));
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE) && !Game::self; }, 10));
    h.Step(30);
    CloseDialogs();
    if (GameObject::Find("Canvas/Panel_Level/Button_Back")) ASSERT_TRUE(h.Tap("Canvas/Panel_Level/Button_Back"));
    h.Step(10);

    // The shop and the avatar editor stay locked until the day's play time is
    // done, which only play in the mini-games counts down.
    for (const char* locked : {"Canvas/Button_Shop", "Canvas/Button_Avatar"})
        EXPECT_FALSE(GameObject::Find(locked)->GetComponent<engine::Button>()->interactable) << locked;
    EXPECT_NE(GameObject::Find("Canvas/Text_Lock"), nullptr);
    VisitAndLeave("Canvas/Button_Medal", Define::SCENE_MEDAL);
    VisitAndLeave("Canvas/Button_Info", Define::SCENE_LEARNINFO);

    // The learner as stored: the level's three stars, coins, play time, on the built-in map.
    JsonValue stored = JsonValue::Parse(Store().GetString("users"));
    ASSERT_EQ(stored.Count(), 1);
    const JsonValue& learner = stored[0];
    EXPECT_EQ(learner["name"].ToString(), "小明");
    EXPECT_EQ(learner["password"].ToString(), "4321");
    EXPECT_EQ(learner["register_date"].ToString(), "2027.01.04");
    EXPECT_GT(learner["money"].ToInt(), 0);
    EXPECT_GT(learner["total_seconds"].ToInt(), 0);
    ASSERT_EQ(learner["maps"].Count(), 1);
    const JsonValue& map = learner["maps"].Members()[0].value;
    EXPECT_EQ(map["stars"].ToJson(), "[3]");
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
