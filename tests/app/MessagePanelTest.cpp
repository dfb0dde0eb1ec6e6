/*
 * Checks the message dialog and the queue behind it. Messages are queued by static calls and shown
 * one at a time in a scene of their own, so a test steps frames until a text appears, then taps a
 * button or presses back. What the handlers did is collected in a list, and the click sounds are
 * counted. The later tests replace the scene under an open or loading dialog, where neither the
 * queue nor the back stack may get stuck.
 */
#include "app/screens/MessagePanel.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OverlayTestScene.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

using engine::KeyCode;
using engine::SceneManager;
using engine::testing::Harness;

namespace {

const char* kContent = "MessagePanel/Panel_Message/Text_Content";
// A plain message has this single button; a question has the Ok and Cancel buttons instead.
const char* kEnter = "MessagePanel/Panel_Message/Button_Enter";
const char* kOk = "MessagePanel/Panel_Message/Button_Ok";
const char* kCancel = "MessagePanel/Panel_Message/Button_Cancel";

class MessagePanelTest : public ::testing::Test {
protected:
    // Declared before the screen, so the harness is built first and destroyed last.
    Harness h;
    apptest::OverlayTestScene screen;
    // The notes of the handlers, in the order they ran.
    std::vector<std::string> ran;

    void SetUp() override {
        // The audio record is emptied per test, so Clicks can be compared with absolute numbers.
        engine::NullAudioBackend::Active()->Reset();
        h.LoadScene("Screen");
    }

    // Steps until a dialog shows the text.
    bool ShowsWithin(const std::string& text) {
        // Checks the text as well as the dialog, because the dialog of the message before may
        // still be up.
        return h.RunUntil([&] { return MessagePanel::isShow() && apptest::TextAt(kContent) == text; }, 1);
    }
    bool Closed() {
        return h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_MESSAGE); }, 1);
    }
    // Makes a handler that adds its own copy of the text to the list. It refers to the fixture, so
    // it must not run after the test.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { ran.push_back(what); };
    }
    static int Clicks() {
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == "click";
        return n;
    }
    static bool Active(const char* path) { return engine::GameObject::Find(path) != nullptr; }
};

// The calls come without a frame between them, so the second and third arrive before the first
// dialog is up. They must wait their turn, neither lost nor replacing the first.
TEST_F(MessagePanelTest, ThreeMessagesOfOneFrameShowOneAfterAnotherInOrder) {
    MessagePanel::ShowMessage("一");
    MessagePanel::ShowMessage("二");
    MessagePanel::ShowMessage("三");
    for (const char* text : {"一", "二", "三"}) {
        ASSERT_TRUE(ShowsWithin(text));
        EXPECT_TRUE(Active(kEnter));
        EXPECT_FALSE(Active(kOk));
        EXPECT_TRUE(h.Tap(kEnter));
    }
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(MessagePanel::dataList().empty());
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(MessagePanelTest, OkRunsTheHandlerAndTheDialogCoversTheScreen) {
    MessagePanel::ShowMessage("好", Note("ok"));
    ASSERT_TRUE(ShowsWithin("好"));
    // The result of the tap is left unchecked; what counts is that the covered button did not
    // react.
    h.Tap("Canvas/Button_Go");
    EXPECT_EQ(screen.taps, 0);
    EXPECT_TRUE(h.Tap(kEnter));
    // The handler has run by the time the tap returns, before the dialog is seen to close.
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(h.Tap("Canvas/Button_Go"));
    EXPECT_EQ(screen.taps, 1);
}

// A message with an action can only be answered by its button. Back neither closes it nor runs the
// action, and it makes no click.
TEST_F(MessagePanelTest, BackLeavesAMessageWithAnOkActionUp) {
    MessagePanel::ShowMessage("離開遊戲", Note("ok"));
    ASSERT_TRUE(ShowsWithin("離開遊戲"));
    h.PressKey(KeyCode::Escape);
    h.PressKey(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(MessagePanel::isShow());
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
}

TEST_F(MessagePanelTest, BackClosesAMessageWithoutAnOkActionWithAClick) {
    MessagePanel::ShowMessage("提示");
    ASSERT_TRUE(ShowsWithin("提示"));
    h.PressKey(KeyCode::Escape);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MessagePanelTest, BackOnAQuestionActsAsCancel) {
    MessagePanel::ShowOkCancel("確定要登出帳號嗎？", Note("logout"));
    ASSERT_TRUE(ShowsWithin("確定要登出帳號嗎？"));
    EXPECT_TRUE(Active(kOk));
    EXPECT_TRUE(Active(kCancel));
    EXPECT_FALSE(Active(kEnter));
    h.PressKey(KeyCode::Escape);
    EXPECT_TRUE(Closed());
    // Back closes the question without running the Ok handler, just like the Cancel button tapped
    // below.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Clicks(), 1);

    MessagePanel::ShowOkCancel("再問一次", Note("logout"));
    ASSERT_TRUE(ShowsWithin("再問一次"));
    EXPECT_TRUE(h.Tap(kCancel));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(ran.empty());
    MessagePanel::ShowOkCancel("最後一次", Note("logout"));
    ASSERT_TRUE(ShowsWithin("最後一次"));
    EXPECT_TRUE(h.Tap(kOk));
    EXPECT_EQ(ran, std::vector<std::string>{"logout"});
}

// The handler queues a message while its own dialog is still closing. The new one must open
// afterwards and not be cleared away with the old.
TEST_F(MessagePanelTest, AMessageShownByAnOkHandlerFollowsTheCurrentOne) {
    MessagePanel::ShowMessage("註冊成功！", [this] {
        ran.push_back("ok");
        MessagePanel::ShowMessage("已成功加入實驗室。");
    });
    ASSERT_TRUE(ShowsWithin("註冊成功！"));
    EXPECT_TRUE(h.Tap(kEnter));
    ASSERT_TRUE(ShowsWithin("已成功加入實驗室。"));
    // The message on screen stays in the queue until it is answered, so the size is 1 and not 0.
    EXPECT_EQ(MessagePanel::dataList().size(), 1u);
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(Closed());
}

// A caption left out keeps the text from the scene, and one passed in replaces it. The two buttons
// of a question take theirs separately.
TEST_F(MessagePanelTest, EmptyCaptionsKeepTheScenesCaptions) {
    MessagePanel::ShowOkCancel("問題", {});
    ASSERT_TRUE(ShowsWithin("問題"));
    EXPECT_EQ(apptest::TextAt(std::string(kOk) + "/Text"), "確定");
    EXPECT_EQ(apptest::TextAt(std::string(kCancel) + "/Text"), "取消");
    EXPECT_TRUE(h.Tap(kCancel));
    MessagePanel::ShowOkCancel("問題二", {}, "登出", "留下");
    ASSERT_TRUE(ShowsWithin("問題二"));
    EXPECT_EQ(apptest::TextAt(std::string(kOk) + "/Text"), "登出");
    EXPECT_EQ(apptest::TextAt(std::string(kCancel) + "/Text"), "留下");
    EXPECT_TRUE(h.Tap(kOk));
    MessagePanel::ShowMessage("訊息", {}, "知道了");
    ASSERT_TRUE(ShowsWithin("訊息"));
    EXPECT_EQ(apptest::TextAt(std::string(kEnter) + "/Text"), "知道了");
}

// Loading a scene removes the dialog without an answer. Its handler is not run, its message leaves
// the queue, and the next one shows by itself.
TEST_F(MessagePanelTest, TheQueueGoesOnAfterASceneChangeTookTheDialog) {
    MessagePanel::ShowMessage("連線中斷", Note("gone"));
    MessagePanel::ShowMessage("下一則");
    ASSERT_TRUE(ShowsWithin("連線中斷"));
    h.LoadScene("Screen");
    ASSERT_TRUE(ShowsWithin("下一則"));
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(Closed());

    // With nothing left in the queue, the lost dialog must not be taken for an open one, or the
    // next message would wait for it.
    MessagePanel::ShowMessage("只有一則");
    ASSERT_TRUE(ShowsWithin("只有一則"));
    h.LoadScene("Screen");
    h.Step();
    MessagePanel::ShowMessage("換場景之後");
    ASSERT_TRUE(ShowsWithin("換場景之後"));
}

TEST_F(MessagePanelTest, ADialogLostToASceneChangeTakesItsBackActionAlong) {
    Utils* utils = Utils::Instance();
    // The screen's own back action at the bottom of the stack. An open dialog adds a second one
    // above it.
    utils->SetBeginBackAction(BackAction(Note("root")));
    for (bool question : {false, true}) {
        SCOPED_TRACE(question ? "ok and cancel" : "one button");
        if (question)
            MessagePanel::ShowOkCancel("要離開嗎？", Note("ok"));
        else
            MessagePanel::ShowMessage("連線中斷", Note("ok"));
        ASSERT_TRUE(ShowsWithin(question ? "要離開嗎？" : "連線中斷"));
        EXPECT_EQ(utils->backHandlerS().Count(), 2u);
        h.LoadScene("Screen");
        h.Step();
        // If the lost dialog's action stayed on the stack, it would swallow the next press.
        EXPECT_EQ(utils->backHandlerS().Count(), 1u);
        // Drops the root entry noted in the pass before.
        ran.clear();
        h.PressKey(KeyCode::Escape);
        h.Step();
        EXPECT_EQ(ran, std::vector<std::string>{"root"}) << "the first press reaches the screen";
    }
}

TEST_F(MessagePanelTest, ADialogLoadingWhenTheSceneChangesStillShows) {
    MessagePanel::ShowMessage("還沒出現");
    // Called in the same frame as the message, so the scene changes while the dialog is still
    // loading.
    SceneManager::LoadSceneAsync("Screen");
    ASSERT_TRUE(ShowsWithin("還沒出現"));
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(Closed());
}

// Taps need an event system. In a scene without one the dialog switches on its own, otherwise its
// button could not be tapped.
TEST_F(MessagePanelTest, WithoutAnEventSystemTheDialogBringsItsOwn) {
    h.LoadScene("Bare");
    MessagePanel::ShowMessage("自己的");
    ASSERT_TRUE(ShowsWithin("自己的"));
    EXPECT_TRUE(Active("MessagePanel/EventSystem"));
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(Closed());
}

TEST_F(MessagePanelTest, CloseAllEmptiesTheQueue) {
    MessagePanel::ShowMessage("甲", Note("a"));
    MessagePanel::ShowMessage("乙", Note("b"));
    ASSERT_TRUE(ShowsWithin("甲"));
    // Removes the shown and the waiting message without running their handlers. A message queued
    // right after it must still appear, though the old dialog has had no frame to go away.
    MessagePanel::CloseAll();
    MessagePanel::ShowMessage("丙");
    ASSERT_TRUE(ShowsWithin("丙"));
    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(MessagePanel::dataList().empty());
}

}  // namespace
