// The home screen's menu and its account actions: log-out, account deletion,
// joining a lab, the log-in button, and the exit question of the back key.
#include "HomeScreenFixture.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Notifications.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

constexpr const char* kQuestionOk = "MessagePanel/Panel_Message/Button_Ok";

class MainAccountTest : public HomeScreenFixture {
protected:
    // Signed in with one learner and online, the greeting and news closed.
    void SetUp() override {
        // The routes and stored values must stand before StartHome, because the home screen posts
        // its requests and reads the store as it starts.
        HomeScreenFixture::SetUp();
        server.On("/update", Route::Json("{}"));
        server.On("/news", Route::Json("{}"));
        SignedIn(R"([{"name":"小明","id":"u-101"}])");
        // A setting that is no part of the account; the log-out test reads the 50 back to see that
        // it outlives the sign-out.
        Store().SetString("pp_system", R"([{"key":"timeout_seconds","value":"50"}])");
        StartHome();
        // Dialogs() collects the messages that come up and closes them. Its result is dropped
        // here, as the call just clears the way to the menu button.
        Dialogs();
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
        ASSERT_TRUE(Active(std::string(kMenu) + "Button_Logout"));
    }
    // Answers the OK/Cancel question on screen with OK.
    void Confirm(const std::string& key) {
        // A failed assertion leaves just this helper; the calling test runs on.
        ASSERT_EQ(Dialog(), Say(key));
        ASSERT_TRUE(h.Tap(kQuestionOk));
    }
    // Looks at the copies in memory, the token and the learner list. What the store holds is
    // checked apart from it.
    static bool SignedOut() {
        return UserInfo::Instance()->AccessToken().empty() && UserInfo::Instance()->users.Count() == 0;
    }
};

// The reply is held back until ReleaseDelayed, which opens a gap between request and answer. In
// that gap the account must already be gone from memory and store, while the account screen must
// not be loaded yet.
TEST_F(MainAccountTest, LogOutSignsOutAtOnceAndOpensTheAccountScreenOnItsReply) {
    server.On("/account/logout", Route::Json("{}").Delayed(20));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Logout"));
    Confirm("is_logout");
    ASSERT_TRUE(PumpUntil([this] { return Posts("account/logout") == 1; }));
    EXPECT_TRUE(SignedOut());
    EXPECT_EQ(Store().GetString("users"), "[]");
    EXPECT_EQ(Store().GetString("access_token"), "");
    EXPECT_EQ(SystemManager::Instance()->GetInt("timeout_seconds", 0), 50);
    EXPECT_FALSE(Shown("Panel_Menu"));
    // The request still carries the signed-out account's token.
    EXPECT_EQ(server.RequestsTo("/account/logout")[0].Header("Authorization"), "Bearer token-1");
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    server.ReleaseDelayed();
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    // Logging out must not delete the account on the server.
    EXPECT_EQ(Posts("account/delete"), 0u);
    h.Step();
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);  // the home screen's root and the log-in page
}

// Deletion ends in the same place as a log-out, but the server is asked first: the log-out request
// follows the accepted deletion.
TEST_F(MainAccountTest, DeletionIsPostedFirstAndSignsOutOnlyOnceTheServerTookIt) {
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Delete"));
    Confirm("is_delete");
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    h.Step();
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);
    // The whole request list is filtered down to the two paths, since counts for each path could
    // not show which came first.
    auto requests = server.Requests();
    std::vector<std::string> order;
    for (const auto& request : requests)
        if (request.path == "/account/delete" || request.path == "/account/logout") order.push_back(request.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/account/delete", "/account/logout"}));
    EXPECT_TRUE(SignedOut());
}

// Two ways to fail: the server answers with an error code and its own text, or the connection
// closes without a reply. Either way the token and the learner stay and no log-out is posted.
TEST_F(MainAccountTest, AFailedDeletionKeepsTheAccountAndSaysWhy) {
    for (const Route& failure : {Route::Json(R"({"errcode":9,"msg":"無法刪除"})"), Route::Close()}) {
        server.On("/account/delete", failure);
        // The count carries over from round to round, 0 and then 1, so each round waits for its
        // own post and not for the earlier one.
        const size_t before = Posts("account/delete");
        // Opens the menu when the round before left it closed; with the menu still open the button
        // is not tapped.
        if (!Active(std::string(kMenu) + "Button_Delete")) {
            ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
        }
        ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Delete"));
        Confirm("is_delete");
        ASSERT_TRUE(PumpUntil([&] { return Posts("account/delete") == before + 1; }));
        std::vector<std::string> said = Dialogs();
        ASSERT_EQ(said.size(), 1u);
        // The server's own words are shown as they are; without a reply the app's "timeout" text
        // stands in.
        EXPECT_EQ(said[0], failure.closeWithoutReply ? Say("timeout") : "無法刪除");
        EXPECT_FALSE(UserInfo::Instance()->AccessToken().empty());
        EXPECT_EQ(UserInfo::Instance()->users.Count(), 1);
        EXPECT_EQ(Posts("account/logout"), 0u);
        EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    }
}

TEST_F(MainAccountTest, JoiningALabStoresItAndEntersAgainWithTheFirstQuestionVersion) {
    h.TypeText(std::string(kMenu) + "Panel_LabCode/InputField_LabCode", "LAB1");
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Panel_LabCode/Button_LabCode"));
    EXPECT_EQ(Dialog(), Say("lab_connect_success"));
    EXPECT_EQ(Body("account/lab-code").ToJson(), R"({"id":"LAB1"})");
    EXPECT_EQ(Store().GetString("lab_code"), "LAB1");
    EXPECT_EQ(Store().GetString("lab_name"), "晴天實驗室");
    EXPECT_EQ(TextIn("Panel_Menu/Text_LabCodeTitle"), "實驗室名稱：");
    EXPECT_EQ(TextIn("Panel_Menu/Text_LabCode"), "晴天實驗室");
    EXPECT_FALSE(Shown("Panel_Menu/Panel_LabCode"));
    // The start posted the first enter request and joining a lab posts the second. Index 1 is that
    // second body, which asks with question version 0.
    ASSERT_TRUE(PumpUntil([this] { return Posts("account/enter") == 2; }));
    EXPECT_EQ(Body("account/enter", 1)["question_version"].ToInt(), 0);
}

TEST_F(MainAccountTest, ALabCodeThatIsNotTakenJoinsNothing) {
    struct Case {
        Route reply;
        std::string said;
        std::string fieldAfter;
    };
    // A refused code is cleared from the field, while a lost connection leaves "LAB9" standing
    // there.
    const std::vector<Case> cases = {{Route::Json(R"({"errcode":4,"msg":"找不到實驗室"})"), "找不到實驗室", ""},
                                     {Route::Close(), Say("timeout"), "LAB9"}};
    for (const Case& c : cases) {
        server.On("/account/lab-code", c.reply);
        h.TypeText(std::string(kMenu) + "Panel_LabCode/InputField_LabCode", "LAB9");
        ASSERT_TRUE(h.Tap(std::string(kMenu) + "Panel_LabCode/Button_LabCode"));
        EXPECT_EQ(Dialogs(), std::vector<std::string>{c.said});
        EXPECT_EQ(FieldText(std::string(kMenu) + "Panel_LabCode/InputField_LabCode"), c.fieldAfter);
        EXPECT_EQ(Store().GetString("lab_code"), "");
        EXPECT_TRUE(Shown("Panel_Menu/Panel_LabCode"));
        // Still the one enter request of the start: without a lab there is no second entry.
        EXPECT_EQ(Posts("account/enter"), 1u);
        h.TypeText(std::string(kMenu) + "Panel_LabCode/InputField_LabCode", "");
    }
}

// SetUp left the menu open, so the first press closes it and the second asks the exit question.
// The third takes the question away again, and the fourth brings it back for the OK that requests
// the quit.
TEST_F(MainAccountTest, TheBackKeyClosesTheMenuThenAsksWhetherToLeave) {
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("Panel_Menu"));
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("Panel_Exit"));
    EXPECT_TRUE(Shown("Panel_Mask"));
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("Panel_Exit"));
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Exit/Button_Ok"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainAccountTest, TheLogInButtonOfAnOfflineHomeOpensTheAccountScreen) {
    // Closes the menu that SetUp opened, so that it can be opened afresh in offline mode, where it
    // offers the log-in button.
    h.PressKey(engine::KeyCode::Escape);
    MainPanel::offlineCB();
    h.Step();
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Login"));
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    // The home screen stays loaded under the account screen with its panel inactive, and its back
    // handler still counts among the two below.
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    h.Step();
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);
}

}  // namespace
