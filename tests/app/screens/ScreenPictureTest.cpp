// The reward and record screens as a person sees them: drawn by the SDL
// renderer offscreen with the CJK font and realistic learners, and compared
// with their reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenTestSupport.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/screens/rewards/ShopPanel.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "engine/sdl/Fonts.h"
#include "tests/engine/sdl/ReferencePicture.h"

namespace {

const std::filesystem::path kReferences = std::filesystem::path(ZG_FIXTURE_DIR) / "app";

// Half the reference size.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

class ScreenPictureTest : public apptest::ScreenTest {
protected:
    // Made before any frame, so the UI breaks lines with the renderer's fonts.
    engine::sdltest::OffscreenPicture picture{kWidth, kHeight};

    void SetUp() override {
        apptest::ScreenTest::SetUp();
        engine::Fonts cjk;
        // A fatal failure in SetUp makes gtest skip the test body, so a font that does not open is
        // reported by its path and not as a set of differing pictures.
        ASSERT_NE(cjk.Text(48), nullptr) << "the CJK font " << engine::Fonts::RegularPath() << " does not open";
        PlayDate::SetToday(PlayDate(std::chrono::year{2026} / 3 / 14));
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        apptest::ScreenTest::TearDown();
    }
    // Lets half a second of harness time go by before drawing, so that what the last tap started
    // has moved on before the comparison.
    void Expect(const std::string& file) {
        h.Advance(0.5);
        picture.Draw();
        engine::sdltest::ExpectMatchesReference(picture, kReferences / file);
    }
};

TEST_F(ScreenPictureTest, Shop) {
    // The stored date equals the day fixed in SetUp, so the shop shows the ten names below. An
    // older date would make it draw a new set at opening, and the picture would change.
    Store()->SetString(ShopPanel::kLastShopDateKey, "2026-03-14");
    Store()->SetString(ShopPanel::kShopItemNamesKey,
                       "cloth_6,cloth_3,pants_3,pants_8,acc_8_2,glasses_1,hair_3_2,hair_5,hat_3,hat_5");
    // The learner owns pants_8 and hat_5, the fourth and tenth names, so the picture has owned
    // items beside ones for sale. The factor 0.5 halves the prices: an item of 1800 coins shows
    // 900.
    UseLearners(R"([{"name":"小明","sex":1,"money":12345,"items":["pants_8","hat_5"],"shop_item_off":0.5}])");
    Open(Define::SCENE_SHOP);
    Expect("shop.png");
}

}  // namespace

namespace {

TEST_F(ScreenPictureTest, AvatarEditor) {
    UseLearners(R"([{"name":"小華","sex":0,"items":["cloth_3","cloth_4","cloth_5","cloth_6","cloth_7","cloth_9",)"
                R"("cloth_10","cloth_11","cloth_12","cloth_13","cloth_14","hat_5","acc_8_2"]}])");
    Open(Define::SCENE_AVATAR);
    ASSERT_TRUE(h.Tap("AvatarPanel/Panel_Menu/Button_7"));
    h.Step();
    ASSERT_TRUE(h.Tap("AvatarPanel/Scroll View/Viewport/Content/cloth_4"));
    Expect("avatar.png");
}

}  // namespace

namespace {

// Not valid JSON alone: the text stops right after the confuses key, ConfusesText supplies the
// value, and kManagerRest closes the learner and adds two more.
const char* kManagerLearners =
    R"([{"name":"小明","sex":1,"register_date":"2025.09.01","last_date":"2026.03.14","today_seconds":1260,)"
    R"("total_seconds":90061,"last_percents":[0.5,1],"items":["hat_3"],"avatar":["face_a_color_2","eyebrow_1",)"
    R"("eyes_1","nose_4","mouth_1","hair_1_2","cloth_1","pants_1","hat_3",""],)"
    R"("maps":{"m1":{"units":[[12,3],[5,5],[2,6]],"confuses":)";
// The three braces close m1, maps and the first learner, in that order. The second learner has a
// long name and few fields, and the third last played a day before the fixed one.
const char* kManagerRest =
    R"(}}},{"name":"一個名字很長很長的小朋友","sex":0,"last_date":"2026.03.14","total_seconds":4000,)"
    R"("last_percents":[0.25]},{"name":"小華","sex":0,"last_date":"2026.03.13"}])";

// Builds the 42 by 42 count table as JSON, with 8 on the diagonal. Rows 0 and 1 hold 2 in each
// other's column, so row 0 reads 8, 2 and then zeros; row 22 holds 3 in column 23 with nothing the
// other way.
std::string ConfusesText() {
    std::string text = "[";
    for (int r = 0; r < 42; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < 42; ++c) {
            int n = r == c ? 8 : (r == 0 && c == 1) || (r == 1 && c == 0) ? 2 : (r == 22 && c == 23) ? 3 : 0;
            if ((r == 37 && c == 38) || (r == 38 && c == 37)) n = 4;
            text += (c ? "," : "") + std::to_string(n);
        }
        text += "]";
    }
    return text + "]";
}

class ManagerPictureTest : public ScreenPictureTest {
protected:
    void SetUp() override {
        ScreenPictureTest::SetUp();
        // The three units match the three count pairs of the learner's m1 in order, so unit 1 has
        // [12,3], which is 12 of 15 or 80%. The second map has no questions and no record.
        SystemManager::Instance()->maps = JsonValue::Parse(
            R"([{"id":"m1","name":"注音符號地圖","questions":[{"code":"T01","unit":1,"level":1},)"
            R"({"code":"T02","unit":2,"level":1,"unit_text":"聲調練習"},{"code":"E01","unit":-3,"level":1}]},)"
            R"({"id":"m2","name":"詞語地圖","questions":[]}])");
        UseLearners(std::string(kManagerLearners) + ConfusesText() + kManagerRest);
        Open(Define::SCENE_USER_MANAGER);
    }
};

TEST_F(ManagerPictureTest, LearnerList) { Expect("user_manager.png"); }

TEST_F(ManagerPictureTest, InformationAndStatisticsPages) {
    ASSERT_TRUE(h.Tap("UserManagerPanel/Scroll View/Viewport/Content/User_0/Button_Info"));
    Expect("user_info.png");
    ASSERT_TRUE(h.Tap("UserManagerPanel/Panel_Info/Scroll View/Viewport/Content/Panel_Medium/Map_0"));
    Expect("user_statistic.png");
}

TEST_F(ManagerPictureTest, CodePad) {
    ASSERT_TRUE(h.Tap("UserManagerPanel/Scroll View/Viewport/Content/User_0/Button_Password"));
    // Three of the four digits, so the picture shows a part-filled pad whose OK button is not yet
    // enabled.
    for (const char* key : {"3", "1", "4"}) ASSERT_TRUE(h.Tap(std::string("UserManagerPanel/Panel_Password/Button_") + key));
    Expect("user_password.png");
}

}  // namespace

namespace {

TEST_F(ManagerPictureTest, LearningRecord) {
    SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    // Added to the live learner after the list is open but before Button_Learn opens the record.
    // There are 42 pairs, as many as the confusion table has rows.
    Learners().users[0]["maps"]["m1"]["symbols"] = JsonValue::Parse(
        "[[5,1],[3,4],[8,0],[1,3],[0,0],[2,2],[6,1],[0,0],[0,0],[4,0],[1,2],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],"
        "[0,0],[0,0],[0,0],[0,0],[3,1],[2,2],[3,0],[5,0],[2,0],[0,0],[0,0],[0,0],[0,0],[1,3],[0,0],[0,0],[0,0],"
        "[0,0],[0,0],[0,0],[4,4],[6,0],[2,3],[0,0],[0,0]]");
    Learners().users[0]["maps"]["m1"]["pinyins"] = JsonValue::Parse(R"({"22-33":[2,1],"23-25":[1,0]})");
    ASSERT_TRUE(h.Tap("UserManagerPanel/Scroll View/Viewport/Content/User_0/Button_Learn"));
    h.Step(), h.Step();
    ASSERT_TRUE(h.Tap("LearnInfoPanel/Button_1"));
    Expect("learn_info.png");
    ASSERT_TRUE(h.Tap("LearnInfoPanel/Button_Extra"));
    ASSERT_TRUE(h.Tap("LearnInfoPanel/Panel_Extra/Button_8"));
    Expect("learn_info_extra.png");
}

}  // namespace

namespace {

// The new-learner form filled in, its second sex chosen and its years open.
TEST_F(ScreenPictureTest, NewLearnerForm) {
    UseLearners("[]");
    Open(Define::SCENE_USER_NEW);
    const std::string form = "Canvas_UserNew/UserNewPanel/Panel_UserNew/";
    ASSERT_TRUE(h.TypeText(form + "InputField_Account", "一個名字很長很長的小朋友"));
    ASSERT_TRUE(h.TypeText(form + "InputField_Password", "2468"));
    ASSERT_TRUE(h.Tap(form + "Toggle_2"));
    ASSERT_TRUE(h.Tap(form + "Toggle_Privacy"));
    Expect("user_new.png");
    ASSERT_TRUE(h.Tap(form + "Dropdown_Year"));
    Expect("user_new_years.png");
}

}  // namespace

namespace {

// The stage map's help on its third page: the picture, its finger and its text.
TEST_F(ScreenPictureTest, PictureHelp) {
    // Static, so it is set before the scene opens and cleared at the end; otherwise the value
    // would carry over into later tests.
    HelpPanel::type = "user";
    Open(Define::SCENE_HELP);
    ASSERT_TRUE(h.Tap("Canvas_Help/HelpPanel/Scroll View/Button_Right"));
    // Gives the move to the second page time to finish, so that the next tap goes on to the third.
    h.Advance(0.5);
    ASSERT_TRUE(h.Tap("Canvas_Help/HelpPanel/Scroll View/Button_Right"));
    Expect("help.png");
    HelpPanel::type.clear();
}

}  // namespace

namespace {

// The home screen's menu of an offline device: the account part and the row of menu items.
TEST_F(ScreenPictureTest, HomeMenu) {
    UseLearners(R"([{"name":"小明","sex":1,"password":"1234"}])");
    Learners().Offline(1);
    // Static like the help type: set before the main scene loads and put back to true at the end
    // for later tests.
    MainPanel::isFirstInit = false;
    h.LoadScene(Define::SCENE_MAIN);
    h.Advance(0.6);
    ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
    Expect("home_menu.png");
    MainPanel::isFirstInit = true;
}

}  // namespace
