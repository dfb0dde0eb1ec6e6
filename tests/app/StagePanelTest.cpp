#include "app/screens/stage/StagePanel.h"

#include <string>
#include <vector>

#include "LearnerMapFixture.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/PlayDate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "tests/app/GameTestMiniGame.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

const std::string kStage = "Canvas/Scroll View/Viewport/Content/";
const std::string kLevels = "Canvas/Panel_Level/Scroll View/Viewport/Content/";
const char* kLockKey = "pp_lock_seconds_u7";
const char* kLockTimeKey = "pp_lock_time_u7";
// The key joins the learner's and the map's name, so each map has its own flag.
const char* kMedalFlag = "pp_medal_new_小華_晴天小花園";

// Unit 1: levels 1 and 2, a card level and a level whose mini-game is not in the build
// (ordinals 0 to 3); the test unit -1 (ordinal 4); unit 2 (ordinal 5).
const char* kQuestions = R"([
    {"code":"T01","unit":1,"level":1},
    {"code":"T01","unit":1,"level":2},
    {"code":"card","unit":1,"level":3},
    {"code":"X99","unit":1,"level":4},
    {"code":"T01","unit":-1,"level":1},
    {"code":"T01","unit":2,"level":1}])";

// Both numbers count from 1, and the unit is named by its place in the map, not by its own number:
// in kQuestions the test unit -1 is Button_Test_2 and unit 2 is Button_Unit_3.
std::string UnitButton(int page, const std::string& kind, int unit) {
    return kStage + "Panel_Page_" + std::to_string(page) + "/Button_" + kind + "_" + std::to_string(unit);
}
// Takes the unit's place from 1, but the level's ordinal from 0 across the whole map: the test
// unit's level is in panel 2 with ordinal 4.
std::string LevelButton(int unit, int ordinal) {
    return kLevels + "Panel_Unit_" + std::to_string(unit) + "/Scroll View/Viewport/Content/Button_Level_" +
           std::to_string(ordinal);
}

class StagePanelTest : public apptest::LearnerMapTest {
protected:
    // The base goes first, as it provides the learner and store used below. X99 gets no scene,
    // which the test of a level without its mini-game relies on. The saved help flag of 1 stands
    // for a learner who has already seen the help; the first-opening test sets it back to 0.
    void SetUp() override {
        LearnerMapTest::SetUp();
        SetQuestions(kQuestions);
        apptest::Game_TST::Reset();
        SceneManager::Register("Game_T01", apptest::Game_TST::Build);
        SceneManager::Register(Define::SCENE_MAIN, [](engine::Scene&) { GameObject::Create("Main stand-in"); });
        Store()->SetInt("pp_help_role_小華", 1);
    }
    void TearDown() override {
        // The app's own scenes come back with the next test's registration.
        SceneManager::Unregister(Define::SCENE_MAIN);
        SceneManager::Unregister("Game_T01");
        // These callbacks are static and would outlive the test that set them.
        CardPanel::finalCB = nullptr;
        FinishPanel::finalCB = nullptr;
        LearnerMapTest::TearDown();
    }

    // Opens the stage map; without the hint, as after a finish certificate.
    StagePanel& Open(bool hint = true) {
        // Set before loading because the panel decides on the hint while opening.
        Learners().isFinish = !hint;
        h.LoadScene(Define::SCENE_STAGE);
        h.Step();
        return *GameObject::Find("Canvas")->GetComponent<StagePanel>();
    }
    // Opens the stage map on the stars, then unit 1's level panel, and taps the level.
    void TapLevel(const std::string& stars, int ordinal) {
        // The stars decide what can be tapped: a level opens once the one before it has an entry,
        // so a list of n entries reaches up to ordinal n.
        SetMapRecord(std::string(R"({"stars":)") + stars + "}");
        Open();
        EXPECT_TRUE(h.Tap(UnitButton(1, "Unit", 1)));
        EXPECT_TRUE(Shown("Canvas/Panel_Level"));
        EXPECT_TRUE(h.Tap(LevelButton(1, ordinal)));
    }
    static bool Shown(const std::string& path) { return At(path) != nullptr; }
    // A missing object or image gives a null sprite, so a comparison fails instead of crashing.
    static engine::SpriteRef SpriteAt(const std::string& path) {
        GameObject* object = At(path);
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : nullptr;
    }
    static bool Loaded(const std::string& scene) { return SceneManager::IsLoaded(scene); }
};

TEST_F(StagePanelTest, AFirstOpeningShowsTheLearnerTheFirstUnitAndTheEarphoneHint) {
    // Without a money entry the panel takes 0 and saves it.
    Learner().Remove("money");
    Store()->SetInt("pp_help_role_小華", 0);
    StagePanel& stage = Open();
    EXPECT_EQ(TextAt("Canvas/Text_Map"), kMapName);
    EXPECT_EQ(TextAt("Canvas/Text_Account"), "小華");
    EXPECT_EQ(TextAt("Canvas/Text_Money"), "0");
    EXPECT_EQ(SavedLearner().Get("money").ToJson(), "0") << "saved at once";
    // Six levels in kQuestions less the card.
    EXPECT_EQ(Learners().levelCount, 5);
    EXPECT_EQ(stage.map().units.size(), 3u);

    EXPECT_TRUE(Interactable(UnitButton(1, "Unit", 1)));
    EXPECT_EQ(TextAt(UnitButton(1, "Unit", 1) + "/Text_Title"), "單元1");
    // Three game levels at three stars each; the card counts for nothing.
    EXPECT_EQ(TextAt(UnitButton(1, "Unit", 1) + "/Text_Size"), "0/9");
    EXPECT_FALSE(Interactable(UnitButton(1, "Test", 2)));
    EXPECT_EQ(TextAt(UnitButton(1, "Test", 2) + "/Text_Title"), "") << "a test unit's button has no title";
    // Lock sprite 1 is for test units, 0 for ordinary ones.
    EXPECT_EQ(SpriteAt(UnitButton(1, "Test", 2)), stage.unitBtnLockSprites[1]);
    EXPECT_EQ(SpriteAt(UnitButton(1, "Unit", 3)), stage.unitBtnLockSprites[0]);

    EXPECT_TRUE(Shown("Canvas/Image_Earphone"));
    EXPECT_EQ(Plays("earphone_3"), 1);
    // 1.9 and then 0.2 seconds put the checks on both sides of the two-second delay.
    h.Advance(1.9);
    EXPECT_FALSE(MessagePanel::isShow()) << "not before two seconds";
    h.Advance(0.2);
    EXPECT_EQ(HelpPanel::type, "user");
    EXPECT_EQ(Store()->GetInt("pp_help_role_小華", 0), 1);
    EXPECT_EQ(Dialog(), "使用完畢請點擊「離開」到主畫面");
    EXPECT_TRUE(h.RunUntil([] { return !Shown("Canvas/Image_Earphone"); }, 2));
}

struct ReturnRow {
    const char* name;
    int questionIndex;
    int reopened;  // the unit index reopened, -1 for none
    int page;
};

// The questionIndex left in the room tells the map where the learner comes from. Entry 5 belongs
// to the sixth unit, so the map turns to page 1, since a page holds five units, and the level
// panel opens at 5, since it has a page per unit. Entry 0 reopens nothing, and the earphone hint
// shows instead.
TEST_F(StagePanelTest, ComingBackFromALevelReopensItsUnit) {
    const char* questions = R"([
        {"code":"T01","unit":0,"level":1},{"code":"T01","unit":1,"level":1},{"code":"T01","unit":2,"level":1},
        {"code":"T01","unit":3,"level":1},{"code":"T01","unit":4,"level":1},{"code":"T01","unit":-1,"level":1}])";
    const std::vector<ReturnRow> rows = {
        {"from the test unit on the second page", 5, 5, 1},
        {"from unit 0: nothing reopens", 0, -1, 0},
        {"from unit 2", 2, 2, 0},
    };
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetQuestions(questions);
        SetMapRecord(R"({"stars":[3,3,3,3,3]})");
        Learners().room.questionIndex = row.questionIndex;
        StagePanel& stage = Open();
        (void)stage;
        EXPECT_EQ(Learners().room.questionIndex, -1) << "the room is cleared";
        EXPECT_EQ(Shown("Canvas/Panel_Level"), row.reopened >= 0);
        EXPECT_EQ(Shown("Canvas/Image_Earphone"), row.reopened < 0);
        EXPECT_EQ(GameObject::Find("Canvas/Scroll View")->GetComponent<engine::PagingScrollView>()->currentPage(),
                  row.page);
        if (row.reopened >= 0) {
            EXPECT_EQ(
                GameObject::Find("Canvas/Panel_Level/Scroll View")->GetComponent<engine::PagingScrollView>()->currentPage(),
                row.reopened);
        }
    }
}

TEST_F(StagePanelTest, LevelButtonsShowTheirStateAndStars) {
    // Ordinal 1 has a 0 and the card a negative entry, so the sum is 2 of 9, yet both entries open
    // the level after them.
    SetMapRecord(R"({"stars":[2,0,-30]})");
    StagePanel& stage = Open();
    EXPECT_EQ(TextAt(UnitButton(1, "Unit", 1) + "/Text_Size"), "2/9");
    EXPECT_TRUE(h.Tap(UnitButton(1, "Unit", 1)));
    // Ordinal 0: two of three stars.
    EXPECT_EQ(TextAt(LevelButton(1, 0) + "/Image/Text_Title"), "1");
    EXPECT_EQ(SpriteAt(LevelButton(1, 0) + "/Image_Star_2"), stage.levelBtnStarSprite);
    EXPECT_EQ(At(LevelButton(1, 0) + "/Image_Star_2")->GetComponent<engine::Image>()->color.a, 1);
    EXPECT_LT(At(LevelButton(1, 0) + "/Image_Star_3")->GetComponent<engine::Image>()->color.a, 1) << "a star to win";
    EXPECT_EQ(SpriteAt(LevelButton(1, 0) + "/Image"), stage.levelBtnSprites[0]);
    // Ordinal 2: the drawn card, shown but not to be tapped.
    EXPECT_EQ(SpriteAt(LevelButton(1, 2) + "/Image"), stage.levelBtnSprites[4]);
    EXPECT_FALSE(Interactable(LevelButton(1, 2)));
    EXPECT_TRUE(Shown(LevelButton(1, 2) + "/Text_Chance"));
    EXPECT_FALSE(Shown(LevelButton(1, 2) + "/Image_Star_1"));
    // Ordinal 3 is open after the card; the card level takes no number.
    EXPECT_EQ(TextAt(LevelButton(1, 3) + "/Image/Text_Title"), "3");
    EXPECT_TRUE(Interactable(LevelButton(1, 3)));
    // Ordinal 4 (the test unit's, on the next page) is locked.
    EXPECT_TRUE(h.Tap("Canvas/Panel_Level/Scroll View/Button_Right"));
    h.Advance(0.5);
    EXPECT_EQ(SpriteAt(LevelButton(2, 4) + "/Image"), stage.levelBtnSprites[1]);
    EXPECT_FALSE(Interactable(LevelButton(2, 4)));
    EXPECT_TRUE(Shown("Canvas/Panel_Level/Scroll View/Button_Left"));
}

TEST_F(StagePanelTest, AnOpenLevelStartsItsMiniGameThroughTheHost) {
    TapLevel("[3]", 1);
    const Room& room = Learners().room;
    EXPECT_EQ(room.gameCode, "T01");
    // kQuestions has one entry per level, so here the question index, its start and the star index
    // are all 1.
    EXPECT_EQ(room.questionIndex, 1);
    EXPECT_EQ(room.questionStartIndex, 1);
    EXPECT_EQ(room.starIndex, 1);
    // The mini-game scene is loaded beside the host scene, so both must be there.
    ASSERT_TRUE(h.RunUntil([] { return Loaded("Game_T01"); }, 5));
    EXPECT_TRUE(Loaded(Define::SCENE_GAME));
}

TEST_F(StagePanelTest, ALevelWithoutItsMiniGameShowsNoGameAndStays) {
    // The card's negative entry opens ordinal 3, so the tap is taken and the missing scene is what
    // stops it.
    TapLevel("[3,3,-10]", 3);
    EXPECT_EQ(Dialog(), "這個遊戲還在準備中，請先玩其他關卡。");
    EXPECT_EQ(Learners().room.questionIndex, -1);
    Answer(apptest::kDialogEnter);
    // Leaves time in which a delayed scene change would show.
    h.Advance(1.5);
    EXPECT_TRUE(Loaded(Define::SCENE_STAGE));
    EXPECT_FALSE(Loaded(Define::SCENE_GAME));
}

TEST_F(StagePanelTest, ACardLevelOpensTheLuckyCardAndComesBackToItsUnit) {
    TapLevel("[3,3]", 2);
    ASSERT_TRUE(h.RunUntil([] { return Shown("CardPanel/Button_Card"); }, 2));
    EXPECT_EQ(CardPanel::starIndex, 2);
    // The card draws through the stage map's camera, and the map's canvas with it.
    h.Step();
    EXPECT_FALSE(At("Main Camera")->GetComponent<engine::Camera>()->orthographic);
    EXPECT_EQ(At("Canvas")->GetComponent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(h.Tap("CardPanel/Button_Card"));
    ASSERT_TRUE(h.RunUntil([] { return Shown("CardPanel/Button_Back"); }, 5));
    // Kept for comparing addresses alone. The map is loaded anew after the card, so the wait below
    // needs a different panel as well as the card scene gone; the panel is then fetched again
    // rather than used through this pointer.
    StagePanel* before = GameObject::Find("Canvas")->GetComponent<StagePanel>();
    EXPECT_TRUE(h.Tap("CardPanel/Button_Back"));
    ASSERT_TRUE(h.RunUntil([before] {
        GameObject* canvas = GameObject::Find("Canvas");
        return !Loaded(Define::SCENE_CARD) && canvas && canvas->GetComponent<StagePanel>() != before;
    }, 5));
    h.Step();
    // The new stage map shows the card's unit with the card drawn and the level after it open.
    EXPECT_TRUE(Shown("Canvas/Panel_Level"));
    StagePanel& stage = *GameObject::Find("Canvas")->GetComponent<StagePanel>();
    EXPECT_EQ(SpriteAt(LevelButton(1, 2) + "/Image"), stage.levelBtnSprites[4]);
    EXPECT_TRUE(Interactable(LevelButton(1, 3)));
    EXPECT_LT(MapRecord().Get("stars").Get(2).ToInt(), 0);
    EXPECT_TRUE(Utils::Instance()->backEnable);
}

// One opening of the map: what is stored and sent beforehand, and the lock text and seconds
// expected after it.
struct LockRow {
    const char* name;
    const char* storedTime;  // nullptr: none
    int storedSeconds;
    const char* serverSeconds;  // nullptr: none
    const char* shown;          // nullptr: no lock
    int secondsAfter;
};

// Seconds stored today win over the server's value, also when they are 0 or less, which means no
// lock. With no stored time or one from an earlier day, the server's value applies, or the scene's
// 1200 without one. The text has hours only when needed: 3700 is 1:01:40, 95 is 01:35.
TEST_F(StagePanelTest, TheDailyPlayLockKeepsTheAvatarAndShopClosed) {
    const std::vector<LockRow> rows = {
        {"a first opening takes the server's seconds", nullptr, 0, "3700", "1:01:40", 3700},
        {"a new day starts afresh", "2026-03-09 23:50", 0, "600", "10:00", 600},
        {"later the same day the stored seconds hold", "2026-03-10 08:00", 95, "600", "01:35", 95},
        {"used up: no lock", "2026-03-10 08:00", 0, "600", nullptr, 0},
        {"below 0: no lock", "2026-03-10 08:00", -12, "600", nullptr, -12},
        {"no server value: the scene's default", nullptr, 0, nullptr, "20:00", 1200},
    };
    for (const LockRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one store and one SystemManager, so what the row before left is removed
        // first.
        Store()->DeleteKey(kLockTimeKey);
        if (row.storedTime) Store()->SetString(kLockTimeKey, row.storedTime);
        Store()->SetInt(kLockKey, row.storedSeconds);
        SystemManager::Instance()->Clear();
        if (row.serverSeconds) SystemManager::Instance()->SetValue("lock_seconds", row.serverSeconds);
        StagePanel& stage = Open();
        EXPECT_EQ(Shown("Canvas/Text_Lock"), row.shown != nullptr);
        if (row.shown) { EXPECT_EQ(TextAt("Canvas/Text_Lock"), row.shown); }
        for (const char* button : {"Canvas/Panel_Avatar", "Canvas/Button_Avatar", "Canvas/Button_Shop"})
            EXPECT_EQ(Interactable(button), row.shown == nullptr) << button;
        EXPECT_EQ(stage.lockSeconds, row.secondsAfter);
        EXPECT_EQ(Store()->GetInt(kLockKey, 0), row.secondsAfter);
        // The stored time is the opening's own day (never now + the lock, which may be tomorrow's).
        EXPECT_EQ(Store()->GetString(kLockTimeKey).substr(0, 10), "2026-03-10");
    }
}

// The test starts the countdown itself. From 2 seconds, 1.05 seconds take it to 00:01, and another
// 2.05 pass the end, where the text goes and the buttons open. The extra 0.05 keeps the checks
// clear of the exact tick.
TEST_F(StagePanelTest, AStartedTickCountsDownOnTheMapAndThenOpensTheButtons) {
    Store()->SetString(kLockTimeKey, "2026-03-10 08:00");
    Store()->SetInt(kLockKey, 2);
    StagePanel& stage = Open();
    stage.StartCountDown();
    EXPECT_EQ(TextAt("Canvas/Text_Lock"), "00:02");
    h.Advance(1.05);
    EXPECT_EQ(TextAt("Canvas/Text_Lock"), "00:01");
    EXPECT_FALSE(Interactable("Canvas/Button_Shop"));
    h.Advance(2.05);
    EXPECT_FALSE(Shown("Canvas/Text_Lock"));
    EXPECT_TRUE(Interactable("Canvas/Button_Shop"));
    EXPECT_EQ(Store()->GetInt(kLockKey, 0), 2) << "the tick stores nothing";
}

TEST_F(StagePanelTest, TheNewMedalDotBelongsToItsMapAndTheMedalWallClearsIt) {
    // A flag for another map of the same learner must not light the dot.
    Store()->SetInt("pp_medal_new_小華_另一張地圖", 1);
    Open();
    EXPECT_FALSE(Shown("Canvas/Button_Medal/Image"));
    Store()->SetInt(kMedalFlag, 1);
    Open();
    EXPECT_TRUE(Shown("Canvas/Button_Medal/Image"));
    EXPECT_TRUE(h.Tap("Canvas/Button_Medal"));
    EXPECT_FALSE(Shown("Canvas/Button_Medal/Image"));
    // The default -1 tells a stored 0 from a removed key.
    EXPECT_EQ(Store()->GetInt(kMedalFlag, -1), 0);
}

// Escape closes what lies on top first: the level panel, later the news before the menu. With
// nothing left open it loads the home scene. The on-screen back button is different, as it opens
// the menu.
TEST_F(StagePanelTest, TheBackKeyClosesThePanelsOneByOneThenLeavesForHome) {
    Learners().Offline(1);
    Open();
    EXPECT_TRUE(h.Tap(UnitButton(1, "Unit", 1)));
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/Panel_Level"));
    EXPECT_TRUE(h.Tap("Canvas/Button_Back"));
    EXPECT_TRUE(Shown("Canvas/Panel_Menu"));
    EXPECT_EQ(TextAt("Canvas/Panel_Menu/Text_ID"), "小華");
    EXPECT_TRUE(h.Tap("Canvas/Panel_Menu/Button_News"));
    EXPECT_TRUE(Shown("Canvas/Panel_News"));
    EXPECT_TRUE(http->RequestsTo("/" + Define::API_News).empty()) << "offline: nothing is asked";
    h.PressKey(engine::KeyCode::Escape);
    h.Advance(0.5);
    EXPECT_FALSE(Shown("Canvas/Panel_News"));
    EXPECT_TRUE(Shown("Canvas/Panel_Menu"));
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/Panel_Menu"));
    // The last key press was used up by closing the menu.
    EXPECT_FALSE(Loaded(Define::SCENE_MAIN));
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([] { return Loaded(Define::SCENE_MAIN); }, 3));
}

TEST_F(StagePanelTest, TheMusicSwitchTurnsTheMusicOffAndOn) {
    Open();
    h.Tap("Canvas/Button_Back");
    EXPECT_EQ(TextAt("Canvas/Panel_Menu/Button_Music/Text_Enable"), "ON");
    h.Tap("Canvas/Panel_Menu/Button_Music");
    EXPECT_EQ(TextAt("Canvas/Panel_Menu/Button_Music/Text_Enable"), "OFF");
    // The choice is saved at once as 0 or 1 and also reaches the AudioManager.
    EXPECT_EQ(Store()->GetInt(Define::PP_Music, -1), 0);
    EXPECT_FALSE(AudioManager::Instance()->IsMusicEnable());
    h.Tap("Canvas/Panel_Menu/Button_Music");
    EXPECT_EQ(Store()->GetInt(Define::PP_Music, -1), 1);
    EXPECT_TRUE(AudioManager::Instance()->IsMusicEnable());
}

struct NewsRow {
    const char* name;
    engine::FakeHttpClient::Reply reply;
    int items;
    const char* dialog;  // nullptr: none
};

TEST_F(StagePanelTest, NewsComesFromTheServerOrTellsWhyNot) {
    Learners().Offline(0);
    const std::vector<NewsRow> rows = {
        {"two items", engine::FakeHttpClient::Reply::Ok(
                          R"({"news":[{"created_at":1773100800,"content":"第一行\\r\\n第二行\\n第三行"},{"content":"二"}]})"),
         2, nullptr},
        {"no news array", engine::FakeHttpClient::Reply::Ok(R"({"news":"none"})"), 0, nullptr},
        {"the server refuses", engine::FakeHttpClient::Reply::Ok(R"({"errcode":3,"msg":"請先登入"})"), 0, "請先登入"},
        {"a malformed reply", engine::FakeHttpClient::Reply::Ok("{\"news\":["), 0, ""},
        {"no reply", engine::FakeHttpClient::Reply::NoReply(), 0, ""},
    };
    // The replies queue up on one address and are handed out in this order, so each row must make
    // exactly one request.
    for (const NewsRow& row : rows) http->On("/" + Define::API_News, row.reply);
    for (const NewsRow& row : rows) {
        SCOPED_TRACE(row.name);
        Open(false);
        h.Tap("Canvas/Button_Back");
        h.Tap("Canvas/Panel_Menu/Button_News");
        ASSERT_TRUE(h.RunUntil([] { return !LoadingPanel::IsShow(); }, 3));
        h.Step();
        GameObject* list = At("Canvas/Panel_News/Scroll View/Viewport/Content");
        ASSERT_NE(list, nullptr);
        int items = 0;
        // Children that are switched off are not on show and do not count.
        for (const auto& child : list->children()) items += child->activeSelf();
        EXPECT_EQ(items, row.items);
        if (row.items == 2) {
            // After JSON decoding the content still holds backslashes: the written \r\n and \n are
            // turned into line breaks by the panel, with a single break for \r\n.
            EXPECT_EQ(TextAt("Canvas/Panel_News/Scroll View/Viewport/Content/Item_News/Text_Content"),
                      "第一行\n第二行\n第三行");
            EXPECT_EQ(TextAt("Canvas/Panel_News/Scroll View/Viewport/Content/Item_News/Text_Date").size(), 10u);
        }
        if (row.dialog) {
            std::string shown = Dialog();
            // An empty text in the row means that a dialog must show, whatever it says.
            if (*row.dialog) EXPECT_EQ(shown, row.dialog);
            else EXPECT_NE(shown, "<none>");
            // Closes the dialog so that the next row starts without one.
            Answer(apptest::kDialogEnter);
        } else {
            EXPECT_FALSE(MessagePanel::isShow());
        }
    }
    EXPECT_EQ(http->RequestsTo("/" + Define::API_News).front().body, "{}");
}

TEST_F(StagePanelTest, AFinishedMapEndsWithTheFinishPage) {
    SetMapRecord(R"({"stars":[3,3,-10,3,3,3],"finish_date":"2026年03月09日"})");
    Open();
    auto* view = GameObject::Find("Canvas/Scroll View")->GetComponent<engine::PagingScrollView>();
    // Three units fill one page, and the finish page is the second.
    EXPECT_EQ(view->pageCount(), 2);
    EXPECT_EQ(view->currentPage(), 1) << "the page after the shown one";
    EXPECT_TRUE(Shown("Canvas/Scroll View/Button_Left"));
    EXPECT_FALSE(Shown("Canvas/Scroll View/Button_Right"));
    // Set beforehand so that the check at the end can show that opening from the map clears it.
    FinishPanel::finalCB = [] {};
    EXPECT_TRUE(h.Tap(kStage + "Panel_Finish_2/Button"));
    ASSERT_TRUE(h.RunUntil([] { return Shown("FinishPanel/Panel/Text"); }, 2));
    EXPECT_FALSE(FinishPanel::finalCB) << "opened from the map, the certificate unloads itself";
}

}  // namespace
