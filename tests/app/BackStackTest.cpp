/*
 * Exercises the back-action stack of Utils and the separate one of ActionManager. Tests push
 * actions that write a name into a shared list, call Back, then compare the list and the stack's
 * size. A plain action stays on the stack when it runs, while one made by CreateBackAction also
 * pops the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/utils/ActionManager.h"
#include "app/utils/Utils.h"
#include "engine/core/SceneManager.h"

namespace {

class BackStackTest : public AppManagerTest {
protected:
    // The action captures the fixture, so it must not run after the test ends. Each call makes a
    // distinct action, even for the same name; copies of one action compare equal, which Contains
    // and RemoveBackAction depend on.
    BackAction Recording(const std::string& name) {
        return BackAction([this, name] { ran.push_back(name); });
    }

    Utils* utils = Utils::Instance();
    // Names in the order their actions ran.
    std::vector<std::string> ran;
};

}  // namespace

TEST_F(BackStackTest, BackRunsTheTopWithoutPoppingIt) {
    utils->PushBackAction(Recording("root"));
    utils->PushBackAction(Recording("page"));
    utils->Back();
    utils->Back();
    EXPECT_EQ(ran, (std::vector<std::string>{"page", "page"}));
    EXPECT_EQ(utils->backHandlerS().Count(), 2u);
}

TEST_F(BackStackTest, ACreatedActionClosesItsPageAndPopsItself) {
    utils->SetBeginBackAction(Recording("root"));
    BackAction close = utils->CreateBackAction([this] { ran.push_back("close page"); });
    utils->PushBackAction(close);
    utils->Back();
    // The first Back ran the page's action and popped it, so this one reaches root. Root is a
    // plain action and remains, which leaves a count of 1.
    utils->Back();
    EXPECT_EQ(ran, (std::vector<std::string>{"close page", "root"}));
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);
}

TEST_F(BackStackTest, ACreatedActionPopsWhateverIsOnTopWhenItRuns) {
    BackAction close = utils->CreateBackAction([] {});
    BackAction dialog = Recording("dialog");
    utils->PushBackAction(close);
    utils->PushBackAction(dialog);
    // The stack is close, then dialog on top. Running close directly pops the dialog, not itself,
    // so the caller must make sure that its page is on top.
    close();  // from its button, under the dialog
    EXPECT_FALSE(utils->backHandlerS().Contains(dialog));
    EXPECT_TRUE(utils->backHandlerS().Contains(close));
}

TEST_F(BackStackTest, NothingRunsWhileDisabledOrOnAnEmptyStack) {
    utils->Back();
    utils->PushBackAction(Recording("page"));
    utils->EnableBackAction(false);
    utils->Back();
    EXPECT_TRUE(ran.empty());
    // Setting the field directly has the same effect as EnableBackAction(true).
    utils->backEnable = true;
    utils->Back();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(BackStackTest, PopOnAnEmptyStackGivesTheSharedDoNothingAction) {
    BackAction first = utils->PopBackAction();
    BackAction second = utils->PopBackAction();
    // Popping an empty stack must give something callable, so callers can run the result without a
    // check.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    first();
    EXPECT_EQ(utils->backHandlerS().Count(), 0u);
}

TEST_F(BackStackTest, RemoveTakesTheActionAndEverythingAboveIt) {
    BackAction root = Recording("root"), target = Recording("target");
    for (const BackAction& action : {root, target, Recording("above 1"), Recording("above 2")})
        utils->PushBackAction(action);
    // From root, target, above 1, above 2 only root is left.
    utils->RemoveBackAction(target);
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);
    utils->Back();
    EXPECT_EQ(ran, std::vector<std::string>{"root"});

    // An action that is not on the stack must leave it untouched, not empty it.
    utils->RemoveBackAction(Recording("never pushed"));
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);
}

TEST_F(BackStackTest, SetBeginReplacesTheWholeStackAndClearEmptiesIt) {
    utils->PushBackAction(Recording("old 1"));
    utils->PushBackAction(Recording("old 2"));
    utils->SetBeginBackAction(Recording("root"));
    EXPECT_EQ(utils->backHandlerS().Count(), 1u);
    utils->Back();
    EXPECT_EQ(ran, std::vector<std::string>{"root"});
    utils->ClearBackAction();
    EXPECT_EQ(utils->backHandlerS().Count(), 0u);
}

TEST_F(BackStackTest, TheStackOutlivesASceneChange) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    utils->PushBackAction(Recording("root"));
    h.LoadScene("Next");
    Utils::Instance()->Back();
    EXPECT_EQ(ran, std::vector<std::string>{"root"});
    // Registration is static, so the scene is taken out again to keep it from other tests.
    engine::SceneManager::Unregister("Next");
}

TEST_F(BackStackTest, TheActionManagerStackIsSeparateAndBindChainsTheFormerTop) {
    ActionManager* actions = ActionManager::Instance();
    actions->SetBegin(Recording("root"));
    // One Back must run the bound action first and then the former top.
    actions->Bind([this] { ran.push_back("bound"); });
    actions->Back();
    EXPECT_EQ(ran, (std::vector<std::string>{"bound", "root"}));
    // Nothing done through ActionManager may show up on the stack of Utils.
    EXPECT_EQ(utils->backHandlerS().Count(), 0u);

    ran.clear();
    actions->Push(actions->Create([this] { ran.push_back("page"); }));
    actions->Back();
    EXPECT_EQ(ran, std::vector<std::string>{"page"});
    EXPECT_EQ(actions->backHandlerS().Count(), 2u);
    actions->EnableBackAction(false);
    actions->Back();
    EXPECT_EQ(ran.size(), 1u);
}
