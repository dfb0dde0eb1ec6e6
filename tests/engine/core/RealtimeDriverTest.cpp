// The wall-clock driver the app runs on. Frames are paced at a high target
// rate so the test takes a few milliseconds; nothing here checks durations
// beyond the driver's own bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RealtimeDriver.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(RealtimeDriver, RunsFramesOfAtLeastOneTickUntilToldToStopOrAskedToQuit) {
    constexpr int kRate = 1000;
    Harness h;
    std::vector<double> deltas;
    h.engine().AddFrameHook(FramePhase::Input, [&] { deltas.push_back(h.engine().clock().unscaledDeltaTime); });

    int asked = 0;
    RealtimeDriver(h.engine()).Run([] { return kRate; }, [&] { return asked++ < 3; });
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_GE(deltas[0], 1.0 / kRate - 1e-9);  // the first frame's delta is a whole tick
    for (double delta : deltas) {
        EXPECT_GT(delta, 0);
        EXPECT_LE(delta, 0.25);  // a stall counts as a quarter second at most
    }

    // Quitting ends the run although the caller would go on.
    deltas.clear();
    h.engine().AddFrameHook(FramePhase::Render, [&] {
        if (deltas.size() == 2) h.engine().Quit();
    });
    RealtimeDriver(h.engine()).Run([] { return kRate; }, [] { return true; });
    EXPECT_EQ(deltas.size(), 2u);
}
