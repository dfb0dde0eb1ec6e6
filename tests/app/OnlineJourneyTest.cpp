// The online journey a parent and child make against the stand-in research
// server, through the real screens by tapping and typing: registration, log-out,
// sign-in with the server's learners, the learner's code, a map from the server,
// two levels of T01 played, the reports the server receives, and the log-out;
// and the journey with the server failing after the sign-in.
#include <algorithm>
#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "app/game/Game.h"
#include "app/game/minigames/listening/Game_T01.h"
#include "app/utils/SystemManager.h"
#include "engine/ui/Toggle.h"

using apptest::HomeScreenFixture;
using engine::GameObject;
using engine::SceneManager;
using standin::Route;

namespace {

constexpr const char* kAccount = "parent@example.test";
constexpr const char* kPassword = "garden-2024";
constexpr const char* kPad = "Canvas/MainPanel/Panel_Password/";
constexpr const char* kMaps = "Canvas/MainPanel/Panel_Map/";
const std::string kFirstLearner = "Canvas/MainPanel/Panel_Home/Scroll View/Viewport/Content/Panel_Page_1/Button_User_1";
const std::string kUnit1 = "Canvas/Scroll View/Viewport/Content/Panel_Page_1/Button_Unit_1";
const std::string kLevels =
    "Canvas/Panel_Level/Scroll View/Viewport/Content/Panel_Unit_1/Scroll View/Viewport/Content/";
const std::string kResult = "Canvas/Panel_Result/Panel/Panel/";

const std::string kServerLearners =
    R"([{"name":"小明","id":"u-101","password":"1234","sex":1,"birth":2019,"money":12}])";
// The server's map: two levels of T01 in the first unit.
const std::string kServerMap = R"([{"id":"m1","name":"晴天小花園","questions":[
    {"code":"T01","id":"q1","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":3},
    {"code":"T01","id":"q2","unit":1,"level":2,"question":["ㄉ","ㄊ","ㄋ"],"other":[],"size":2}]}])";

// One question as the child answered it: the word heard, the first card tapped
// and whether that tap was wrong (the right card came after).
struct Answered {
    std::string question, firstTap;
    bool wrongFirst;
};

class OnlineJourneyTest : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        server.On("/update", Route::Json("{}"));
        server.On("/news", Route::Json("{}"));
        server.On("/account/login", Route::Json(R"({"access_token":"acc-2","refresh_token":"ref-2","users":)" +
                                                kServerLearners + R"(,"lab_code":"LAB1","lab_name":"晴天實驗室"})"));
        server.On("/account/enter", Route::Json(R"({"maps":)" + kServerMap + R"(,"question_version":7})"));
        server.On("/user/sync", Route::Json(R"({"name":"小明","user":)" + JsonValue::Parse(kServerLearners)[0].ToJson() + "}"));
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    }

    void Type(const std::string& path, const std::string& text) {
        GameObject* object = GameObject::Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::InputField>()->SetText("");
        ASSERT_TRUE(h.TypeText(path, text)) << path;
    }
    void WaitFor(const std::string& path, double seconds = 20) {
        ASSERT_TRUE(PumpUntil([&] { return GameObject::Find(path) != nullptr; }, seconds)) << path;
        h.Step();
    }

    void Register() {
        WaitFor(std::string(kLogin) + "Button_Register");
        ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Register"));
        WaitFor(std::string(kRegister) + "InputField_Account");
        Type(std::string(kRegister) + "InputField_Account", kAccount);
        Type(std::string(kRegister) + "InputField_Password", kPassword);
        Type(std::string(kRegister) + "InputField_Password_Check", kPassword);
        Type(std::string(kRegister) + "InputField_LabCode", "LAB1");
        GameObject* privacy = GameObject::Find(std::string(kRegister) + "Toggle_Privacy");
        ASSERT_TRUE(privacy);
        if (!privacy->GetComponent<engine::Toggle>()->isOn()) {
            ASSERT_TRUE(h.Tap(std::string(kRegister) + "Toggle_Privacy"));
        }
        ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Next"));
        ASSERT_TRUE(PumpUntil([this] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH) && Posts("account/enter"); }));
    }
    void LogOut() {
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
        WaitFor(std::string(kMenu) + "Button_Logout", 5);
        ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Logout"));
        ASSERT_EQ(Dialog(), Say("is_logout"));
        ASSERT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Ok"));
        ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    }
    void SignIn() {
        WaitFor(std::string(kLogin) + "Button_Login");
        Type(std::string(kLogin) + "InputField_Account", kAccount);
        Type(std::string(kLogin) + "InputField_Password", kPassword);
        ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Login"));
        ASSERT_TRUE(PumpUntil([this] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH) && Posts("account/enter") >= 2; }));
    }
    // The learner's code on the pad, then the server's map.
    void EnterTheMap() {
        WaitFor(kFirstLearner);
        ASSERT_TRUE(h.Tap(kFirstLearner));
        for (char digit : std::string("1234")) ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_" + digit));
        ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
        WaitFor(std::string(kMaps) + "Panel/Button_Map_1", 5);
        ASSERT_TRUE(h.Tap(std::string(kMaps) + "Panel/Button_Map_1"));
        ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }));
    }

    static Game_T01* T01() {
        return Game::self ? dynamic_cast<Game_T01*>(Game::self->currentGame.Get()) : nullptr;
    }
    static std::string CardPath(int card) { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card); }
    // Plays the running T01 through: each card tapped a second after the
    // question, the first question answered wrong first when asked.
    std::vector<Answered> PlayT01(bool firstWrong) {
        std::vector<Answered> taps;
        for (int question = 0;; ++question) {
            const bool asked = h.RunUntil([question] {
                Game_T01* game = T01();
                return (game && game->currentQuestionIndex == question && !game->optionList.empty() &&
                        game->eventSystem->enabled() && GameObject::Find(CardPath(game->answerIndex))) ||
                       GameObject::Find(kResult + "Button_Main");
            }, 40);
            if (!asked || !T01() || GameObject::Find(kResult + "Button_Main")) break;
            Game_T01& game = *T01();
            const std::string target = game.optionList[game.answerIndex].word;
            h.Advance(1.0);
            if (question == 0 && firstWrong) {
                const int wrong = (game.answerIndex + 1) % static_cast<int>(game.optionList.size());
                taps.push_back({target, game.optionList[wrong].word, true});
                EXPECT_TRUE(h.Tap(CardPath(wrong)));
                EXPECT_TRUE(h.RunUntil([] { return T01() && T01()->eventSystem->enabled(); }, 10));
                h.Advance(1.0);
            } else {
                taps.push_back({target, target, false});
            }
            EXPECT_TRUE(h.Tap(CardPath(game.answerIndex)));
        }
        return taps;
    }
    // Waits for the result screen, taps its button and waits for the screen to go.
    void LeaveTheResult(const std::string& button) {
        ASSERT_TRUE(h.RunUntil([&] { return GameObject::Find(kResult + button) != nullptr; }, 30)) << button;
        ASSERT_TRUE(h.Tap(kResult + button));
        ASSERT_TRUE(h.RunUntil([&] { return GameObject::Find(kResult + button) == nullptr; }, 10)) << button;
    }
    void CloseStageDialogs() {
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
};

TEST_F(OnlineJourneyTest, RegisterSignInPlayTwoLevelsAndTheServerGetsEachRunsReport) {
    StartHome();
    Register();
    Dialogs();
    LogOut();
    SignIn();
    Dialogs();
    EXPECT_EQ(UserInfo::Instance()->users.Count(), 1);
    EnterTheMap();
    JsonValue sync = Body("user/sync", Posts("user/sync") - 1);
    EXPECT_EQ(sync["type"].ToInt(), 1);
    EXPECT_EQ(sync["name"].ToString(), "小明");

    CloseStageDialogs();
    ASSERT_TRUE(h.Tap(kUnit1));
    ASSERT_TRUE(h.Tap(kLevels + "Button_Level_0"));
    std::vector<std::vector<Answered>> runs;
    runs.push_back(PlayT01(true));
    LeaveTheResult("Button_Next");
    runs.push_back(PlayT01(false));
    LeaveTheResult("Button_Main");
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }));
    ASSERT_TRUE(PumpUntil([this] { return Posts("statistic/create") >= 2; }));
    h.Step(10);

    // One report per run, a record of each question with the first tap's reaction time.
    auto reports = server.RequestsTo("/statistic/create");
    ASSERT_EQ(reports.size(), 2u);
    for (size_t run = 0; run < reports.size(); ++run) {
        SCOPED_TRACE(run);
        JsonValue report = JsonValue::Parse(reports[run].body);
        EXPECT_EQ(reports[run].Header("Authorization"), "Bearer acc-2");
        EXPECT_EQ(report["user"].ToString(), "小明");
        EXPECT_EQ(report["map"].ToString(), "晴天小花園");
        EXPECT_EQ(report["unit"].ToInt(), 1);
        EXPECT_EQ(report["level"].ToInt(), static_cast<int>(run) + 1);
        EXPECT_EQ(report["game_code"].ToString(), "T01");
        const JsonValue& history = report["history"];
        ASSERT_EQ(history.Count(), static_cast<int>(runs[run].size())) << report;
        for (int i = 0; i < history.Count(); ++i) {
            const Answered& answered = runs[run][i];
            const JsonValue& record = history[i];
            EXPECT_EQ(record["index"].ToInt(), i);
            EXPECT_EQ(record["question"].ToString(), answered.question) << i;
            EXPECT_EQ(record["reaction"].ToString(), answered.firstTap) << i;
            EXPECT_TRUE(record["success"].ToBool()) << i;
            EXPECT_EQ(record["count"].ToInt(), answered.wrongFirst ? 0 : 1) << i;
            // The first tap came a second (and a frame or two) after the question.
            EXPECT_NEAR(record["reaction_ms"].ToInt(), 1000, 60) << i;
            EXPECT_EQ(record["average_ms"].ToInt(), record["reaction_ms"].ToInt() / (answered.wrongFirst ? 2 : 1)) << i;
        }
    }
    EXPECT_EQ(JsonValue::Parse(reports[0].body)["star"].ToInt(), 1) << "two of three right";
    EXPECT_EQ(JsonValue::Parse(reports[1].body)["star"].ToInt(), 3);

    // What was played is stored with the learner.
    JsonValue stored = JsonValue::Parse(Store().GetString("users"));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored[0]["maps"]["m1"]["stars"].ToJson(), "[1,3]");
    EXPECT_GT(stored[0]["money"].ToInt(), 12);

    // Back on the home screen through the stage map's menu, the parent logs out.
    h.Step(30);
    CloseStageDialogs();
    if (GameObject::Find("Canvas/Panel_Level/Button_Back")) { ASSERT_TRUE(h.Tap("Canvas/Panel_Level/Button_Back")); }
    ASSERT_TRUE(h.Tap("Canvas/Button_Back"));
    WaitFor("Canvas/Panel_Menu/Button_Exit", 5);
    ASSERT_TRUE(h.Tap("Canvas/Panel_Menu/Button_Exit"));
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_MAIN) && !SceneManager::IsLoaded(Define::SCENE_STAGE); }, 10));
    Dialogs();
    LogOut();
    EXPECT_EQ(Posts("account/logout"), 2u);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// After the sign-in the server fails: the entry's connection drops, the sync
// times out and the report gets a 500. Each failure the parent could act on
// is said, the child still plays, and nothing stored is lost.
TEST_F(OnlineJourneyTest, AServerFailingAfterTheSignInLosesNothingAndSaysWhatFailed) {
    StartHome();
    WaitFor(std::string(kLogin) + "Button_Login");
    server.On("/account/enter", Route::Close());
    server.On("/user/sync", Route::Json("{}").Delayed(30));
    server.On("/statistic/create", Route::Text(500, "<html>internal error</html>"));
    Restful::Instance()->Timeout(2);
    Type(std::string(kLogin) + "InputField_Account", kAccount);
    Type(std::string(kLogin) + "InputField_Password", kPassword);
    ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Login"));
    ASSERT_TRUE(PumpUntil([this] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH) && Posts("account/enter"); }));

    const std::vector<std::string> said = Dialogs();
    EXPECT_NE(std::find(said.begin(), said.end(), Say("timeout")), said.end()) << "the dropped entry is said";
    // Still signed in, with the server's learners stored, on the built-in map.
    EXPECT_EQ(Store().GetString("access_token"), "acc-2");
    EXPECT_EQ(JsonValue::Parse(Store().GetString("users")).Count(), 1);

    WaitFor(kFirstLearner);
    ASSERT_TRUE(h.Tap(kFirstLearner));
    for (char digit : std::string("1234")) ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_" + digit));
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
    WaitFor(std::string(kMaps) + "Panel/Button_Map_1", 5);
    ASSERT_TRUE(h.Tap(std::string(kMaps) + "Panel/Button_Map_1"));
    // The sync's time-out does not keep the child from the stage map.
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }, 30));
    server.ReleaseDelayed();
    CloseStageDialogs();
    ASSERT_TRUE(h.Tap(kUnit1));
    ASSERT_TRUE(h.Tap(kLevels + "Button_Level_0"));
    EXPECT_FALSE(PlayT01(false).empty());
    LeaveTheResult("Button_Main");
    ASSERT_TRUE(PumpUntil([this] { return Posts("statistic/create") == 1; }));
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }));
    h.Step(30);

    // The run is stored although its report failed.
    JsonValue stored = JsonValue::Parse(Store().GetString("users"));
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored[0]["name"].ToString(), "小明");
    const JsonValue& maps = stored[0]["maps"];
    ASSERT_EQ(maps.Count(), 1);
    EXPECT_EQ(maps.Members()[0].value["stars"].ToJson(), "[3]");
    EXPECT_GT(stored[0]["money"].ToInt(), 12);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
