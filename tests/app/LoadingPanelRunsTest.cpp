// The busy overlay over more than one engine run in one process, as the
// test executable has them: what a run sets up must hold in the next.
#include <gtest/gtest.h>

#include "OverlayTestScene.h"
#include "app/screens/LoadingPanel.h"
#include "app/utils/BackAction.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/testing/Harness.h"

using engine::KeyCode;
using engine::testing::Harness;

TEST(LoadingPanelRuns, TheOverlayBlocksTheBackKeyInEveryRun) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Harness h;
        apptest::OverlayTestScene screen;
        h.LoadScene("Screen");
        int backs = 0;
        Utils::Instance()->SetBeginBackAction(BackAction([&] { ++backs; }));

        LoadingPanel::Show("");
        h.Step();
        h.Step();
        ASSERT_EQ(LoadingPanel::state(), LoadingPanel::State::Open);
        h.PressKey(KeyCode::Escape);
        EXPECT_EQ(backs, 0);

        LoadingPanel::Close();
        h.Step();
        h.PressKey(KeyCode::Escape);
        EXPECT_EQ(backs, 1);
        // As the app manager tests do when their run ends.
        UtilsHooks::isLoadingShown = nullptr;
    }
}
