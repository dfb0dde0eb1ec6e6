// The home screen's online entry ("account/enter"), its online mode with the
// learner sync and the news, and the return to the home screen.
#include "HomeScreenFixture.h"
#include "app/utils/SystemManager.h"
#include "engine/platform/Application.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

constexpr const char* kAccount = "parent@example.test";
// The 3 for "money" tells this stored record from the synchronised one, which comes back with 12.
const std::string kLearner = R"([{"name":"小明","id":"u-101","password":"1234","money":3}])";

// SetUp stops short of StartHome, so each test can still add routes and stored values that the
// start will use.
class MainEntryTest : public HomeScreenFixture {
protected:
    // A signed-in start whose content update brings nothing new.
    void SetUp() override {
        HomeScreenFixture::SetUp();
        server.On("/update", Route::Json("{}"));
        SignedIn(kLearner);
        // Names the learner that the online entry synchronises with "user/sync".
        Store().SetInt("current_user_index", 0);
        // The map "old" shows whether a reply replaced the stored maps or left them alone.
        Store().SetString("pp_maps", R"([{"id":"old","name":"舊地圖","questions":[]}])");
    }
    std::string Greeting() { return std::string(kAccount) + " " + Say("enter_hi"); }
    static SystemManager& Content() { return *SystemManager::Instance(); }
};

TEST_F(MainEntryTest, TheEnterReplyBringsMapsPicturesAndValuesThenGreetsAndGoesOnline) {
    // In this raw string the JSON escape decodes to a backslash and an "n", not to a line break.
    // The dialog is expected with a real line break, so the home screen has to turn the two
    // characters into one.
    server.On("/news", Route::Json(R"({"news":[{"content":"第一則\\n消息"},{"content":"第二則"}]})"));
    // The stored version goes out with the enter request as 4, and the reply's 7 takes its place
    // in the store.
    Store().SetInt("pp_question_version", 4);
    StartHome();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Greeting(), "第一則\n消息", "第二則"}));

    JsonValue body = Body("account/enter");
    EXPECT_EQ(body["os"].ToInt(), 1);
    EXPECT_FALSE(body["os_version"].ToString().empty());
    EXPECT_EQ(body["question_version"].ToInt(), 4);
    EXPECT_EQ(Body("news").ToJson(), R"({"type":1})");
    EXPECT_EQ(Store().GetString("pp_maps"), R"([{"id":"m1","name":"晴天小花園","questions":[]}])");
    EXPECT_EQ(Store().GetInt("pp_question_version"), 7);
    // Game data and system values are stored under keys ending in the account name, while the maps
    // and the question version have keys without it.
    EXPECT_EQ(Store().GetString("pp_game_data_parent@example.test"), "[]");
    EXPECT_EQ(Store().GetString("pp_system_parent@example.test"), R"([{"key":"notification_train","value":"3"}])");
    EXPECT_EQ(Content().GetInt("notification_train", 0), 3);
    EXPECT_TRUE(Content().gameDataList.empty());
    EXPECT_EQ(Content().maps[0]["id"].ToString(), "m1");
    // False once an online entry got through; replies that sign out or ask for an upgrade leave it
    // true.
    EXPECT_FALSE(MainPanel::isFirstInit);
    EXPECT_TRUE(MainPanel::isFirstNewsLoad);
    EXPECT_EQ(Store().GetInt("offline"), 0);

    // Online mode, and the current learner synchronised.
    EXPECT_EQ(TextIn("Panel_Home/Text_Account"), std::string("ID: ") + kAccount);
    EXPECT_EQ(TextIn("Panel_Menu/Text_ID"), kAccount);
    EXPECT_EQ(TextIn("Panel_Menu/Text_LabCodeTitle"), "Lab Code");
    EXPECT_FALSE(Shown("Panel_Menu/Button_Login"));
    EXPECT_TRUE(Shown("Panel_Menu/Button_Logout"));
    EXPECT_TRUE(Shown("Panel_Menu/Button_Delete"));
    EXPECT_TRUE(Shown("Panel_Menu/Panel_LabCode"));
    // Type 2 is the sync of the online entry; a map entry posts the same path with type 1.
    JsonValue sync = Body("user/sync");
    EXPECT_EQ(sync["type"].ToInt(), 2);
    EXPECT_EQ(sync["name"].ToString(), "小明");
    EXPECT_EQ(sync["user"]["password"].ToString(), "1234");
    UserInfo* learners = UserInfo::Instance();
    // The synchronised record must reach both the list in memory and the stored copy.
    EXPECT_EQ(learners->users[0]["money"].ToInt(), 12);
    EXPECT_EQ(JsonValue::Parse(Store().GetString("users"))[0]["money"].ToInt(), 12);
    // After a successful sync no learner is picked any more, although the start began with index
    // 0.
    EXPECT_EQ(learners->CurrentUserIndex(), -1);
}

// What the home screen makes of each kind of enter reply.
struct EnterCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Route reply;
    // What shows first ("greeting", or "@" and a text key, or the text), and
    // whether the account is still signed in with its learners.
    std::string firstDialog;
    bool signedIn;
    bool online;
    // The maps the home screen then holds (their ids) and what "pp_maps" holds.
    std::vector<std::string> mapIds;
    // Empty means that the reply must leave "pp_maps" as it was before the start.
    std::string storedMaps;
};

class EnterReplyTest : public MainEntryTest, public ::testing::WithParamInterface<EnterCase> {};

// An error code in the body is the server's own word and signs the account out. A closed
// connection, a proxy's page or a bare status does not: the message is shown, and the entry goes
// on with the stored maps.
TEST_P(EnterReplyTest, IsTakenAsItsOriginSays) {
    const EnterCase& c = GetParam();
    server.On("/account/enter", c.reply);
    server.On("/news", Route::Json("{}"));
    // Read before StartHome, because the entry may overwrite it.
    const std::string storedBefore = Store().GetString("pp_maps");
    StartHome();
    std::string first = Dialog();
    std::string expected = c.firstDialog == "greeting" ? Greeting() : c.firstDialog;
    // The table's values are made outside the fixture, so a text key is looked up here: "@timeout"
    // becomes the text of "timeout".
    if (expected.starts_with("@")) expected = Say(expected.substr(1));
    EXPECT_EQ(first, expected);

    UserInfo* learners = UserInfo::Instance();
    // Token and learners are each checked in memory and in the store, so a sign-out that forgets
    // one of the four places fails.
    EXPECT_EQ(!learners->AccessToken().empty(), c.signedIn);
    EXPECT_EQ(Store().GetString("access_token").empty(), !c.signedIn);
    EXPECT_EQ(learners->users.Count(), c.signedIn ? 1 : 0);
    EXPECT_EQ(JsonValue::Parse(Store().GetString("users")).Count(), c.signedIn ? 1 : 0);
    EXPECT_EQ(MainPanel::isFirstInit, !c.online);
    std::vector<std::string> ids;
    for (const JsonValue& map : Content().maps.Items()) ids.push_back(map["id"].ToString());
    EXPECT_EQ(ids, c.mapIds);
    EXPECT_EQ(Store().GetString("pp_maps"), c.storedMaps.empty() ? storedBefore : c.storedMaps);
    if (!c.signedIn) {
        // The sign-out's message leads to the account screen.
        h.Tap(kDialogEnter);
        EXPECT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
        EXPECT_EQ(Posts("user/sync"), 0u);
    }
}

// "QuestionsOnly" has no maps, so its questions are wrapped into a single map with the id "test".
// "ServersOwnError" and "StatusWithoutCode" share the status 401 and differ in "errcode", which
// alone decides about the sign-out.
INSTANTIATE_TEST_SUITE_P(
    Replies, EnterReplyTest,
    ::testing::Values(
        EnterCase{"QuestionsOnly", Route::Json(R"({"questions":[{"code":"T01","unit":1,"level":1}],"question_version":2})"),
                  "greeting", true, true, {"test"},
                  R"([{"id":"test","name":"晴天小花園","questions":[{"code":"T01","unit":1,"level":1}]}])"},
        EnterCase{"NoMaps", Route::Json("{}"), "greeting", true, true, {"old"}, ""},
        EnterCase{"ServersOwnError", Route::Json(R"({"errcode":401,"msg":"請重新登入"})", 401), "請重新登入", false,
                  false, {}, ""},
        EnterCase{"NoReply", Route::Close(), "@timeout", true, true, {"old"}, ""},
        EnterCase{"ProxyPage", Route::Text(502, "<html>bad gateway</html>"), "@server_timeout", true, true, {"old"}, ""},
        EnterCase{"StatusWithoutCode", Route::Json(R"({"message":"unauthorized"})", 401), "@server_timeout", true, true, {"old"},
                  ""}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// The reply brings a map "m9" as well, which must not be stored: the upgrade demand comes before
// everything else in it. Closing the message requests the quit.
TEST_F(MainEntryTest, AReplyForAnOlderAppOnlySaysSoAndQuits) {
    server.On("/account/enter", Route::Json(R"({"need_upgrade":1,"msg":"請更新程式","maps":[{"id":"m9"}]})"));
    StartHome();
    EXPECT_EQ(Dialog(), "請更新程式");
    EXPECT_EQ(Store().GetString("pp_maps"), R"([{"id":"old","name":"舊地圖","questions":[]}])");
    EXPECT_TRUE(MainPanel::isFirstInit);
    h.Tap(kDialogEnter);
    EXPECT_TRUE(engine::Application::quitRequested());
}

// A sync reply with the learner's name but no "user" record means that the server has deleted the
// learner.
TEST_F(MainEntryTest, ALearnerTheServerDeletedGoesWithAMessage) {
    server.On("/user/sync", Route::Json(R"({"name":"小明"})"));
    server.On("/news", Route::Json("{}"));
    StartHome();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Greeting(), "小明 已被刪除。"}));
    EXPECT_EQ(UserInfo::Instance()->users.Count(), 0);
    EXPECT_EQ(Store().GetString("users"), "[]");
}

// With an error code the local record stays, "money" still 3, and so does index 0, which a
// successful sync would set to -1.
TEST_F(MainEntryTest, ASyncTheServerRefusesKeepsTheLearnerAndItsIndex) {
    server.On("/user/sync", Route::Json(R"({"errcode":5,"msg":"同步失敗"})"));
    server.On("/news", Route::Json("{}"));
    StartHome();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Greeting(), "同步失敗"}));
    EXPECT_EQ(UserInfo::Instance()->users[0]["money"].ToInt(), 3);
    EXPECT_EQ(UserInfo::Instance()->CurrentUserIndex(), 0);
}

TEST_F(MainEntryTest, TheServersNewsErrorFollowsTheGreeting) {
    server.On("/news", Route::Json(R"({"errcode":3,"msg":"暫時沒有消息"})"));
    StartHome();
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Greeting(), "暫時沒有消息"}));
    // True after a failed news reply just as after a good one.
    EXPECT_TRUE(MainPanel::isFirstNewsLoad);
}

// The stored mark alone does not make the start offline: the enter request still goes out, and its
// success sets the mark back to 0.
TEST_F(MainEntryTest, AnOfflineEntryOfAnEarlierRunDoesNotKeepTheAccountOffline) {
    Store().SetInt("offline", 1);
    server.On("/news", Route::Json("{}"));
    StartHome();
    EXPECT_EQ(Posts("account/enter"), 1u);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{Greeting()});
    EXPECT_EQ(Store().GetInt("offline"), 0);
    EXPECT_TRUE(Shown("Panel_Menu/Button_Logout"));
}

TEST_F(MainEntryTest, EachReturnGoesBackToTheModeOfTheEntryAndAsksForNewsOnce) {
    server.On("/news", Route::Json("{}"));
    StartHome();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{Greeting()});
    // Loading the scene again plays the return to the home screen. The counts of 1 below show that
    // it repeats neither the update, nor the entry, nor the news.
    h.LoadScene(Define::SCENE_MAIN);
    h.Step();
    EXPECT_EQ(TextIn("Panel_Home/Text_Account"), std::string("ID: ") + kAccount);
    EXPECT_EQ(Posts("update"), 1u);
    EXPECT_EQ(Posts("account/enter"), 1u);
    EXPECT_EQ(Posts("news"), 1u);
    EXPECT_TRUE(Shown("Panel_Menu/Button_Logout"));

    // After an offline entry (no network now), a return stays offline.
    network = false;
    MainPanel::offlineCB();
    h.LoadScene(Define::SCENE_MAIN);
    h.Step();
    EXPECT_EQ(TextIn("Panel_Home/Text_Account"), Say("no_login"));
    EXPECT_TRUE(Shown("Panel_Menu/Button_Login"));
    EXPECT_EQ(Posts("account/enter"), 1u);
}

}  // namespace
