/*
 * Drives the busy overlay through its states with Show, SetDetail and Close, stepping engine
 * frames by hand, and checks what still gets through to the scene beneath. The panel's state
 * changes within the call, while the overlay scene loads, starts and unloads on later frames, so
 * the order of calls and steps is what these tests are about. Each test runs in its own harness on
 * the scene "Screen", whose tap counter tells whether input reached it.
 */
#include "app/screens/LoadingPanel.h"

#include <gtest/gtest.h>

#include "OverlayTestScene.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"

using engine::SceneManager;
using engine::testing::Harness;
using State = LoadingPanel::State;

namespace {

const char* kDetail = "LoadingPanel/Text_Detail";

class LoadingPanelTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last.
    Harness h;
    apptest::OverlayTestScene screen;

    void SetUp() override { h.LoadScene("Screen"); }

    static bool OverlayLoaded() { return SceneManager::IsLoaded(Define::SCENE_LOADING); }
    // Input counts as on while there is a current event system; an open overlay leaves none.
    static bool InputOn() { return engine::EventSystem::current() != nullptr; }
    // Until the overlay has started (the frame that loads it, then the one that starts it).
    void Open() {
        h.Step();
        h.Step();
    }
};

TEST_F(LoadingPanelTest, ShowBlocksInputAndTheBackKeyUntilClose) {
    int backs = 0;
    Utils::Instance()->SetBeginBackAction(BackAction([&] { ++backs; }));
    LoadingPanel::Show("");
    Open();
    EXPECT_EQ(LoadingPanel::state(), State::Open);
    EXPECT_FALSE(InputOn());
    h.TapAt({960, 140});
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(screen.taps, 0);
    EXPECT_EQ(backs, 0);

    // IsShow turns false within the call, but the overlay scene goes with the next step. The same
    // tap and key then count once each.
    LoadingPanel::Close();
    EXPECT_FALSE(LoadingPanel::IsShow());
    h.Step();
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_TRUE(h.Tap("Canvas/Button_Go"));
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(screen.taps, 1);
    EXPECT_EQ(backs, 1);
}

// A Close before the overlay has started cannot unload it yet, so the state waits in Closing: the
// first step still loads the scene, the second unloads it.
TEST_F(LoadingPanelTest, ShowAndCloseInOneFrameUnloadsOnTheOverlaysFirstFrame) {
    LoadingPanel::Show("");
    EXPECT_EQ(LoadingPanel::state(), State::Opening);
    LoadingPanel::Close();
    EXPECT_EQ(LoadingPanel::state(), State::Closing);
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_TRUE(InputOn());
    h.Step();
    EXPECT_TRUE(OverlayLoaded());
    h.Step();
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_EQ(LoadingPanel::state(), State::Close);
    EXPECT_TRUE(h.Tap("Canvas/Button_Go"));
    EXPECT_EQ(screen.taps, 1);
}

// While the state is Opening a second Show keeps the first text. Once open, a new text appears
// with the next step, and an empty one leaves the last text standing.
TEST_F(LoadingPanelTest, ASecondTextWhileOpeningIsNotShownButOneWhileOpenIs) {
    LoadingPanel::Show("第一");
    LoadingPanel::Show("第二");
    Open();
    EXPECT_EQ(apptest::TextAt(kDetail), "第一");
    LoadingPanel::Show("第三");
    EXPECT_EQ(apptest::TextAt(kDetail), "第一");
    h.Step();
    EXPECT_EQ(apptest::TextAt(kDetail), "第三");
    LoadingPanel::Show("");
    h.Step();
    EXPECT_EQ(apptest::TextAt(kDetail), "第三");
}

// Shows are not counted: two of them need one Close.
TEST_F(LoadingPanelTest, OneCloseEndsAnyNumberOfShows) {
    LoadingPanel::Show("");
    Open();
    LoadingPanel::Show("");
    LoadingPanel::Close();
    EXPECT_EQ(LoadingPanel::state(), State::Close);
    h.Step();
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_TRUE(InputOn());
}

// Unlike a second Show, SetDetail does replace the text while the overlay is still opening.
TEST_F(LoadingPanelTest, DetailSetBeforeTheOverlayStartsIsShownThenUpdated) {
    LoadingPanel::Show("");
    LoadingPanel::SetDetail("下載資料中(sound)...0.0%");
    Open();
    EXPECT_EQ(apptest::TextAt(kDetail), "下載資料中(sound)...0.0%");
    LoadingPanel::SetDetail("下載資料中(sound)...42.5%");
    h.Step();
    EXPECT_EQ(apptest::TextAt(kDetail), "下載資料中(sound)...42.5%");
}

// The second Show takes the pending Close back, from Closing to Opening. The step after Open()
// would reveal a Close that still took effect a frame late.
TEST_F(LoadingPanelTest, CloseThenShowBeforeTheOverlayStartedOpensIt) {
    LoadingPanel::Show("a");
    LoadingPanel::Close();
    LoadingPanel::Show("b");
    EXPECT_EQ(LoadingPanel::state(), State::Opening);
    Open();
    h.Step();
    EXPECT_EQ(LoadingPanel::state(), State::Open);
    EXPECT_TRUE(OverlayLoaded());
    EXPECT_FALSE(InputOn());
}

TEST_F(LoadingPanelTest, CloseWithoutShowOnlyGivesInputBack) {
    LoadingPanel::Close();
    h.Step();
    EXPECT_EQ(LoadingPanel::state(), State::Close);
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_TRUE(InputOn());
}

// No Close is called here: the panel has to notice by itself that its scene went, and input must
// come back.
TEST_F(LoadingPanelTest, AnOverlayTakenByASceneChangeLeavesNothingShown) {
    LoadingPanel::Show("");
    Open();
    h.LoadScene("Screen");
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_TRUE(h.Tap("Canvas/Button_Go"));
    EXPECT_EQ(screen.taps, 1);
    // And it opens again as usual.
    LoadingPanel::Show("");
    Open();
    EXPECT_EQ(LoadingPanel::state(), State::Open);
}

// The scene change is asked for while the overlay is still loading, so the state must end at Close
// and not hang in Opening.
TEST_F(LoadingPanelTest, AnOverlayReplacedBeforeItStartedLeavesNothingShown) {
    LoadingPanel::Show("");
    SceneManager::LoadSceneAsync("Screen");
    Open();
    EXPECT_EQ(LoadingPanel::state(), State::Close);
    EXPECT_FALSE(OverlayLoaded());
    EXPECT_TRUE(h.Tap("Canvas/Button_Go"));
    EXPECT_EQ(screen.taps, 1);
}

// The spinner turns a dot every tenth of a second; between its steps the loop may sleep.
TEST_F(LoadingPanelTest, TheSpinnerTurnsOnItsStepsAndTheLoopSleepsBetweenThem) {
    LoadingPanel::Show("");
    Open();
    engine::GameObject* spinner = engine::GameObject::Find("LoadingPanel/Image_Spinner");
    ASSERT_NE(spinner, nullptr);
    h.Advance(0.05);
    EXPECT_GT(h.engine().NextFrameIn(), 0);
    EXPECT_LE(h.engine().NextFrameIn(), 0.1);
    float before = spinner->transform()->localEulerAngles.z;
    // A tenth of a second covers one spinner step wherever in the interval it begins, so the angle
    // must differ.
    h.Advance(0.1);
    EXPECT_NE(spinner->transform()->localEulerAngles.z, before);
    LoadingPanel::Close();
}

}  // namespace
