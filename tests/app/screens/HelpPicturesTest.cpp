// The pictures of the picture help. Each page shows the screen it explains,
// drawn by the SDL renderer offscreen and shifted so that the control the
// page explains lies under the page's finger. With ZG_UPDATE_HELP_PICTURES=1
// the pictures are drawn anew into assets/Helps (look at them before
// committing them); otherwise the test checks that each page of each finger
// table has its picture and its text in both languages.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/LearnerMapFixture.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/main/HelpScene.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/LanguageService.h"
#include "engine/core/Screen.h"
#include "engine/sdl/Fonts.h"
#include "engine/store/Resources.h"
#include "tests/engine/sdl/OffscreenPicture.h"

namespace {

using engine::GameObject;

// The picture's pixels: half a page unit each.
constexpr int kWidth = static_cast<int>(HelpScene::kPageWidth / 2);
constexpr int kHeight = static_cast<int>(HelpScene::kPageHeight / 2);
// The screen drawn at 0.9 page units to its reference pixel.
constexpr int kScreenWidth = 864;
constexpr int kScreenHeight = 486;
// From a finger's centre to its tip, unturned: finger 1 points up, finger 2 to the right.
constexpr float kTip = 50;

struct Page {
    std::string set;
    int page;
    std::string control;  // the object the page explains; "" for the whole screen
};

class HelpPicturesTest : public apptest::LearnerMapTest {
protected:
    engine::sdltest::OffscreenPicture screen{kScreenWidth, kScreenHeight};

    void SetUp() override {
        apptest::LearnerMapTest::SetUp();
        SetQuestions(R"([{"code":"T01","unit":1,"level":1},{"code":"T01","unit":1,"level":2},)"
                     R"({"code":"card","unit":1,"level":3},{"code":"T01","unit":2,"level":1},)"
                     R"({"code":"T01","unit":3,"level":1},{"code":"T01","unit":-1,"level":1}])");
        SetMapRecord(R"({"stars":[3,2,-10,2]})");
        Store()->SetInt("pp_help_role_小華", 1);
    }

    // Draws the screen as it is now and writes the picture of the page.
    void Write(const Page& page) {
        h.Advance(0.6);
        screen.Draw();
        ASSERT_NE(screen.shot(), nullptr);
        // Where the explained control goes in the picture: under the fingertip.
        float tx = kWidth / 2.0f, ty = kHeight / 2.0f;
        float cx = kScreenWidth / 2.0f, cy = kScreenHeight / 2.0f;
        const auto& fingers = HelpPanel::Fingers(page.set);
        if (!page.control.empty()) {
            ASSERT_LE(page.page, static_cast<int>(fingers.size()));
            const HelpPanel::Finger& f = fingers[page.page - 1];
            const float turn = f.rotation * 3.14159265f / 180;
            const float dx = f.finger == 2 ? kTip : 0, dy = f.finger == 2 ? 0 : kTip;
            const float tipX = f.x + dx * std::cos(turn) - dy * std::sin(turn);
            const float tipY = f.y + dx * std::sin(turn) + dy * std::cos(turn);
            tx = kWidth / 2.0f + tipX / 2, ty = kHeight / 2.0f - tipY / 2;
            const auto at = h.ScreenPointOf(page.control);
            ASSERT_TRUE(at) << page.control;
            cx = at->x * kScreenWidth / engine::Screen::width;
            cy = (engine::Screen::height - at->y) * kScreenHeight / engine::Screen::height;
        }
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 225, 215, 195));
        SDL_Rect from{static_cast<int>(std::lround(cx - tx)), static_cast<int>(std::lround(cy - ty)), kWidth, kHeight};
        SDL_Rect to{0, 0, kWidth, kHeight};
        SDL_BlitSurface(screen.shot(), &from, out, &to);
        const auto file = engine::Resources::Root() / "Helps" /
                          ("help_" + page.set + "_" + std::to_string(page.page) + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_EQ(IMG_SavePNG(out, file.c_str()), 0) << file;
        SDL_FreeSurface(out);
    }
    bool Updating() const { return std::getenv("ZG_UPDATE_HELP_PICTURES") != nullptr; }
};

const std::string kStage = "Canvas/";
const std::string kUnits = "Canvas/Scroll View/Viewport/Content/Panel_Page_1/";
const std::string kLevels = "Canvas/Panel_Level/Scroll View/Viewport/Content/Panel_Unit_1/Scroll View/Viewport/Content/";

TEST_F(HelpPicturesTest, EveryPageOfEveryTableHasItsPictureAndText) {
    if (Updating()) GTEST_SKIP() << "drawing the pictures";
    for (const std::string set : {"id", "user", "learn"}) {
        const int pages = static_cast<int>(HelpPanel::Fingers(set).size());
        for (int page = 1; page <= pages; ++page) {
            EXPECT_TRUE(HelpPanel::Picture(set, page)) << set << " " << page;
            const std::string key = "help_" + set + "_" + std::to_string(page);
            for (const char* language : {"Chinese", "English"}) {
                Language::LanguageService::Instance()->Language(Language::LanguageInfo(language));
                EXPECT_NE(Language::LanguageService::Text(key), key) << language << " " << key;
            }
        }
        EXPECT_FALSE(HelpPanel::Picture(set, pages + 1)) << set << " has a picture past its table";
    }
    Language::LanguageService::Instance()->Language(Language::LanguageInfo("Chinese"));
}

TEST_F(HelpPicturesTest, StageMapPictures) {
    if (!Updating()) GTEST_SKIP() << "set ZG_UPDATE_HELP_PICTURES=1 to draw the pictures";
    // Without the earphone hint and the message after it.
    Learners().isFinish = true;
    h.LoadScene(Define::SCENE_STAGE);
    h.Advance(1);
    const std::vector<Page> map = {
        {"user", 1, kStage + "Button_Back"},   {"user", 2, kStage + "Text_Map"},
        {"user", 3, kStage + "Button_Avatar"}, {"user", 4, kStage + "Button_Shop"},
        {"user", 5, kStage + "Button_Medal"},  {"user", 6, kStage + "Button_Info"},
        {"user", 7, kUnits + "Button_Unit_3"}, {"user", 9, kUnits + "Button_Unit_3/Text_Size"},
        {"user", 10, kStage + "Panel_Avatar"}, {"user", 11, kStage + "Text_Lock"},
        {"user", 15, kUnits + "Button_Unit_3/Text_Title"}};
    for (const Page& page : map) Write(page);
    // The level panel with its lucky card still to draw.
    SetMapRecord(R"({"stars":[3,2]})");
    Learners().isFinish = true;
    h.LoadScene(Define::SCENE_STAGE);
    h.Advance(1);
    ASSERT_TRUE(h.Tap(kUnits + "Button_Unit_1"));
    const std::vector<Page> levels = {{"user", 8, kLevels + "Button_Level_1"},
                                      {"user", 12, kLevels + "Button_Level_2"},
                                      {"user", 13, kLevels + "Button_Level_0/Image_Star_2"},
                                      {"user", 14, kLevels + "Button_Level_2/Text_Chance"}};
    for (const Page& page : levels) Write(page);
}

TEST_F(HelpPicturesTest, HomeScreenPictures) {
    if (!Updating()) GTEST_SKIP() << "set ZG_UPDATE_HELP_PICTURES=1 to draw the pictures";
    ASSERT_TRUE(Learners().SetUsers(JsonValue::Parse(
        R"([{"name":"小華","sex":1,"password":"1234","id":"u7"},{"name":"小明","sex":0,"password":"5678","id":"u8"}])")));
    Learners().Offline(1);
    MainPanel::isFirstInit = false;
    h.LoadScene(Define::SCENE_MAIN);
    h.Advance(1);
    const std::string home = "Canvas/MainPanel/Panel_Home/";
    const std::string pad = "Canvas/MainPanel/Panel_Password/";
    const std::string learner = home + "Scroll View/Viewport/Content/Panel_Page_1/Button_User_1";
    Write({"id", 1, learner});
    ASSERT_TRUE(h.Tap(learner));
    Write({"id", 2, pad + "Image_Digit_1"});
    for (const char* digit : {"1", "2", "3", "4"}) ASSERT_TRUE(h.Tap(pad + "Button_" + digit));
    Write({"id", 3, pad + "Button_OK"});
    ASSERT_TRUE(h.Tap(pad + "Button_OK"));
    Write({"id", 4, "Canvas/MainPanel/Panel_Map/Panel/Button_Map_1"});
    MainPanel::isFirstInit = true;
}

TEST_F(HelpPicturesTest, LearningRecordPictures) {
    if (!Updating()) GTEST_SKIP() << "set ZG_UPDATE_HELP_PICTURES=1 to draw the pictures";
    SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    SetMapRecord(R"({"stars":[3,2],"symbols":[[5,1],[3,4],[8,0],[1,3],[0,0],[2,2],[6,1],[0,0],[0,0],[4,0],[1,2]]})");
    h.LoadScene(Define::SCENE_LEARNINFO);
    h.Advance(1);
    Write({"learn", 1, ""});
    Write({"learn", 2, "LearnInfoPanel/Button_1"});
}

}  // namespace
