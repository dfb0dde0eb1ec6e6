// The wall-clock driver the app runs on. The pacing test runs on the real
// clock at a high target rate so it takes a few milliseconds and checks no
// durations beyond the driver's own bounds; the idle tests script the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RealtimeDriver.h"
#include "engine/core/WallClock.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Has work every frame, as a component without a word on idleness does.
struct Ticking : Component {
    void Update() override {}
};

// Sleeps and waits take no time: each moves the clock on, and a wait for
// input ends after inputAfter seconds (as a tap would), running the hook.
struct ScriptedClock : WallClock {
    double now = 100;
    double inputAfter = 1;
    std::function<void()> onInput;
    std::vector<double> waits;
    int sleeps = 0;

    double Now() const override { return now; }
    void SleepUntil(double time) override {
        ++sleeps;
        now = std::max(now, time);
    }
    void WaitUntil(double time) override {
        waits.push_back(time - now);
        if (std::isinf(time)) {
            now += inputAfter;
            if (onInput) onInput();
        } else {
            now = std::max(now, time);
        }
    }
};

struct Waiter : Component {
    double resumedAt = -1;
    Routine Wait(double seconds) {
        co_await Seconds{seconds};
        resumedAt = Time::timeAsDouble();
    }
};

}  // namespace

TEST(RealtimeDriver, RunsFramesOfAtLeastOneTickUntilToldToStopOrAskedToQuit) {
    constexpr int kRate = 1000;
    Harness h;
    GameObject::Create("Ticking")->AddComponent<Ticking>();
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

TEST(RealtimeDriver, AFrameThatShowedNothingIsFollowedAtOnce) {
    Harness h;
    GameObject::Create("Ticking")->AddComponent<Ticking>();
    ScriptedClock clock;
    int frames = 0;
    h.engine().AddFrameHook(FramePhase::Input, [&] { ++frames; });
    int asked = 0;
    RealtimeDriver(h.engine(), &clock)
        .Run([] { return 60; }, [&] { return asked++ < 4; }, [&] { return frames <= 2; });
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(clock.sleeps, 2) << "only the frames that were shown are paced";
    EXPECT_NEAR(clock.now - 100, 2.0 / 60, 1e-9);
}

TEST(RealtimeDriver, AnIdleEngineWaitsForItsNextTimedEventAndKeepsGameTime) {
    Harness h;
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    h.Step();
    waiter->StartRoutine(waiter->Wait(2.0));
    double startedAt = Time::timeAsDouble();
    ScriptedClock clock;
    int frames = 0;
    h.engine().AddFrameHook(FramePhase::Input, [&] { ++frames; });
    std::vector<double> deltas;
    h.engine().AddFrameHook(FramePhase::Render, [&] {
        deltas.push_back(Time::deltaTime());
        if (waiter->resumedAt >= 0) h.engine().Quit();
    });
    RealtimeDriver(h.engine(), &clock).Run([] { return 60; }, [] { return true; });

    ASSERT_GE(waiter->resumedAt, 0);
    EXPECT_NEAR(waiter->resumedAt - startedAt, 2.0, 1.0 / 60 + 1e-9) << "on time, by the game's clock";
    EXPECT_LE(frames, 4) << "two frames to settle, then one wait to the routine's time";
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_GT(clock.waits[0], 1.9);
    for (double delta : deltas) EXPECT_LE(delta, 1.0 / 60 + 1e-9) << "the wait is skipped, not one long frame";
}

TEST(RealtimeDriver, WithNothingDueItWaitsForInputOrAQueuedAction) {
    Harness h;
    ScriptedClock clock;
    clock.inputAfter = 30;
    int actions = 0;
    clock.onInput = [&] {
        if (actions++ == 0) MainThreadQueue::Enqueue([&] { h.engine().Quit(); });
    };
    RealtimeDriver(h.engine(), &clock).Run([] { return 60; }, [] { return true; });
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_TRUE(std::isinf(clock.waits[0]));
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 30, 0.1) << "the clock keeps to the wall clock across the wait";
    EXPECT_LE(clock.sleeps, 2);
}
