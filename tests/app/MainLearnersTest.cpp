// The home screen's learners: the carousel, the learner code pad, the map
// chooser with the "user/sync" of a map entry, and the account password pad.
#include "HomeScreenFixture.h"
#include "app/network/Restful.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagingScrollView.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

constexpr const char* kHome = "Canvas/MainPanel/Panel_Home/";
constexpr const char* kPages = "Canvas/MainPanel/Panel_Home/Scroll View/Viewport/Content/";
constexpr const char* kPad = "Canvas/MainPanel/Panel_Password/";
constexpr const char* kMaps = "Canvas/MainPanel/Panel_Map/";

// Learners are numbered from 1 and their codes from 1210, so learner 9 has 1218. The codes keep to
// four digits, as the pad needs, up to 90 learners. "sex" runs through 0, 1 and 2, and the date
// with its 300 seconds is what the day test starts from.
std::string Learners(int count) {
    JsonValue users = JsonValue::Array();
    for (int i = 0; i < count; ++i) {
        JsonValue user = JsonValue::Object();
        user["name"] = "學習者" + std::to_string(i + 1);
        user["password"] = "12" + std::to_string(10 + i);
        user["id"] = "u-" + std::to_string(i + 1);
        user["sex"] = i % 3;
        user["last_date"] = "2026.01.02";
        user["today_seconds"] = 300;
        users.Add(user);
    }
    return users.ToJson();
}

class MainLearnersTest : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        server.On("/update", Route::Json("{}"));
        // The first map has no name and so gets no button, which lets the tests tell a map's index
        // from the number of buttons.
        Store().SetString("pp_maps",
                          R"([{"id":"m0","questions":[]},{"id":"m1","name":"晴天小花園","questions":[{"level":"1"}]}])");
    }
    // A signed-in account without a network: the offline entry on the stored maps.
    void StartOffline(int learners) {
        SignedIn(Learners(learners));
        network = false;
        StartHome();
        h.Step(2);
    }
    // Button numbers run on from page to page, so the two arguments must fit together: page 2
    // begins with button 9.
    static std::string User(int page, int button) {
        return std::string(kPages) + "Panel_Page_" + std::to_string(page) + "/Button_User_" + std::to_string(button);
    }
    static engine::PagingScrollView& View() {
        return *InPanel("Panel_Home/Scroll View")->GetComponent<engine::PagingScrollView>();
    }
    int Dots() { return InPanel("Panel_Home/Scroll View/Panel_Pagination")->transform()->childCount(); }
    bool OkOn() { return InPanel("Panel_Password/Button_OK")->GetComponent<engine::Button>()->interactable; }
    // Puts a bar after each of the four cells, so that empty ones show too: "12" reads as "1|2|||"
    // and an empty pad as "||||".
    std::string Typed() {
        std::string typed;
        for (int i = 1; i <= 4; ++i) typed += TextIn("Panel_Password/Image_Digit_" + std::to_string(i) + "/Text") + "|";
        return typed;
    }
    void TypeCode(const std::string& code) {
        for (char digit : code) ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_" + digit));
    }
    // Learner 1 picked with the right code: the map chooser is up.
    void OpenMaps() {
        // 1210 is the code that Learners() gives to learner 1.
        ASSERT_TRUE(h.Tap(User(1, 1)));
        TypeCode("1210");
        ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
        ASSERT_TRUE(Shown("Panel_Map"));
    }
    // Parsed from the store and not taken from UserInfo, to see what was really saved.
    static JsonValue StoredUsers() { return JsonValue::Parse(Store().GetString("users")); }
};

// Eight learners fill one page, and a single page has neither dots nor arrows. The ninth makes two
// pages with two dots. Without learners there is no page, and the hint at the new-learner button
// shows.
struct CarouselCase {
    int learners, pages, dots;
    bool hint;
};
class MainCarouselTest : public MainLearnersTest, public testing::WithParamInterface<CarouselCase> {};

TEST_P(MainCarouselTest, HasPagesOfEightWithDotsAndArrowsAndAHintWhenEmpty) {
    const CarouselCase& c = GetParam();
    {
        StartOffline(c.learners);
        EXPECT_EQ(View().pageCount(), c.pages);
        EXPECT_EQ(Dots(), c.dots);
        EXPECT_EQ(Shown("Panel_Home/Button_UserNew/Image"), c.hint);
        EXPECT_FALSE(Shown("Panel_Home/Scroll View/Button_Left"));
        EXPECT_EQ(Shown("Panel_Home/Scroll View/Button_Right"), c.pages > 1);
        if (c.pages > 1) {
            ASSERT_TRUE(h.Tap(std::string(kHome) + "Scroll View/Button_Right"));
            // currentPage() counts from 0 while the page objects are named from 1, so 1 here is
            // "Panel_Page_2". The steps after it let the view settle before the arrows are
            // checked.
            ASSERT_TRUE(PumpUntil([] { return View().currentPage() == 1; }, 3));
            h.Step(30);
            EXPECT_TRUE(Shown("Panel_Home/Scroll View/Button_Left"));
            EXPECT_FALSE(Shown("Panel_Home/Scroll View/Button_Right"));
            EXPECT_EQ(TextIn("Panel_Home/Scroll View/Viewport/Content/Panel_Page_2/Button_User_9/Text_Name"), "學習者9");
            // One learner fewer: a single page, and the dots go.
            UserInfo::Instance()->users.RemoveAt(8);
            MainPanel::updateUserCB();
            EXPECT_EQ(View().pageCount(), 1);
            EXPECT_EQ(Dots(), 0);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Counts, MainCarouselTest,
                         testing::Values(CarouselCase{0, 0, 0, true}, CarouselCase{8, 1, 0, false},
                                         CarouselCase{9, 2, 2, false}));

// Learner 1 is picked first and then learner 2, because a single pick could not show that the
// earlier highlight is taken back to white.
TEST_F(MainLearnersTest, ThePickedLearnersNameIsHighlightedAlone) {
    StartOffline(2);
    auto color = [this](int button) {
        return InPanel("Panel_Home/Scroll View/Viewport/Content/Panel_Page_1/Button_User_" + std::to_string(button) +
                       "/Text_Name")
            ->GetComponent<engine::Text>()
            ->color;
    };
    ASSERT_TRUE(h.Tap(User(1, 1)));
    EXPECT_EQ(TextIn("Panel_Password/Text_Title"),
              Language::LanguageService::Format(Say("user_password_title"), {"學習者1"}));
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_Cancel"));
    ASSERT_TRUE(h.Tap(User(1, 2)));
    EXPECT_EQ(color(1), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(color(2), MainPanel::selectColor);
}

// Traced through: "123" less one digit is "12", then "45" makes "1245" and turns OK on. A fifth
// digit changes nothing. One backspace turns OK off again, and the delete button empties all the
// cells at once.
TEST_F(MainLearnersTest, TheCodePadTakesFourDigitsAndOkIsOnOnlyWithAllFour) {
    StartOffline(1);
    ASSERT_TRUE(h.Tap(User(1, 1)));
    EXPECT_FALSE(OkOn());
    TypeCode("123");
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_Backspace"));
    TypeCode("45");
    EXPECT_EQ(Typed(), "1|2|4|5|");
    EXPECT_TRUE(OkOn());
    TypeCode("6");
    EXPECT_EQ(Typed(), "1|2|4|5|");
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_Backspace"));
    EXPECT_FALSE(OkOn());
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_Delete"));
    EXPECT_EQ(Typed(), "||||");

    // A wrong code says so and empties the pad; the back key closes the pad.
    TypeCode("9999");
    ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
    EXPECT_EQ(CloseDialog(), Say("input_password_error"));
    EXPECT_EQ(Typed(), "||||");
    EXPECT_TRUE(Shown("Panel_Password"));
    h.PressKey(engine::KeyCode::Escape);
    h.Step(2);
    EXPECT_FALSE(Shown("Panel_Password"));
    // A typed code must not turn up in the log, neither as plain output nor as a warning.
    EXPECT_EQ(h.CountLogged(engine::LogType::Log, "9999") + h.CountLogged(engine::LogType::Warning, "9999"), 0);
}

TEST_F(MainLearnersTest, TheRightCodeOpensTheMapsOfTheEntryAndOnlyNamedMapsGetAButton) {
    StartOffline(1);
    OpenMaps();
    EXPECT_FALSE(Shown("Panel_Password"));
    // Two maps are stored and one has a button. It is called "Button_Map_2" after its place in the
    // map list, not its place among the buttons.
    EXPECT_EQ(InPanel("Panel_Map/Panel")->transform()->childCount(), 1);
    EXPECT_EQ(TextIn("Panel_Map/Panel/Button_Map_2/Text"), "晴天小花園");
    EXPECT_EQ(InPanel("Panel_Map/Panel_Avatar")->transform()->childCount(), 1);
    // The back key closes the chooser and takes the avatar away.
    h.PressKey(engine::KeyCode::Escape);
    h.Step(2);
    EXPECT_FALSE(Shown("Panel_Map"));
    EXPECT_EQ(InPanel("Panel_Map/Panel_Avatar")->transform()->childCount(), 0);
    // One back handler is left, so the pad and the chooser have both taken theirs away.
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
}

// A map entry: "user/sync" type 1 with the learner, then the stage map.
struct EntryCase {
    // Names the test and marks the "record" case, which is checked for the money of the reply.
    const char* what;
    Route reply;
    bool stage;
    std::string storedName;  // the first stored learner's name afterwards; "" for none left
    std::string dialog;
};
class MainMapEntryTest : public MainLearnersTest, public testing::WithParamInterface<EntryCase> {};

// The tap picks map and questions at once, then the learner is posted, and the reply decides
// whether the stage map opens.
TEST_P(MainMapEntryTest, SyncsTheLearnerAndOpensTheStageMapAsTheReplySays) {
    const EntryCase& c = GetParam();
    {
        server.On("/user/sync", c.reply);
        StartOffline(1);
        // Set short so that the "timeout" case, whose reply is delayed, runs out soon.
        Restful::Instance()->Timeout(1);
        OpenMaps();
        ASSERT_TRUE(h.Tap(std::string(kMaps) + "Panel/Button_Map_2"));
        // Checked without a step in between: map index and questions are set by the tap itself,
        // before any reply. Button 2 stands for index 1, whose map has one question.
        EXPECT_EQ(UserInfo::Instance()->currentMapIndex, 1);
        EXPECT_EQ(SystemManager::Instance()->questions.Count(), 1);
        // The sync goes out although the home screen was entered offline.
        ASSERT_TRUE(PumpUntil([this] { return Posts("user/sync") == 1; }, 5));
        JsonValue body = Body("user/sync");
        EXPECT_EQ(body.Get("type").ToInt(), 1);
        EXPECT_EQ(body.Get("name").ToString(), "學習者1");
        EXPECT_EQ(body.Get("user").Get("password").ToString(), "1210");
        if (c.stage) {
            ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }, 10));
            EXPECT_FALSE(LoadingPanel::IsShow());
            EXPECT_EQ(UserInfo::Instance()->CurrentUserIndex(), 0);
            EXPECT_EQ(Store().GetInt("current_user_index", -1), 0);
            const JsonValue& user = *UserInfo::Instance()->User();
            // Compares two truths: "money" must be 40 in the "record" case and must not be 40 in
            // the others.
            EXPECT_EQ(user.Get("money").ToInt() == 40, std::string(c.what) == "record");
        } else {
            EXPECT_EQ(CloseDialog(), c.dialog);
            // Gives a stage map that was opened by mistake the time to load before its absence is
            // checked.
            h.Step(30);
            EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_STAGE));
            // After a refusal the chooser stays up for the learner, who still exists; after a
            // deletion it closes.
            EXPECT_EQ(Shown("Panel_Map"), c.storedName != "");
        }
        const JsonValue stored = StoredUsers();
        EXPECT_EQ(stored.Count() > 0 ? stored[0].Get("name").ToString() : "", c.storedName);
        if (c.storedName.empty()) {
            // The deleted learner was the only one, so the carousel is left without a page and no
            // learner is picked.
            EXPECT_EQ(View().pageCount(), 0);
            EXPECT_EQ(UserInfo::Instance()->CurrentUserIndex(), -1);
        }
    }
}
// An error code stops the entry, and a name without a "user" record deletes the learner. The last
// three replies say nothing usable about the learner, so the stage map opens with the local
// record.
INSTANTIATE_TEST_SUITE_P(
    Replies, MainMapEntryTest,
    testing::Values(
        EntryCase{"record", Route::Json(R"({"name":"學習者1","user":{"name":"學習者1","password":"1210","money":40}})"),
                  true, "學習者1", ""},
        EntryCase{"refused", Route::Json(R"({"errcode":7,"msg":"同步失敗"})"), false, "學習者1", "同步失敗"},
        EntryCase{"deleted", Route::Json(R"({"name":"學習者1"})"), false, "", "學習者1 已被刪除。"},
        EntryCase{"closed", Route::Close(), true, "學習者1", ""},
        EntryCase{"timeout", Route::Json("{}").Delayed(5), true, "學習者1", ""},
        EntryCase{"notjson", Route::Text(200, "<html>oops</html>"), true, "學習者1", ""}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.what); });

class MainEntryDayTest : public MainLearnersTest, public testing::WithParamInterface<const char*> {};

TEST_P(MainEntryDayTest, ANewDayStartsTheDaysPlayTimeAtZeroAndTheSameDayKeepsIt) {
    const char* day = GetParam();
    {
        // The reply carries no record, so the date and seconds checked below come from the entry
        // itself.
        server.On("/user/sync", Route::Json("{}"));
        // Character 9 is the last digit of the date, which tells the two parameters apart:
        // "2026.01.02" gives day 2, the other day 3. Today is set before the start, so the whole
        // run sees the same date.
        PlayDate::SetToday(PlayDate(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{1},
                                                                 std::chrono::day{day[9] == '2' ? 2u : 3u}}));
        StartOffline(1);
        OpenMaps();
        ASSERT_TRUE(h.Tap(std::string(kMaps) + "Panel/Button_Map_2"));
        ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }, 10));
        const JsonValue& user = UserInfo::Instance()->users[0];
        EXPECT_EQ(user.Get("last_date").ToString(), day);
        // The learner was last there on 2026.01.02 with 300 seconds. The same day keeps them, and
        // the next one starts from 0.
        EXPECT_EQ(user.Get("today_seconds").ToInt(), std::string(day) == "2026.01.02" ? 300 : 0);
        // The date is shared by the whole process, so the set one is taken away again for the
        // tests that follow.
        PlayDate::SetToday(std::nullopt);
    }
}
INSTANTIATE_TEST_SUITE_P(Days, MainEntryDayTest, testing::Values("2026.01.02", "2026.01.03"));

TEST_F(MainLearnersTest, TheAccountPasswordOpensTheLearnerManager) {
    StartOffline(1);
    ASSERT_TRUE(UserInfo::Instance()->LocalPassword("secret-88"));
    ASSERT_TRUE(h.Tap(std::string(kHome) + "Button_UserManager"));
    const std::string field = "Canvas/MainPanel/Panel_Password_ID/InputField";
    auto okOn = [this] { return InPanel("Panel_Password_ID/Button_OK")->GetComponent<engine::Button>()->interactable; };
    // Seven characters leave OK off, and one more turns it on. The length alone decides that: the
    // password is still wrong, which shows when OK is tapped.
    ASSERT_TRUE(h.TypeText(field, "secret-"));
    EXPECT_FALSE(okOn());
    ASSERT_TRUE(h.TypeText(field, "9"));
    EXPECT_TRUE(okOn());
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Password_ID/Button_OK"));
    EXPECT_EQ(CloseDialog(), Say("input_password_error"));
    // A wrong password empties the field, so the right one below is typed in full.
    EXPECT_EQ(FieldText(field), "");
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_USER_MANAGER));

    ASSERT_TRUE(h.TypeText(field, "secret-88"));
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Password_ID/Button_OK"));
    ASSERT_TRUE(PumpUntil([] { return SceneManager::IsLoaded(Define::SCENE_USER_MANAGER); }, 5));
    EXPECT_FALSE(Shown("Panel_Password_ID"));
}

}  // namespace
