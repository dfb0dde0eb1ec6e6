// The home screen's menu items: the news page, the information page, the
// music switch and the picture help, against the stand-in research server.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HomeScreenFixture.h"
#include "app/screens/main/HelpPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/platform/Browser.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"

using apptest::HomeScreenFixture;
using engine::SceneManager;
using standin::Route;

namespace {

// Ends in a slash, so the tests append the name of a child to it.
constexpr const char* kNews = "Canvas/MainPanel/Panel_News/";
// The parent of the news rows. Its child count is the number of items shown.
constexpr const char* kRows = "Canvas/MainPanel/Panel_News/Scroll View/Viewport/Content";

// The tests share one opening: Open brings the home screen up with its menu showing, then the test
// taps a menu button. Rows and Clicks read the scene and the audio record, so they give the state
// at the moment of the call.
class MainMenuTest : public HomeScreenFixture {
protected:
    // Signed in with one learner and online, the greeting and the news of the entry closed, the menu open.
    void Open(const Route& news) {
        // The start-up replies must be set before StartHome, which sets off the requests. An empty
        // object brings no content to download and no news into the entry.
        server.On("/update", Route::Json("{}"));
        server.On("/news", Route::Json("{}"));
        SignedIn(R"([{"name":"小明","id":"u-101"}])");
        StartHome();
        Dialogs();
        // The route changes only after the entry is over, so the reply under test goes to the tap
        // on the news button and not to the start-up.
        server.On("/news", news);
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_Menu"));
        ASSERT_TRUE(Active(std::string(kMenu) + "Button_News"));
    }
    // Gives -1 when the list is not found, so an expected 0 also proves that the page is there and
    // merely empty.
    int Rows() {
        engine::GameObject* list = engine::GameObject::Find(kRows);
        return list ? list->transform()->childCount() : -1;
    }
    // Counts the clicks since the audio record began, start-up included. Tests therefore take the
    // count before a tap and compare the difference.
    int Clicks() {
        int clicks = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts())
            clicks += start.clip.find("click") != std::string::npos;
        return clicks;
    }
};

// The content holds a backslash followed by a letter, not real line breaks: in the raw string the
// JSON text has two backslashes, which decode to one. The page has to turn both the \r\n and the
// \n spelling into a single line break. The date 1767225600 is midnight UTC on 2026-01-01.
TEST_F(MainMenuTest, TheNewsPageListsTheNewsAndItsBackSlidesItAway) {
    Open(Route::Json(R"({"news":[{"created_at":1767225600,"content":"第一行\\r\\n第二行\\n第三行"},{"content":"二"}]})"));
    // Taken before the page opens. The open page adds one back action, and closing it must bring
    // the count back to this depth.
    const size_t depth = Utils::Instance()->backHandlerS().Count();
    const int clicks = Clicks();
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_News"));
    EXPECT_EQ(Clicks(), clicks + 1);
    ASSERT_TRUE(PumpUntil([this] { return Rows() == 2 && !LoadingPanel::IsShow(); }));
    EXPECT_EQ(apptest::TextAt(std::string(kNews) + "Text_Title"), "最新消息");
    // Posts minus one is the index of the latest news request, however many the entry made before
    // it.
    EXPECT_EQ(Body("news", Posts("news") - 1).ToJson(), "{}");
    engine::GameObject* row = engine::GameObject::Find(kRows)->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(row->FindChild("Text_Content")->GetComponent<engine::Text>()->text, "第一行\n第二行\n第三行");
    EXPECT_EQ(row->FindChild("Text_Date")->GetComponent<engine::Text>()->text, "2026-01-01");
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), depth + 1);

    ASSERT_TRUE(h.Tap(std::string(kNews) + "Button_Back"));
    // The page slides out over several frames, so its button is polled for instead of being
    // checked right after the tap.
    ASSERT_TRUE(PumpUntil([] { return !engine::GameObject::Find(std::string(kNews) + "Button_Back"); }, 5));
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), depth);
    // Opened again, the page starts empty.
    server.On("/news", Route::Json(R"({"errcode":3,"msg":"暫時沒有消息"})", 400));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_News"));
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"暫時沒有消息"});
    // The two rows of the first visit must be gone even though this request brought nothing to
    // replace them.
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Active(std::string(kNews) + "Button_Back"));
    EXPECT_FALSE(LoadingPanel::IsShow());
}

// The cases go out as seven items of one reply, and row i is then checked against case i. That
// relies on the page keeping the order of the reply.
TEST_F(MainMenuTest, ANewsItemWithoutANumberForItsDateShowsNoDate) {
    struct Case {
        const char* createdAt;  // the field's JSON text; nullptr: no such field
        const char* shown;      // nullptr: no date line
        bool warned;
    };
    // A fraction of a second is dropped, so 1767225600.9 gives the same day. A missing field and
    // null hide the date silently, while a string, a boolean and an object hide it with a warning,
    // which makes three warnings.
    const std::vector<Case> cases = {
        {"1767225600", "2026-01-01", false}, {"1767225600.9", "2026-01-01", false}, {nullptr, nullptr, false},
        {"null", nullptr, false},            {"\"2026-01-01\"", nullptr, true},    {"true", nullptr, true},
        {"{}", nullptr, true},
    };
    std::string news;
    for (const Case& c : cases)
        news += std::string(news.empty() ? "" : ",") + "{" +
                (c.createdAt ? std::string("\"created_at\":") + c.createdAt + "," : "") + "\"content\":\"x\"}";
    Open(Route::Json(R"({"news":[)" + news + "]}"));
    // Drops what the start-up logged, so the counts at the end cover the news page alone.
    h.ClearLogged();
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_News"));
    // Waiting for a row per case also proves that an item with an unusable date is still listed.
    ASSERT_TRUE(PumpUntil([&] { return Rows() == static_cast<int>(cases.size()) && !LoadingPanel::IsShow(); }));
    engine::Transform* list = engine::GameObject::Find(kRows)->transform();
    int warnings = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].createdAt ? cases[i].createdAt : "no created_at");
        engine::GameObject* date = list->GetChild(static_cast<int>(i))->gameObject()->FindChild("Text_Date");
        ASSERT_NE(date, nullptr);
        // The date object stays in the row but is switched off, so it can be found and its empty
        // text read.
        EXPECT_EQ(date->activeSelf(), cases[i].shown != nullptr);
        EXPECT_EQ(date->GetComponent<engine::Text>()->text, cases[i].shown ? cases[i].shown : "");
        warnings += cases[i].warned;
    }
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "created_at"), warnings);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// The three items differ in how they grow: five explicit lines, a long text that has to wrap, and
// a single character. The short row comes last and must still start below the tall ones.
TEST_F(MainMenuTest, ANewsRowIsAsTallAsItsTextAndTheRowsDoNotOverlap) {
    const std::string longNews(60, 'x');  // several lines at the row's width
    Open(Route::Json(R"({"news":[{"content":"一\n二\n三\n四\n五"},{"content":")" + longNews + R"( 注音符號練習注音符號練習注音符號練習注音符號練習注音符號練習注音符號練習"},{"content":"短"}]})"));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_News"));
    ASSERT_TRUE(PumpUntil([this] { return Rows() == 3 && !LoadingPanel::IsShow(); }));
    // One more frame before the sizes are read, so that the layout of the new rows has run.
    h.Step();
    engine::Transform* list = engine::GameObject::Find(kRows)->transform();
    float above = 0;
    for (int i = 0; i < 3; ++i) {
        engine::Transform* row = list->GetChild(i);
        auto* content = row->gameObject()->FindChild("Text_Content")->GetComponent<engine::Text>();
        // Both boxes are converted to the list's coordinates, since rectangles local to different
        // parents can't be compared.
        const engine::Rect box = engine::RectUtility::RectIn(content->transform(), content->transform()->rect(), list);
        const engine::Rect rowBox = engine::RectUtility::RectIn(row, row->rect(), list);
        SCOPED_TRACE(content->text);
        EXPECT_GE(box.height + 0.5f, content->preferredHeight());  // every line is shown
        EXPECT_GE(box.y + 0.5f, rowBox.y);                         // inside its own row
        // Here y grows upwards and a box's y is its bottom edge. If the row before ends at -120,
        // this row's top, y plus height, may be at most -119.5. The half unit allows for rounding.
        if (i > 0) {
            EXPECT_LE(rowBox.y + rowBox.height, above + 0.5f);  // below the row before
        }
        above = rowBox.y;
    }
}

// The connection closes without a reply, which is reported with the same text as a time-out. The
// page stays open with an empty list, and the busy overlay must not remain.
TEST_F(MainMenuTest, NewsThatCannotBeFetchedSaysWhyOverTheEmptyPage) {
    Open(Route::Close());
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_News"));
    EXPECT_EQ(Dialogs(), std::vector<std::string>{Say("timeout")});
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(LoadingPanel::IsShow());
}

TEST_F(MainMenuTest, TheMusicSwitchTurnsTheMusicOffAndOn) {
    Open(Route::Json("{}"));
    const std::string label = std::string(kMenu) + "Button_Music/Text_Enable";
    EXPECT_EQ(apptest::TextAt(label), "ON");
    // The first tap switches off and the second back on, each checked in the label, the stored
    // setting and the audio manager. The default of -1 keeps a setting that was not written from
    // passing as OFF.
    for (auto [shown, stored] : {std::pair{"OFF", 0}, std::pair{"ON", 1}}) {
        const int clicks = Clicks();
        ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Music"));
        EXPECT_EQ(apptest::TextAt(label), shown);
        EXPECT_EQ(Store().GetInt(Define::PP_Music, -1), stored);
        EXPECT_EQ(AudioManager::Instance()->IsMusicEnable(), stored == 1);
        // The click is heard in both directions, so switching the music off does not silence
        // button sounds.
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(MainMenuTest, TheHelpButtonOpensTheHomeScreensHelpOnTop) {
    Open(Route::Json("{}"));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Help_1"));
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas_Help/HelpPanel/Button_Start"); }, 5));
    EXPECT_EQ(HelpPanel::type, "id");
    // The help lies over the home scene without replacing it, which is why the menu is still there
    // after Escape.
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_MAIN));
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(PumpUntil([] { return !SceneManager::IsLoaded(Define::SCENE_HELP); }, 5));
    EXPECT_TRUE(Active(std::string(kMenu) + "Button_Help_1"));
    // The type is static and would otherwise carry over into the next test.
    HelpPanel::type.clear();
}

TEST_F(MainMenuTest, TheInformationPageOpensOnTheServersHost) {
    const std::filesystem::path folder = h.store().folder();
    const std::filesystem::path script = folder / "opener";
    // The script stands in for the browser and writes its arguments one per line. It writes to
    // args.tmp and then renames it, so args exists only once it is complete. The temporary stream
    // closes at the end of the statement, so the script is whole before it is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder / "args.tmp").string() << "'\nmv '"
                          << (folder / "args.tmp").string() << "' '" << (folder / "args").string() << "'\n";
    // The opener is run as a program, so the file needs the owner's execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    engine::Browser::SetOpener(script);
    Open(Route::Json("{}"));
    ASSERT_TRUE(h.Tap(std::string(kMenu) + "Button_Link"));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(folder / "args"); }, 10));
    std::stringstream opened;
    opened << std::ifstream(folder / "args").rdbuf();
    // The single line shows that the opener got exactly one argument, the address.
    EXPECT_EQ(opened.str(), "https://" + Define::HOST() + "/cogit/index.html\n");
    engine::Browser::SetOpener({});
}

}  // namespace
