#include "app/screens/progress/UserManagerPanel.h"

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/screens/progress/LearnInfoPanel.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "engine/core/Transform.h"
#include "tests/app/StandinFixture.h"

namespace {

using engine::SceneManager;
using standin::Route;

// Paths end in a slash so that a child's name can be added directly. Later ones are built from
// earlier ones, so their order matters: these globals are initialised from top to bottom.
const std::string kRoot = "UserManagerPanel/";
const std::string kRows = kRoot + "Scroll View/Viewport/Content/";
const std::string kInfo = kRoot + "Panel_Info/";
const std::string kTop = kInfo + "Scroll View/Viewport/Content/Panel_Top/";
const std::string kStatistic = kRoot + "Panel_Statistic/";
const std::string kBottom = kStatistic + "Scroll View/Viewport/Content/Panel_Bottom/";
const std::string kPad = kRoot + "Panel_Password/";

std::string Row(int i) { return kRows + "User_" + std::to_string(i) + "/"; }
std::string MapRow(int m) { return kInfo + "Scroll View/Viewport/Content/Panel_Medium/Map_" + std::to_string(m) + "/"; }

// 42 × 42 counts with the given cells set.
std::string Confuses(const std::vector<std::tuple<int, int, int>>& cells) {
    std::vector<std::vector<int>> grid(42, std::vector<int>(42, 0));
    for (auto [row, column, count] : cells) grid[row][column] = count;
    std::string text = "[";
    for (int r = 0; r < 42; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < 42; ++c) text += (c ? "," : "") + std::to_string(grid[r][c]);
        text += "]";
    }
    return text + "]";
}

class UserManagerTest : public apptest::ScreenTestOf<apptest::StandinFixture> {
protected:
    int refreshes = 0;

    void SetUp() override {
        ScreenTestOf::SetUp();
        PlayDate::SetToday(PlayDate(std::chrono::year{2026} / 3 / 14));
        // Static and holding this, so TearDown has to clear it before the fixture is destroyed; a
        // later refresh would otherwise write into a dead object.
        MainPanel::updateUserCB = [this] { ++refreshes; };
        SystemManager::Instance()->maps = JsonValue::Parse(
            R"([{"id":"m1","name":"注音地圖","questions":[{"code":"T01","unit":1,"level":1},)"
            R"({"code":"E01","unit":-2,"level":1},{"code":"T02","unit":3,"level":1,"unit_text":"複習"}]},)"
            R"({"id":"m2","name":"詞語地圖","questions":[]}])");
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        MainPanel::updateUserCB = nullptr;
        ScreenTestOf::TearDown();
    }
    void SignIn() {
        Learners().access_token = "token";
        Restful::Instance()->Authorization("Bearer token");
    }
    // True once the loading panel is gone, in spite of the name, so callers assert it to wait for
    // a request to end.
    bool Busy() { return PumpUntil([] { return !LoadingPanel::IsShow(); }); }
    void TypeCode(const std::string& digits) {
        for (char d : digits) ASSERT_TRUE(h.Tap(kPad + "Button_" + std::string(1, d)));
    }
    std::string Digits() {
        std::string code;
        for (int i = 1; i <= 4; ++i) code += TextAt(kPad + "Image_" + std::to_string(i) + "/Text");
        return code;
    }
};

// The share is the mean of last_percents, (0.5 + 1) / 2 = 75.0%, and 0.0% without any. The first
// learner last played the day before, so the 300 seconds of today go back to 0 and last_date moves
// on; the second has no counters and gets zeros.
TEST_F(UserManagerTest, RowsShowPlayTimeAndRecentAccuracyAndStartTodayAtZero) {
    UseLearners(R"([{"name":"小明","total_seconds":90061,"today_seconds":300,"last_date":"2026.03.13",)"
                R"("last_percents":[0.5,1]},{"name":"一個名字很長很長的小朋友","last_date":"2026.03.14"}])");
    Open(Define::SCENE_USER_MANAGER);
    EXPECT_EQ(TextAt(Row(0) + "Text_Name"), "小明");
    EXPECT_EQ(TextAt(Row(0) + "Text_Time"), "1時 1分");
    EXPECT_EQ(TextAt(Row(0) + "Text_Percent"), "75.0%");
    EXPECT_EQ(TextAt(Row(1) + "Text_Time"), "0時 0分");
    EXPECT_EQ(TextAt(Row(1) + "Text_Percent"), "0.0%");
    EXPECT_NE(At(Row(0) + "Panel_Avatar/Panel_Avatar"), nullptr);
    JsonValue saved = Saved();
    EXPECT_EQ(saved[0]["today_seconds"].ToInt(), 0);
    EXPECT_EQ(saved[0]["last_date"].ToString(), "2026.03.14");
    EXPECT_EQ(saved[1]["today_seconds"].ToJson(), "0");
    EXPECT_EQ(saved[1]["total_seconds"].ToJson(), "0");
    EXPECT_FALSE(At(kRoot + "Scroll View/Image_Top"));
}

// 3700 seconds are 1 hour, 1 minute and 40 seconds, with the seconds dropped; 90061 are 1 day, 1
// hour, 1 minute and 1 second. Map m1 has 2 right of 3, which the text cuts to 66% while the bar
// keeps 0.6667. The second map has no record and shows 0%.
TEST_F(UserManagerTest, TheInformationPageShowsDatesTimesAndEachMapsAccuracy) {
    UseLearners(R"([{"name":"小明"},{"name":"小華","register_date":"2025.09.01","last_date":"2026.03.14",)"
                R"("today_seconds":3700,"total_seconds":90061,"maps":{"m1":{"units":[[2,1],[0,0]]}}}])");
    Open(Define::SCENE_USER_MANAGER);
    ASSERT_TRUE(h.Tap(Row(1) + "Button_Info"));
    h.Step();
    EXPECT_EQ(TextAt(kInfo + "Text"), "小華");
    EXPECT_EQ(TextAt(kTop + "Text_Register"), "註冊日期：2025.09.01");
    EXPECT_EQ(TextAt(kTop + "Text_Last"), "上次遊玩：2026.03.14");
    EXPECT_EQ(TextAt(kTop + "Text_Today"), "今日遊玩：1時 1分");
    EXPECT_EQ(TextAt(kTop + "Text_Total"), "累計遊玩：1天 1時 1分");
    // Opening a learner's page also makes that learner the current one, and the choice is stored.
    EXPECT_EQ(Store()->GetInt("current_user_index"), 1);
    EXPECT_EQ(TextAt(MapRow(0) + "Text"), "注音地圖");
    EXPECT_EQ(TextAt(MapRow(0) + "Panel/Text_Percent"), "66%");
    EXPECT_NEAR(At(MapRow(0) + "Panel/Image")->transform()->localScale.x, 0.6667f, 1e-4);
    EXPECT_EQ(TextAt(MapRow(1) + "Panel/Text_Percent"), "0%");

    // The page's back action goes back to the list.
    h.PressKey(engine::KeyCode::Escape);
    // The first Escape takes away the page alone; the list stays until the second one.
    EXPECT_FALSE(At(kRoot + "Panel_Info"));
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_USER_MANAGER));
    h.PressKey(engine::KeyCode::Escape);
    h.Step(), h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_USER_MANAGER));
}

TEST_F(UserManagerTest, TheStatisticsPageShowsUnitsAndTheFiveMostConfusedPairs) {
    // Pairs answered for each other n times in a row's d askings have the share n / d: (1,2) 0.1; (3,4) only one
    // way, 0.05, not listed; (38,39), whose empty first tone shows no picture, 0.5; then 0.4, 0.3, 0.2, 0.15
    // and 0.12, of which the five largest show.
    std::vector<std::tuple<int, int, int>> cells = {{2, 2, 9}, {2, 3, 1}, {3, 3, 1}};
    // An entry is a, b, n, d with indexes from 0. For {0, 1, 1, 10} row 0 gets 1 in column 1 and 9
    // on the diagonal, 10 in all, and row 1 mirrors it. No index may occur in two entries, since
    // Confuses would overwrite the diagonal count.
    for (auto [a, b, n, d] : std::vector<std::tuple<int, int, int, int>>{
             {0, 1, 1, 10}, {37, 38, 5, 10}, {5, 6, 4, 10}, {7, 8, 3, 10}, {9, 10, 2, 10}, {11, 12, 3, 20},
             {13, 14, 3, 25}}) {
        cells.insert(cells.end(), {{a, b, n}, {a, a, d - n}, {b, a, n}, {b, b, d - n}});
    }
    std::string confuses = Confuses(cells);
    UseLearners(R"([{"name":"小明","maps":{"m1":{"units":[[2,1],[0,0],[1,3],[5,0]],"confuses":)" + confuses + "}}}]");
    Open(Define::SCENE_USER_MANAGER);
    ASSERT_TRUE(h.Tap(Row(0) + "Button_Info"));
    h.Step();
    ASSERT_TRUE(h.Tap(MapRow(0)));
    h.Step();
    EXPECT_EQ(TextAt(kStatistic + "Text"), "注音地圖");
    // Unit 1 gets the unit label, unit -2 the test label without its sign, and the third shows its
    // unit_text instead. The fourth count pair belongs to no question, so its label is empty, yet
    // its 5 of 5 still show as 100%.
    const char* labels[] = {"單元 1", "測驗 2", "複習", ""};
    const char* percents[] = {"66%", "0%", "25%", "100%"};
    for (int k = 0; k < 4; ++k) {
        std::string unit = kBottom + "Panel_Units/Unit_" + std::to_string(k) + "/";
        EXPECT_EQ(TextAt(unit + "Text_Unit"), labels[k]) << k;
        EXPECT_EQ(TextAt(unit + "Text_Percent"), percents[k]) << k;
    }
    EXPECT_NEAR(At(kBottom + "Panel_Units/Unit_0/Panel/Image")->transform()->localScale.x, 0.6667f, 1e-4);

    std::vector<std::string> shown;
    // Looks for one row more than the five expected, so a sixth would end up in the list and fail
    // the comparison.
    for (int i = 0; i < 6; ++i) {
        std::string row = kBottom + "Panel_Confuses/Confuse_" + std::to_string(i) + "/";
        if (!At(row)) break;
        shown.push_back(TextAt(row + "Text_Percent"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"50%", "40%", "30%", "20%", "15%"}));
    EXPECT_FALSE(At(kBottom + "Panel_Confuses/Confuse_0/Image_1/Image"));
    EXPECT_TRUE(At(kBottom + "Panel_Confuses/Confuse_0/Image_2/Image"));
    EXPECT_TRUE(At(kBottom + "Panel_Confuses/Confuse_1/Image_1/Image"));

    std::vector<UserManagerPanel::ConfuseItem> pairs =
        UserManagerPanel::ConfusedPairs(JsonValue::Parse(confuses));
    // ConfusedPairs gives back all seven two-way pairs, largest share first; the cut to five
    // belongs to the page. Its names count from 1, so index 0 is "1" and indexes 37 and 38 are
    // "38" and "39".
    ASSERT_EQ(pairs.size(), 7u);
    EXPECT_EQ(pairs[6].question, "1");
    EXPECT_EQ(pairs[6].answer, "2");
    EXPECT_FLOAT_EQ(pairs[6].percent, 0.1f);
    EXPECT_EQ(pairs[0].question, "38");
    EXPECT_EQ(pairs[0].answer, "39");
}

TEST_F(UserManagerTest, ACodeChangeIsStoredOnlyWhenTheServerTookIt) {
    struct Case {
        const char* what;
        Route route;
        const char* message;
        bool stored;
    };
    const Case cases[] = {
        {"taken", Route::Json("{}"), "更新成功！", true},
        {"refused", Route::Json(R"({"errcode":3,"msg":"找不到這位學習者"})"), "找不到這位學習者", false},
        {"no reply", Route::Close(), "連線逾時，請檢查網路後再試一次。", false},
        {"a proxy page", Route::Text(502, "<html>bad gateway</html>"), "伺服器沒有回應，請稍後再試。", false},
        {"a time-out", Route::Json("{}").Delayed(3), "連線逾時，請檢查網路後再試一次。", false},
        {"a malformed reply", Route::Json(R"({"errcode":)"), "", false},
    };
    // A limit of 1 against a reply delayed by 3 makes the time-out row fail in the client.
    Restful::Instance()->Timeout(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.On("/user/update-password", c.route);
        // The current learner is the first while the code of the second is changed, so the change
        // has to follow the tapped row.
        UseLearners(R"([{"name":"小明","password":"1111"},{"name":"小華","password":"2222"}])", 0);
        for (const std::string& scene : {Define::SCENE_USER_MANAGER, Define::SCENE_MESSAGE})
            if (SceneManager::IsLoaded(scene)) SceneManager::UnloadSceneAsync(scene);
        h.Step(), h.Step();
        Open(Define::SCENE_USER_MANAGER);
        ASSERT_TRUE(h.Tap(Row(1) + "Button_Password"));
        EXPECT_FALSE(Interactable(kPad + "Button_OK"));
        TypeCode("5678");
        EXPECT_TRUE(Interactable(kPad + "Button_OK"));
        ASSERT_TRUE(h.Tap(kPad + "Button_OK"));
        ASSERT_TRUE(Busy());
        if (*c.message) EXPECT_EQ(Dialog(), c.message);
        else EXPECT_NE(Dialog(), "<none>");
        JsonValue sent = JsonValue::Parse(server.RequestsTo("/user/update-password").back().body);
        EXPECT_EQ(sent.ToJson(), R"({"name":"小華","password":"5678"})");
        EXPECT_EQ(Saved()[1]["password"].ToString(), c.stored ? "5678" : "2222");
        EXPECT_EQ(Saved()[0]["password"].ToString(), "1111");
        // On a failure the pad stays open with its four digits, so the code can be sent again; on
        // success it closes.
        EXPECT_EQ(At(kRoot + "Panel_Password") != nullptr, !c.stored);
        if (!c.stored) { EXPECT_EQ(Digits(), "5678"); }
        Answer(apptest::kDialogEnter);
        // After a change the back key goes straight to the page below the pad.
        h.PressKey(engine::KeyCode::Escape);
        h.Step(), h.Step();
        // Escape acts on what is left: after a success there is no pad, so the screen closes, and
        // after a failure it closes the pad and leaves the list.
        EXPECT_EQ(SceneManager::IsLoaded(Define::SCENE_USER_MANAGER), !c.stored);
        // The typed code must not show up in the log. Errors need no count here, since TearDown
        // accepts none.
        EXPECT_EQ(h.CountLogged(engine::LogType::Log, "5678") + h.CountLogged(engine::LogType::Warning, "5678"), 0);
    }
}

TEST_F(UserManagerTest, ThePadTakesFourDigitsAndForgetsThemOnCancel) {
    UseLearners(R"([{"name":"小明"}])");
    Open(Define::SCENE_USER_MANAGER);
    ASSERT_TRUE(h.Tap(Row(0) + "Button_Password"));
    // The fifth digit is dropped, so the code stays 1234; Backspace then takes off one digit and
    // Delete the rest.
    TypeCode("12345");
    EXPECT_EQ(Digits(), "1234");
    ASSERT_TRUE(h.Tap(kPad + "Button_Backspace"));
    EXPECT_EQ(Digits(), "123");
    EXPECT_FALSE(Interactable(kPad + "Button_OK"));
    ASSERT_TRUE(h.Tap(kPad + "Button_Delete"));
    EXPECT_EQ(Digits(), "");
    TypeCode("98");
    ASSERT_TRUE(h.Tap(kPad + "Button_Cancel"));
    EXPECT_FALSE(At(kRoot + "Panel_Password"));
    ASSERT_TRUE(h.Tap(Row(0) + "Button_Password"));
    EXPECT_EQ(Digits(), "");
}

// The server is asked only for a signed-in account and a learner with a server id; if one of them
// is missing, the removal is local and sends nothing. Once a request goes out, any result but an
// accepted one keeps the learner and the row and brings a dialog.
TEST_F(UserManagerTest, ARemovalAskedOfTheServerHappensOnlyWhenTheServerTookIt) {
    struct Case {
        const char* what;
        bool signedIn;
        const char* id;
        Route route;
        bool removed;
        int requests;
    };
    const Case cases[] = {
        {"no account", false, "u-7", Route::Json("{}"), true, 0},
        {"no server id", true, "", Route::Json("{}"), true, 0},
        {"taken", true, "u-7", Route::Json("{}"), true, 1},
        {"refused", true, "u-7", Route::Json(R"({"errcode":2,"msg":"無法刪除"})"), false, 1},
        {"server error", true, "u-7", Route::Text(500, ""), false, 1},
        {"no reply", true, "u-7", Route::Close(), false, 1},
        {"a time-out", true, "u-7", Route::Json("{}").Delayed(3), false, 1},
        {"a malformed reply", true, "u-7", Route::Json("[1,"), false, 1},
    };
    Restful::Instance()->Timeout(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.On("/user/remove", c.route);
        // The recorded requests pile up over the rows, so the count from before is subtracted
        // afterwards.
        size_t before = server.RequestsTo("/user/remove").size();
        Learners().access_token = c.signedIn ? "token" : "";
        UseLearners(std::string(R"([{"name":"小明","id":"u-1"},{"name":"小華","id":")") + c.id + R"("}])");
        refreshes = 0;
        for (const std::string& scene : {Define::SCENE_USER_MANAGER, Define::SCENE_MESSAGE})
            if (SceneManager::IsLoaded(scene)) SceneManager::UnloadSceneAsync(scene);
        h.Step(), h.Step();
        Open(Define::SCENE_USER_MANAGER);
        ASSERT_TRUE(h.Tap(Row(1) + "Button_Remove"));
        EXPECT_EQ(Dialog(), "確定要刪除這位學習者嗎？");
        Answer(apptest::kDialogOk);
        ASSERT_TRUE(Busy());
        h.Step(), h.Step();
        EXPECT_EQ(server.RequestsTo("/user/remove").size() - before, static_cast<size_t>(c.requests));
        if (c.requests) {
            EXPECT_EQ(JsonValue::Parse(server.RequestsTo("/user/remove").back().body).ToJson(), R"({"id":"u-7"})");
        }
        EXPECT_EQ(Saved().Count(), c.removed ? 1 : 2);
        // The callback runs once for a removal and not at all when the learner stays; the counter
        // is reset for each row.
        EXPECT_EQ(refreshes, c.removed ? 1 : 0);
        EXPECT_EQ(At(Row(1)) != nullptr, !c.removed);
        if (!c.removed) { EXPECT_NE(Dialog(), "<none>"); }
    }
}

// The tapped row changes the stored current learner from 0 to 1, and the record shows that
// learner's name in its title. isMultipleMap is static: it is true while the record is open from
// here and must be false again after Escape.
TEST_F(UserManagerTest, TheLearningRecordOpensOverTheListForEveryMap) {
    UseLearners(R"([{"name":"小明"},{"name":"小華"}])", 0);
    Open(Define::SCENE_USER_MANAGER);
    ASSERT_TRUE(h.Tap(Row(1) + "Button_Learn"));
    h.Step(), h.Step();
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_LEARNINFO));
    EXPECT_TRUE(LearnInfoPanel::isMultipleMap);
    EXPECT_EQ(Store()->GetInt("current_user_index"), 1);
    EXPECT_EQ(TextAt("LearnInfoPanel/Image_Title/Text_Title"), "小華: 學習資訊");
    EXPECT_EQ(TextAt("LearnInfoPanel/Text_Map"), "注音地圖");
    h.PressKey(engine::KeyCode::Escape);
    h.Step(), h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LEARNINFO));
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_USER_MANAGER));
    EXPECT_FALSE(LearnInfoPanel::isMultipleMap);
}

}  // namespace
