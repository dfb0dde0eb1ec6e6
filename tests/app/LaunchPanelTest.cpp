// The account screen "Launch": sign-in, registration, the privacy page, the
// offline button and the back actions, against the stand-in research server.
#include "HomeScreenFixture.h"
#include "app/client/PasswordCheck.h"
#include "app/network/Restful.h"
#include "app/utils/Utils.h"
#include "engine/platform/Application.h"
#include "engine/ui/Toggle.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

// The sign-in test searches the log and the stored check value for this exact text, so it must be
// something that cannot turn up there for another reason.
constexpr const char* kPassword = "garden-2024";
// The empty id marks a learner the server has not numbered yet. Signing in with it brings up the
// "combine_success" message, while a learner that already has an id does not.
const std::string kOfflineLearner = R"([{"name":"小明","id":"","password":"1234"}])";
const std::string kServerLearners = R"([{"name":"小明","id":"u-7"},{"name":"小華","id":"u-8"}])";

// A test sets the server's replies for its own case first, then calls Open, fills a page and taps.
// LogIn and the registration helpers return without waiting for the outcome, so the test itself
// waits or reads the dialogs. A failed ASSERT inside a helper leaves only that helper, and the
// test body goes on.
class LaunchPanelTest : public HomeScreenFixture {
protected:
    // A device without an account: the start-up ends on the log-in page.
    void Open(const std::string& learners = "[]") {
        // The replies and the stored learners must be in place before StartHome, because the
        // start-up runs from there to the log-in page.
        server.On("/update", Route::Json("{}"));
        server.On("/news", Route::Json("{}"));
        Store().SetString("users", learners);
        StartHome();
        ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find(std::string(kLogin) + "Button_Login"); }));
        h.Step();
    }
    // Empties the field, then types the text into it.
    void Type(const std::string& page, const std::string& field, const std::string& text) {
        engine::GameObject* object = engine::GameObject::Find(page + field);
        ASSERT_TRUE(object);
        // The form-check cases fill the same fields again and again, so what the case before left
        // has to go first. An empty text then needs no typing at all.
        object->GetComponent<engine::InputField>()->SetText("");
        if (!text.empty()) { ASSERT_TRUE(h.TypeText(page + field, text)); }
    }
    void LogIn(const std::string& account, const std::string& password) {
        Type(kLogin, "InputField_Account", account);
        Type(kLogin, "InputField_Password", password);
        ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Login"));
    }
    void OpenRegistration() {
        ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Register"));
        // The registration fields are filled only after the log-in button can no longer be found,
        // which shows that the page has changed.
        ASSERT_TRUE(PumpUntil([] { return !engine::GameObject::Find(std::string(kLogin) + "Button_Login"); }));
    }
    void FillRegistration(const std::string& account, const std::string& password, const std::string& check,
                          const std::string& labCode, bool agree) {
        Type(kRegister, "InputField_Account", account);
        Type(kRegister, "InputField_Password", password);
        Type(kRegister, "InputField_Password_Check", check);
        Type(kRegister, "InputField_LabCode", labCode);
        // A tap flips the toggle, so it is tapped only when its state differs from the wanted one.
        // In the form checks the rows that agree leave it on after the first, and the last row,
        // with agree false, taps it off.
        if (PrivacyOn() != agree) { ASSERT_TRUE(h.Tap(std::string(kRegister) + "Toggle_Privacy")); }
    }
    bool PrivacyOn() {
        engine::GameObject* toggle = engine::GameObject::Find(std::string(kRegister) + "Toggle_Privacy");
        // A missing toggle reads as off.
        return toggle && toggle->GetComponent<engine::Toggle>()->isOn();
    }
    // The screen closed and the online entry asked for.
    void ExpectLeftForTheOnlineEntry() {
        // Posts returns a count, so one request is enough to end the wait. Both conditions are
        // needed: the screen could be gone before the request has reached the server, and later
        // checks read that request.
        ASSERT_TRUE(PumpUntil([this] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH) && Posts("account/enter"); }));
        // The home screen's root, and the back action of a message showing.
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), MessagePanel::isShow() ? 2u : 1u);
    }
    // An absent key and an empty value both read as "", so either passes. "users" is left out
    // because the device's own learners must outlive a refusal; the screen must still be loaded,
    // with no loading panel over it.
    void ExpectNothingStored() {
        for (const char* key : {"access_token", "refresh_token", "account", "password", "lab_code", "lab_name"})
            EXPECT_EQ(Store().GetString(key), "") << key;
        EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
        EXPECT_FALSE(LoadingPanel::IsShow());
    }
};

TEST_F(LaunchPanelTest, ASignInStoresTheAccountAndTheServersLearnersAndEnters) {
    server.On("/account/login", Route::Json(R"({"access_token":"acc-9","refresh_token":"ref-9","users":)" +
                                            kServerLearners + R"(,"lab_code":"LAB1","lab_name":"晴天實驗室"})"));
    Open(kOfflineLearner);
    LogIn("parent@example.test", kPassword);
    ExpectLeftForTheOnlineEntry();

    JsonValue body = Body("account/login");
    EXPECT_EQ(body["account"].ToString(), "parent@example.test");
    EXPECT_EQ(body["password"].ToString(), kPassword);
    // The learners made on the device travel with the sign-in request, and the list in the reply
    // then replaces them in the store. Comparing parsed values keeps spacing from mattering.
    EXPECT_EQ(body["users"], JsonValue::Parse(kOfflineLearner));
    EXPECT_EQ(Store().GetString("access_token"), "acc-9");
    EXPECT_EQ(Store().GetString("refresh_token"), "ref-9");
    EXPECT_EQ(Store().GetString("account"), "parent@example.test");
    EXPECT_EQ(Store().GetString("authorization"), "Bearer acc-9");
    // The new token must be stored before the online entry is asked for, or this request would go
    // out without it.
    EXPECT_EQ(server.RequestsTo("/account/enter")[0].Header("Authorization"), "Bearer acc-9");
    EXPECT_EQ(Store().GetString("lab_code"), "LAB1");
    EXPECT_EQ(Store().GetString("lab_name"), "晴天實驗室");
    EXPECT_EQ(JsonValue::Parse(Store().GetString("users")), JsonValue::Parse(kServerLearners));
    // The list was replaced, so an index into the old one would mean nothing; -1 stands for no
    // learner chosen.
    EXPECT_EQ(UserInfo::Instance()->CurrentUserIndex(), -1);
    // Only the password's check value is kept.
    const std::string check = Store().GetString("password");
    EXPECT_EQ(check.find(kPassword), std::string::npos);
    EXPECT_TRUE(PasswordCheck::Matches(check, kPassword));
    // Neither the password nor a token may appear in any message logged up to here.
    for (const auto& logged : h.logged())
        for (const std::string secret : {kPassword, "acc-9", "ref-9"})
            EXPECT_EQ(logged.text.find(secret), std::string::npos) << logged.text;

    // The order counts: the combining is reported before the greeting.
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Say("combine_success"),
                                                   "parent@example.test " + Say("enter_hi")}));
}

TEST_F(LaunchPanelTest, LearnersAllKnownToTheServerAreNotSaidToBeCombined) {
    // This learner already carries the id u-7, so the sign-in adds nothing to the server's list
    // and only the greeting shows.
    Open(R"([{"name":"小明","id":"u-7"}])");
    LogIn("parent@example.test", kPassword);
    ExpectLeftForTheOnlineEntry();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"parent@example.test " + Say("enter_hi")});
}

// A sign-in that does not sign in: nothing is stored, the page stays as it was.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Route reply;
    std::string said;  // "@" and a text key, or the text
};

// Each Refusal runs as a test of its own, with a fresh fixture.
class SignInRefusalTest : public LaunchPanelTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SignInRefusalTest, StoresNothingAndKeepsThePage) {
    server.On("/account/login", GetParam().reply);
    Open(kOfflineLearner);
    LogIn("parent@example.test", kPassword);
    std::string said = GetParam().said;
    // "@timeout" becomes the text stored under "timeout"; a text without the mark is compared as
    // it stands, as with the server's own message.
    if (said.starts_with("@")) said = Say(said.substr(1));
    EXPECT_EQ(Dialogs(), std::vector<std::string>{said});
    ExpectNothingStored();
    EXPECT_EQ(FieldText(std::string(kLogin) + "InputField_Account"), "parent@example.test");
    // Compared as raw text, so even rewriting the same learners in another layout would fail.
    EXPECT_EQ(Store().GetString("users"), kOfflineLearner);
    EXPECT_EQ(Posts("account/enter"), 0u);
}

// A message from the server is shown word for word, and a closed connection gives "timeout". A
// reply that arrives but cannot sign in gives "server_timeout", even with a success status: an
// empty body or one without tokens must not count as signed in.
INSTANTIATE_TEST_SUITE_P(
    Replies, SignInRefusalTest,
    ::testing::Values(Refusal{"ServersOwnError", Route::Json(R"({"errcode":2,"msg":"帳號或密碼錯誤"})", 400),
                              "帳號或密碼錯誤"},
                      Refusal{"NoReply", Route::Close(), "@timeout"},
                      Refusal{"ProxyPage", Route::Text(503, "<html>busy</html>"), "@server_timeout"},
                      Refusal{"EmptySuccess", Route::Json("", 200), "@server_timeout"},
                      Refusal{"NoTokens", Route::Json(R"({"users":[]})"), "@server_timeout"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(LaunchPanelTest, EachFormCheckStopsBeforeAnyRequest) {
    Open();
    struct Case {
        std::string account, password, check, labCode;
        bool agree;
        const char* key;
    };
    // Some rows break two rules and so fix the order of the checks: in the second the empty
    // password also differs from its repetition, yet "input_password" is said. Seven characters
    // are too few and eight are enough. The last row is valid except for the consent.
    const std::vector<Case> registration = {
        {"", "12345678", "12345678", "", true, "input_account"},
        {"a@b.test", "", "12345678", "", true, "input_password"},
        {"a@b.test", "1234567", "1234567", "", true, "input_password_len"},
        {"a@b.test", "12345678", "", "", true, "input_password_check"},
        {"a@b.test", "12345678", "12345679", "", true, "input_password_check_error"},
        {"a@b.test", "12345678", "12345678", "", false, "need_privacy"},
    };
    // These cases come before OpenRegistration, which takes the log-in page away. CloseDialog also
    // clears the message, so that the next tap reaches the form.
    for (const auto& [account, password, key] :
         {std::tuple{"", "x", "input_account"}, std::tuple{"a@b.test", "", "input_password"}}) {
        LogIn(account, password);
        EXPECT_EQ(CloseDialog(), Say(key));
    }
    OpenRegistration();
    for (const Case& c : registration) {
        FillRegistration(c.account, c.password, c.check, c.labCode, c.agree);
        ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Next"));
        EXPECT_EQ(CloseDialog(), Say(c.key)) << c.key;
    }
    // Counts cannot be negative, so a sum of zero means that neither address was asked.
    EXPECT_EQ(Posts("account/login") + Posts("account/register"), 0u);
}

TEST_F(LaunchPanelTest, ARegistrationJoinsTheLabItNamedAndSaysWhatHappened) {
    server.On("/account/register", Route::Json(R"({"access_token":"acc-1","refresh_token":"ref-1","users":)" +
                                               kServerLearners + R"(,"lab_code":"LAB1","lab_name":"晴天實驗室"})"));
    Open(kOfflineLearner);
    OpenRegistration();
    FillRegistration("new@example.test", "12345678", "12345678", "LAB1", true);
    ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Next"));
    ExpectLeftForTheOnlineEntry();
    JsonValue body = Body("account/register");
    // Both sides are written out by ToJson, so the literal's spacing is irrelevant, but an
    // additional field in the request would fail.
    EXPECT_EQ(body.ToJson(), JsonValue::Parse(R"({"account":"new@example.test","password":"12345678",)"
                                              R"("lab_code":"LAB1","users":)" + kOfflineLearner + "}")
                                 .ToJson());
    EXPECT_EQ(Store().GetString("lab_code"), "LAB1");
    EXPECT_EQ(Store().GetString("lab_name"), "晴天實驗室");
    EXPECT_TRUE(PasswordCheck::Matches(Store().GetString("password"), "12345678"));
    // One message for each thing that happened, in this order: the account, the combined learners,
    // the lab, the greeting.
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Say("register_success"), Say("combine_success"),
                                                   Say("lab_connect_success"),
                                                   "new@example.test " + Say("enter_hi")}));
}

TEST_F(LaunchPanelTest, ARegistrationTheServerRefusesStoresNothing) {
    server.On("/account/register", Route::Json(R"({"errcode":6,"msg":"帳號已被使用"})", 409));
    Open();
    OpenRegistration();
    FillRegistration("new@example.test", "12345678", "12345678", "", true);
    ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Next"));
    EXPECT_EQ(CloseDialog(), "帳號已被使用");
    ExpectNothingStored();
    EXPECT_EQ(FieldText(std::string(kRegister) + "InputField_Account"), "new@example.test");
}

TEST_F(LaunchPanelTest, ALabCodeTheServerDidNotConfirmIsNotStored) {
    // The reply names LAB2 although LAB1 was typed. The registration still succeeds, but neither
    // the code nor the name is kept and no lab message appears.
    server.On("/account/register", Route::Json(R"({"access_token":"acc-1","refresh_token":"ref-1",)"
                                               R"("lab_code":"LAB2","lab_name":"別的實驗室"})"));
    Open();
    OpenRegistration();
    FillRegistration("new@example.test", "12345678", "12345678", "LAB1", true);
    ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Next"));
    ExpectLeftForTheOnlineEntry();
    EXPECT_EQ(Store().GetString("lab_code"), "");
    EXPECT_EQ(Store().GetString("lab_name"), "");
    EXPECT_EQ(Dialogs(), (std::vector<std::string>{Say("register_success"), "new@example.test " + Say("enter_hi")}));
}

TEST_F(LaunchPanelTest, ASecondTapWhileTheRequestIsPendingSendsNothing) {
    server.On("/account/login", Route::Json(R"({"errcode":2,"msg":"錯誤"})").Delayed(20));
    Open();
    LogIn("parent@example.test", kPassword);
    // The first request must have reached the server before the second tap, otherwise the test
    // would not cover the pending state.
    ASSERT_TRUE(PumpUntil([this] { return Posts("account/login") == 1; }));
    // The result is ignored because the tap may find the button blocked. The step gives a second
    // request the chance to start before the held reply is released.
    h.Tap(std::string(kLogin) + "Button_Login");
    h.Step();
    server.ReleaseDelayed();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"錯誤"});
    EXPECT_EQ(Posts("account/login"), 1u);
}

TEST_F(LaunchPanelTest, PagesGoForwardAndBackAndTheLogInPageAsksWhetherToLeave) {
    Open();
    OpenRegistration();
    // One back action for the home screen's root, one for the log-in page and one for
    // registration; going back to the log-in page leaves two.
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 3u);
    ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Privacy"));
    ASSERT_TRUE(PumpUntil([] { return !engine::GameObject::Find(std::string(kRegister) + "Button_Next"); }));
    const std::string privacy = "Canvas_Launch/LaunchPanel/Panel_Privacy/";
    EXPECT_EQ(apptest::TextAt(privacy + "Text_Title"), Say("privacy_title"));
    EXPECT_EQ(apptest::TextAt(privacy + "Scroll View/Viewport/Content/Text"), Say("privacy_content"));
    h.PressKey(engine::KeyCode::Escape);
    // Escape must close just the privacy page and return to registration, not to the log-in page.
    ASSERT_TRUE(PumpUntil([&] { return !Active(privacy) && Active(std::string(kRegister) + "Button_Next"); }));
    ASSERT_TRUE(h.Tap(std::string(kRegister) + "Button_Back"));
    // Waiting for one page to appear and the other to go avoids counting the back actions in the
    // middle of the change.
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find(std::string(kLogin) + "Button_Login") &&
                                      !engine::GameObject::Find(std::string(kRegister) + "Button_Next"); }));
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Dialog(), Say("is_exit"));
    ASSERT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Ok"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(LaunchPanelTest, TheOfflineButtonClosesTheScreenForTheOfflineEntry) {
    Open(kOfflineLearner);
    ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Offline"));
    ASSERT_TRUE(PumpUntil([] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    // Only the root's back action is left, so the closed screen has removed its own.
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
    EXPECT_EQ(TextIn("Panel_Home/Text_Account"), Say("no_login"));
    EXPECT_EQ(Store().GetInt("offline"), 1);
    // Going offline keeps the device's learners and sends no entry request.
    EXPECT_EQ(Store().GetString("users"), kOfflineLearner);
    EXPECT_EQ(Posts("account/enter"), 0u);
}

}  // namespace
