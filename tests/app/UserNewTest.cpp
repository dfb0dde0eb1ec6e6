// The new-learner form "UserNew" over the home screen: the checks, the sex
// toggles, the birth years, the privacy page, and the learner added locally
// or through "user/add" on the stand-in research server.
#include <array>

#include "HomeScreenFixture.h"
#include "app/client/Avatar2D.h"
#include "app/screens/account/UserNewPanel.h"
#include "app/utils/PlayDate.h"
#include "app/utils/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

// Path prefix of the controls on the form. It ends in a slash so a control name can be appended
// directly, and being a plain char pointer it has to be wrapped in std::string before a literal is
// added to it.
constexpr const char* kForm = "Canvas_UserNew/UserNewPanel/Panel_UserNew/";
// The one learner every test starts with. A learner added by the form is therefore index 1 of the
// stored list and the second button of the carousel. The refusal and privacy tests also compare
// the stored text with this exact string.
const std::string kOneLearner = R"([{"name":"小華","password":"1111","id":"u-1","sex":1}])";

class UserNewTest : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        server.On("/update", Route::Json("{}"));
        server.On("/news", Route::Json("{}"));
        // Pins the date the form works from: the year list starts at 2027 and a new record carries
        // "2027.01.01". The expected values in Record and the birth year tests depend on it.
        PlayDate::SetToday(PlayDate(std::chrono::year{2027} / 1 / 1));
    }
    void TearDown() override {
        // The pinned date is static state that outlives the fixture, so it is cleared before the
        // next test.
        PlayDate::SetToday(std::nullopt);
        HomeScreenFixture::TearDown();
    }
    // The home screen of a signed-in account (online), or of no account (offline).
    void StartHomeScreen(bool signedIn) {
        // Both branches end on the same home screen with the same learner, but reach it
        // differently. The signed-in one gets kOneLearner through SignedIn and waits for the first
        // initialisation and the loading overlay to finish. The other writes the learner straight
        // into the store and taps the offline button of the login page.
        if (signedIn) {
            SignedIn(kOneLearner);
            StartHome();
            ASSERT_TRUE(PumpUntil([] { return !MainPanel::isFirstInit && !LoadingPanel::IsShow(); }));
        } else {
            Store().SetString("users", kOneLearner);
            StartHome();
            ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find(std::string(kLogin) + "Button_Offline"); }));
            h.Step();
            ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Offline"));
        }
        // Called for its effect, with the result dropped. Later checks compare the whole list of
        // dialogs with a single message, so one left over from the start would break them.
        Dialogs();
        ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/MainPanel/Panel_Home/Button_UserNew"); }));
    }
    void OpenForm() {
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_UserNew"));
        ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find(std::string(kForm) + "Button_Add"); }));
        h.Step();
    }
    // Replaces the text of a field. It is cleared first because Fill can run several times on one
    // open form, and an empty text leaves it cleared, which is how the missing name and missing
    // code cases are made. Like the other helpers that use ASSERT_ macros it must return void, and
    // a failed ASSERT_ leaves only the helper, not the calling test.
    void Type(const std::string& field, const std::string& text) {
        engine::GameObject* object = engine::GameObject::Find(kForm + field);
        ASSERT_TRUE(object);
        object->GetComponent<engine::InputField>()->SetText("");
        if (!text.empty()) { ASSERT_TRUE(h.TypeText(kForm + field, text)); }
    }
    void Fill(const std::string& name, const std::string& code, bool agree) {
        Type("InputField_Account", name);
        Type("InputField_Password", code);
        auto* privacy = engine::GameObject::Find(std::string(kForm) + "Toggle_Privacy")->GetComponent<engine::Toggle>();
        // Taps only when the toggle differs from the wanted state, so filling the form again with
        // the same answer does not flip it back.
        if (privacy->isOn() != agree) { ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_Privacy")); }
    }
    void Add() { ASSERT_TRUE(h.Tap(std::string(kForm) + "Button_Add")); }
    // Parses the saved text anew on each call, so it shows what was really written to the store
    // and not the list held in memory.
    static JsonValue StoredUsers() { return JsonValue::Parse(Store().GetString("users")); }
    static engine::Toggle* Sex(int number) {
        return engine::GameObject::Find(std::string(kForm) + "Toggle_" + std::to_string(number))
            ->GetComponent<engine::Toggle>();
    }
    // Closed with the learner added: the carousel shows it last and the back stack is back at its root.
    void ExpectAdded(const std::string& name) {
        // Comparing the whole list demands exactly one message. It is read before the wait for the
        // scene to unload, so the dialog is dealt with first.
        EXPECT_EQ(Dialogs(), std::vector<std::string>{Say("user_add_success")});
        ASSERT_TRUE(PumpUntil([] { return !SceneManager::IsLoaded(Define::SCENE_USER_NEW); }));
        // Button 2 is the new learner, because the home screen started with one.
        EXPECT_EQ(TextIn("Panel_Home/Scroll View/Viewport/Content/Panel_Page_1/Button_User_2/Text_Name"), name);
        // One action is left, the root. With the form open there are two, so this shows that
        // closing took the form's own action away.
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
    }
};

// The record as the form makes it, with the learner's id last.
JsonValue Record(const std::string& id) {
    // Matches a form filled with "小明" and "4321", third sex toggle, year item 5: sex 2 is the
    // toggle number less one, and birth is 2027 - 5 = 2022. The id is pasted in without escaping,
    // so pass plain text only. Callers compare the ToJson text of whole records, so a field added
    // to the form's record has to be added here too.
    return JsonValue::Parse(R"({"name":"小明","password":"4321","sex":2,"birth":2022,)"
                            R"("register_date":"2027.01.01","last_date":"2027.01.01","today_seconds":0,)"
                            R"("total_seconds":0,"shop_item_off":1.0,"maps":{},)"
                            R"("items":["hair_5","cloth_2","pants_2"],"id":")" + id + R"("})");
}

TEST_F(UserNewTest, EachCheckStopsBeforeAnythingIsSentOrAdded) {
    StartHomeScreen(true);
    OpenForm();
    struct Case {
        const char* name;
        const char* code;
        bool agree;
        const char* key;
    };
    // Each row breaks one rule and keeps the others valid, so the message can only come from that
    // rule. The codes of three and five digits sit on either side of the accepted length of four.
    // All rows use the same open form, which also shows that a failed check leaves it usable.
    for (const Case& c : {Case{"", "1234", true, "input_account"}, Case{"小明", "", true, "input_password"},
                          Case{"小明", "123", true, "user_input_password_len"},
                          Case{"小明", "12345", true, "user_input_password_len"},
                          Case{"小明", "1234", false, "need_privacy"}}) {
        Fill(c.name, c.code, c.agree);
        Add();
        EXPECT_EQ(CloseDialog(), Say(c.key)) << c.name << "/" << c.code;
    }
    // Counted after all the rows, so a single request or stored learner from any of them fails the
    // test.
    EXPECT_EQ(Posts("user/add"), 0u);
    EXPECT_EQ(StoredUsers().Count(), 1);
}

// Without an account the learner is added at once with an empty id; the
// third sex toggle gives sex 2 with the suit of sex 0; the year comes from the list.
TEST_F(UserNewTest, WithoutAnAccountTheLearnerIsAddedHereWithAnEmptyId) {
    StartHomeScreen(false);
    OpenForm();
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_3"));
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Dropdown_Year"));
    // Items count from 0 at the current year, so item 5 is 2027 - 5 = 2022.
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Dropdown_Year/Dropdown List/Content/Item 5"));
    Fill("小明", "4321", true);
    Add();
    ExpectAdded("小明");
    EXPECT_EQ(Posts("user/add"), 0u);
    EXPECT_EQ(StoredUsers()[1].ToJson(), Record("").ToJson());
    // The learner who was there before keeps the first place.
    EXPECT_EQ(StoredUsers()[0].Get("name").ToString(), "小華");
}

TEST_F(UserNewTest, WithAnAccountTheServerGivesTheId) {
    StartHomeScreen(true);
    OpenForm();
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_3"));
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Dropdown_Year"));
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Dropdown_Year/Dropdown List/Content/Item 5"));
    Fill("小明", "4321", true);
    Add();
    ExpectAdded("小明");
    // The request carries the same record but without any id field, since the id is what the
    // server is asked for. The offline record differs, as it keeps an empty id.
    JsonValue sent = Record("");
    sent.Remove("id");
    EXPECT_EQ(Body("user/add").ToJson(), sent.ToJson());
    EXPECT_EQ(StoredUsers()[1].ToJson(), Record("u-101").ToJson());
}

struct Refusal {
    const char* name;
    Route reply;
    std::string said;  // "@" and a text key, or the text
};

// Joins the form fixture with one Refusal per run, so the form tests of the base class are not
// repeated for each reply.
class UserAddRefusalTest : public UserNewTest, public ::testing::WithParamInterface<Refusal> {};

// A reply that gives no id adds nothing and keeps the filled form for another try.
TEST_P(UserAddRefusalTest, AddsNothingAndKeepsTheForm) {
    // Replaces the default reply before the home screen starts, so the route is in place when the
    // form sends.
    server.On("/user/add", GetParam().reply);
    StartHomeScreen(true);
    OpenForm();
    Fill("小明", "4321", true);
    Add();
    std::string said = GetParam().said;
    // Text keys are looked up here and not in the table, because the parameters are built before
    // any fixture has been set up. "@timeout" becomes the text of "timeout", while a message
    // without "@" is compared as it stands.
    if (said.starts_with("@")) said = Say(said.substr(1));
    EXPECT_EQ(Dialogs(), std::vector<std::string>{said});
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_USER_NEW));
    EXPECT_EQ(FieldText(std::string(kForm) + "InputField_Account"), "小明");
    // The stored text must be identical to the starting text, and the next line checks the list in
    // memory, so a learner added to just one of the two is caught.
    EXPECT_EQ(Store().GetString("users"), kOneLearner);
    EXPECT_EQ(UserInfo::Instance()->users.Count(), 1);
}

// The server's own "msg" is shown to the user as it is, even with status 400. A closed connection
// gives the timeout text, and an answer that is no usable record, be it an HTML page, an empty
// body or JSON without an id, gives the server timeout text. The names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Replies, UserAddRefusalTest,
    ::testing::Values(Refusal{"ServersOwnError", Route::Json(R"({"errcode":4,"msg":"名字已經有人用了"})", 400),
                              "名字已經有人用了"},
                      Refusal{"NoReply", Route::Close(), "@timeout"},
                      Refusal{"ProxyPage", Route::Text(503, "<html>busy</html>"), "@server_timeout"},
                      Refusal{"EmptySuccess", Route::Json("", 200), "@server_timeout"},
                      Refusal{"NoId", Route::Json(R"({"name":"小明"})"), "@server_timeout"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(UserNewTest, ASecondTapWhileTheRequestIsPendingAddsTheLearnerOnce) {
    server.On("/user/add", Route::Json(R"({"id":"u-5"})").Delayed(20));
    StartHomeScreen(true);
    OpenForm();
    Fill("小明", "4321", true);
    Add();
    // Waits until the request has reached the server. Its reply is held back until ReleaseDelayed,
    // so the second tap surely falls while the first request is pending.
    ASSERT_TRUE(PumpUntil([this] { return Posts("user/add") == 1; }));
    // The result is not asserted, because the tap may rightly be refused at this moment. What
    // counts is that there is one request and one new learner at the end.
    h.Tap(std::string(kForm) + "Button_Add");
    h.Step();
    server.ReleaseDelayed();
    ExpectAdded("小明");
    EXPECT_EQ(Posts("user/add"), 1u);
    EXPECT_EQ(StoredUsers().Count(), 2);
}

TEST_F(UserNewTest, OneSexToggleIsChosenAtATimeAndCannotBeSwitchedOff) {
    StartHomeScreen(false);
    OpenForm();
    // Looks at all three toggles every time, so a second one left on is noticed. The chosen toggle
    // is on, cannot be tapped, hides its background and has its label in UserNewPanel::color. The
    // other two must show the opposite in all four points, including a label of some other colour.
    auto expectChosen = [](int chosen) {
        for (int number = 1; number <= 3; ++number) {
            SCOPED_TRACE("toggle " + std::to_string(number) + ", chosen " + std::to_string(chosen));
            engine::Toggle* toggle = Sex(number);
            const bool on = number == chosen;
            EXPECT_EQ(toggle->isOn(), on);
            EXPECT_EQ(toggle->interactable, !on);
            EXPECT_EQ(toggle->gameObject()->FindChild("Background")->activeSelf(), !on);
            const engine::Color label = toggle->gameObject()->FindChild("Label")->GetComponent<engine::Text>()->color;
            EXPECT_EQ(label == UserNewPanel::color, on);
        }
    };
    expectChosen(1);
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_2"));
    expectChosen(2);
    // Tapping the chosen toggle must change nothing. The result is left unchecked because the
    // toggle is not interactable at this point.
    h.Tap(std::string(kForm) + "Toggle_2");
    expectChosen(2);
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_1"));
    expectChosen(1);
}

// One row ties a toggle, numbered from 1, to the label it shows and to the suit it gives. The
// third toggle has no row here; the test without an account covers its items.
struct SexToggle {
    int number;
    std::string label;
    int suitSex;  // the catalogue sex of the items the learner gets
};

class UserNewSexTest : public UserNewTest, public ::testing::WithParamInterface<SexToggle> {};

// A parent who taps the toggle that says girl (or boy) gets a learner dressed as one.
TEST_P(UserNewSexTest, EachToggleSaysTheSexOfTheSuitItGives) {
    const SexToggle& sex = GetParam();
    StartHomeScreen(false);
    OpenForm();
    EXPECT_EQ(Sex(sex.number)->gameObject()->FindChild("Label")->GetComponent<engine::Text>()->text, sex.label);
    // The first toggle is already on when the form opens and cannot be tapped, so only the second
    // needs a tap.
    if (!Sex(sex.number)->isOn()) {
        ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_" + std::to_string(sex.number)));
    }
    Fill("小明", "4321", true);
    Add();
    ExpectAdded("小明");
    const JsonValue items = StoredUsers()[1].Get("items");
    // Stops the test unless there are three items, as the loop below reads indexes 0 to 2.
    ASSERT_EQ(items.Count(), 3);
    const std::array<int, 3> types = {6, 7, 8};  // hair, cloth, pants
    for (int i = 0; i < 3; ++i) {
        // Item types count from 1 and itemDicts from 0, so hair, type 6, is looked up in
        // itemDicts[5]. An item found there is thereby also shown to be of the right type and in
        // the right place of the list.
        const Avatar2DItem* item = Avatar2D::Instance()->itemDicts[types[i] - 1].Find(items[i].ToString());
        ASSERT_NE(item, nullptr) << items[i].ToString();
        EXPECT_EQ(item->sex, sex.suitSex) << items[i].ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(GirlAndBoy, UserNewSexTest,
                         ::testing::Values(SexToggle{1, "女生", 0}, SexToggle{2, "男生", 1}),
                         [](const ::testing::TestParamInfo<SexToggle>& info) {
                             return "Toggle" + std::to_string(info.param.number);
                         });

TEST_F(UserNewTest, BirthYearsRunFromThisYearBackAHundredYears) {
    const std::vector<std::string> years = UserNewPanel::YearList(2027);
    // Both ends are included: 2027 - 1927 + 1 = 101.
    ASSERT_EQ(years.size(), 101u);
    EXPECT_EQ(years.front(), "2027");
    EXPECT_EQ(years.back(), "1927");
    StartHomeScreen(false);
    OpenForm();
    auto* dropdown = engine::GameObject::Find(std::string(kForm) + "Dropdown_Year")->GetComponent<engine::Dropdown>();
    // The same length and first year as the list made directly for 2027, which shows that the form
    // takes its year from the pinned date.
    ASSERT_EQ(dropdown->options.size(), 101u);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "2027");
}

TEST_F(UserNewTest, TheBirthYearListScrollsWithTheMouseWheelToAnOlderYear) {
    StartHomeScreen(false);
    OpenForm();
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Dropdown_Year"));
    const std::string older = std::string(kForm) + "Dropdown_Year/Dropdown List/Content/Item 30";
    // Tells whether a tap at the row's position would really hit the row. A row outside the
    // visible part of the list can still have a screen point, so the raycast has to return the row
    // itself. Without a screen point the answer is false.
    auto onTop = [&] {
        auto point = h.ScreenPointOf(older);
        return point && engine::GraphicRaycaster::Raycast(*point).gameObject.Get() == engine::GameObject::Find(older);
    };
    EXPECT_FALSE(onTop());  // below the end of the list as it opens
    // 24 notches of 100 reference pixels bring row 30 (counted from 0) of the 80-pixel rows to the top.
    ASSERT_TRUE(h.Scroll(std::string(kForm) + "Dropdown_Year/Dropdown List", {0, -24}));
    ASSERT_TRUE(onTop());
    ASSERT_TRUE(h.Tap(older));
    auto* dropdown = engine::GameObject::Find(std::string(kForm) + "Dropdown_Year")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(dropdown->value(), 30);
    // Row 30 is 2027 - 30 = 1997.
    EXPECT_EQ(dropdown->captionText->text, "1997");
}

TEST_F(UserNewTest, ThePrivacyPageGoesBackToTheFormAndBackLeavesWithNothingAdded) {
    StartHomeScreen(false);
    OpenForm();
    // The root action and the form's own. The privacy page adds a third, and each step back takes
    // one away.
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Button_Privacy"));
    const std::string privacy = "Canvas_UserNew/UserNewPanel/Panel_Privacy/";
    // Find no longer returns the add button once the privacy page has replaced the form, so this
    // marks the end of the switch.
    ASSERT_TRUE(PumpUntil([] { return !engine::GameObject::Find(std::string(kForm) + "Button_Add"); }));
    EXPECT_EQ(apptest::TextAt(privacy + "Text_Title"), Say("privacy_title"));
    EXPECT_EQ(apptest::TextAt(privacy + "Scroll View/Viewport/Content/Text"), Say("privacy_content"));
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 3u);
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(PumpUntil([&] { return !Active(privacy) && Active(std::string(kForm) + "Button_Add"); }));
    // The form is filled in completely and validly before leaving, so the unchanged store below is
    // due to the back button and not to a failed check.
    Fill("小明", "4321", true);
    ASSERT_TRUE(h.Tap(std::string(kForm) + "Button_Back"));
    ASSERT_TRUE(PumpUntil([] { return !SceneManager::IsLoaded(Define::SCENE_USER_NEW); }));
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
    EXPECT_EQ(Store().GetString("users"), kOneLearner);
    // The privacy button, the privacy toggle and the back button each clicked.
    int clicks = 0;
    // Each comparison adds 0 or 1. The check asks for at least three because other taps, such as
    // the one that opened the form, may also have played a click.
    for (const auto& start : engine::NullAudioBackend::Active()->starts()) clicks += start.clip.find("click") != std::string::npos;
    EXPECT_GE(clicks, 3);
}

}  // namespace
