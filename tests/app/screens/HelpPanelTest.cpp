// The picture help "Help": its pages up to the first missing picture, the
// fingers of the set's table, the page dots and arrows, the page's text, and
// the ways out by Start, Back and the back key.
#include <filesystem>
#include <string>

#include "ScreenTestSupport.h"
#include "app/screens/main/HelpPanel.h"
#include "app/utils/LanguageService.h"
#include "engine/store/Resources.h"
#include "engine/ui/PagingScrollView.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

// Ends in a slash so that page names can be appended; Pages() cuts it off to reach the container
// itself.
const std::string kPages = "Canvas_Help/HelpPanel/Scroll View/Viewport/Content/";
const std::string kView = "Canvas_Help/HelpPanel/Scroll View/";

class HelpPanelTest : public apptest::ScreenTest {
protected:
    // The set's name, the callback and the resource root are all static, so each would carry over
    // into the next test.
    void TearDown() override {
        HelpPanel::type.clear();
        HelpPanel::finalCB = nullptr;
        engine::Resources::SetRoot({});
        apptest::ScreenTest::TearDown();
    }
    // The set has to be named before the scene opens, since the panel builds its pages from it
    // while opening.
    void OpenHelp(const std::string& set) {
        HelpPanel::type = set;
        Open(Define::SCENE_HELP);
        h.Step();
    }
    static int Pages() {
        // A missing container gives -1, so that it is not mistaken for a set with 0 pages.
        GameObject* content = At(kPages.substr(0, kPages.size() - 1));
        return content ? content->transform()->childCount() : -1;
    }
    static GameObject* Finger(int page) {
        // Looks the page up directly because a finger that is switched off must still be found:
        // null means there is no such object, an inactive object means a page without a finger.
        GameObject* holder = engine::GameObject::Find(kPages + "Image_Help_" + std::to_string(page));
        engine::Transform* finger = holder ? holder->transform()->Find("Image") : nullptr;
        return finger ? finger->gameObject() : nullptr;
    }
    static int Dots() { return At(kView + "Panel_Pagination")->transform()->childCount(); }
    static std::string Info() { return TextAt("Canvas_Help/HelpPanel/Text_Info"); }
    static std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }
    static bool Arrow(const char* name) { return At(kView + name) != nullptr; }
    // An assets folder with the texts and, per set, that many copies of a help picture.
    void UsePictures(const std::vector<std::pair<std::string, int>>& sets) {
        const fs::path root = h.store().folder() / "assets";
        fs::create_directories(root / "Helps");
        // The new root replaces the whole assets folder, so the texts and their configuration have
        // to come along or no language could be loaded from it.
        fs::copy(engine::Resources::Root() / "Localization", root / "Localization", fs::copy_options::recursive);
        fs::copy_file(engine::Resources::Root() / "LocalizationConfig.json", root / "LocalizationConfig.json");
        const fs::path picture = engine::Resources::Root() / "Helps" / "help_learn_1.png";
        // Every copy has the same picture, as only the file names matter: {"learn", 3} makes
        // help_learn_1.png to help_learn_3.png.
        for (const auto& [set, count] : sets)
            for (int n = 1; n <= count; ++n)
                fs::copy_file(picture, root / "Helps" / ("help_" + set + "_" + std::to_string(n) + ".png"));
        // Switched last, because the copies above read from Root() and would otherwise look in the
        // new folder.
        engine::Resources::SetRoot(root);
    }
};

TEST_F(HelpPanelTest, TheLearningRecordsHelpHasTwoPagesAndItsFingerOnTheSecond) {
    OpenHelp("learn");
    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(Dots(), 2);
    ASSERT_NE(Finger(1), nullptr);
    // Page 1 has a finger object too, but it is switched off.
    EXPECT_FALSE(Finger(1)->activeSelf());
    ASSERT_TRUE(Finger(2) && Finger(2)->activeSelf());
    const engine::Transform* finger = Finger(2)->transform();
    EXPECT_FLOAT_EQ(finger->localPosition.x, 243.8f);
    EXPECT_FLOAT_EQ(finger->localPosition.y, 54.1f);
    auto* panel = At("Canvas_Help/HelpPanel")->GetComponent<HelpPanel>();
    EXPECT_EQ(Finger(2)->GetComponent<engine::Image>()->sprite, panel->fingerSprites[0]);
    EXPECT_EQ(Info(), Say("help_learn_1"));
    EXPECT_FALSE(Arrow("Button_Left"));
    ASSERT_TRUE(Arrow("Button_Right"));

    ASSERT_TRUE(h.Tap(kView + "Button_Right"));
    // The view scrolls to the page over some time; the text and the arrows are checked once it has
    // arrived.
    h.Advance(1);
    EXPECT_EQ(Info(), Say("help_learn_2"));
    EXPECT_TRUE(Arrow("Button_Left"));
    EXPECT_FALSE(Arrow("Button_Right"));
}

TEST_F(HelpPanelTest, TheStageMapsHelpTurnsTheFingerOfPageSeven) {
    OpenHelp("user");
    ASSERT_EQ(Pages(), 15);
    const engine::Transform* seven = Finger(7)->transform();
    EXPECT_FLOAT_EQ(seven->localPosition.x, 17.7f);
    EXPECT_FLOAT_EQ(seven->localPosition.y, -337.3f);
    // The finger is turned as well as moved, here by 45 degrees.
    EXPECT_FLOAT_EQ(seven->localEulerAngles.z, 45);
    auto* panel = At("Canvas_Help/HelpPanel")->GetComponent<HelpPanel>();
    // Page 2 takes the second finger sprite, where the finger in the learning record's help takes
    // the first.
    EXPECT_EQ(Finger(2)->GetComponent<engine::Image>()->sprite, panel->fingerSprites[1]);
    EXPECT_EQ(Info(), Say("help_user_1"));
}

// The pages end at the first missing picture: past the table they have no
// finger, a set without a table has none, and a set without pictures is empty.
TEST_F(HelpPanelTest, PagesRunUpToTheFirstMissingPicture) {
    UsePictures({{"learn", 3}, {"solo", 1}});
    struct Case {
        const char* set;
        int pages, dots;
        bool next;
    };
    // With three pictures "learn" has one page more than its table, and page 3 gets no finger. A
    // single page needs no dots or arrows, so "solo" has 1 page but 0 dots. "none" opens with 0
    // pages and can still be left.
    for (const Case& c : {Case{"learn", 3, 3, true}, Case{"solo", 1, 0, false}, Case{"none", 0, 0, false}}) {
        SCOPED_TRACE(c.set);
        OpenHelp(c.set);
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(Dots(), c.dots);
        EXPECT_EQ(Arrow("Button_Right"), c.next);
        EXPECT_FALSE(Arrow("Button_Left"));
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(Finger(page)->activeSelf(), std::string(c.set) == "learn" && page == 2) << page;
        // Each turn has to close the help, or the next set would open over this one.
        ASSERT_TRUE(h.Tap("Canvas_Help/HelpPanel/Button_Back"));
        h.Step(), h.Step();
        ASSERT_FALSE(engine::SceneManager::IsLoaded(Define::SCENE_HELP));
    }
}

TEST_F(HelpPanelTest, StartRunsTheCallbackOnceAndBackClearsItUnrun) {
    // Other back actions may already be registered, so the counts below are compared with this one
    // and not with 0.
    const size_t root = Utils::Instance()->backHandlerS().Count();
    struct Case {
        const char* way;  // "start", "back" or "key"
        bool withCallback;
        int runs;
    };
    // Start is tried without a callback too, as it then has to close the help with nothing to run.
    // Back and the key drop the callback without running it.
    for (const Case& c : {Case{"start", true, 1}, Case{"start", false, 0}, Case{"back", true, 0}, Case{"key", true, 0}}) {
        SCOPED_TRACE(std::string(c.way) + (c.withCallback ? " with a callback" : ""));
        int runs = 0;
        // Set before the help opens, which must therefore keep it. It refers to a variable of this
        // turn, so it has to be gone by the end of the turn.
        if (c.withCallback) HelpPanel::finalCB = [&runs] { ++runs; };
        OpenHelp("learn");
        // Opening adds exactly one back action, and each way out has to take it away again.
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), root + 1);
        const std::string way = c.way;
        if (way == "key")
            h.PressKey(engine::KeyCode::Escape);
        else
            ASSERT_TRUE(h.Tap(way == "start" ? "Canvas_Help/HelpPanel/Button_Start" : "Canvas_Help/HelpPanel/Button_Back"));
        h.Step(), h.Step();
        EXPECT_FALSE(engine::SceneManager::IsLoaded(Define::SCENE_HELP));
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(HelpPanel::finalCB);
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), root);
    }
}

}  // namespace
