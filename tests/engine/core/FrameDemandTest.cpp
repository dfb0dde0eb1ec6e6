// What tells the loop that a frame has work (Engine::NeedsDrawing and
// Engine::NextFrameIn), on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The answer of NextFrameIn when nothing is waiting. 0 asks for a frame now, and a value between
// the two is the real time in seconds until a wait ends.
constexpr double kNone = std::numeric_limits<double>::infinity();

// Asks for frames for as long as Idle returns false. The flag is a field so that a test can flip
// it between frames.
struct Polling : Component {
    bool idle = false;
    int updates = 0;
    void Update() override { ++updates; }
    bool Idle() const override { return idle; }
};

// Has no Update, so after its start it gives no reason for further frames.
struct Plain : Component {};

struct Timed : Component {
    bool done = false;
    Routine AfterSeconds(double s) {
        co_await Seconds{s};
        done = true;
    }
    Routine AfterRealSeconds(double s) {
        co_await RealSeconds{s};
        done = true;
    }
    Routine AtTime(double time) {
        co_await TimeAt{time};
        done = true;
    }
    Routine NextFrameThenDone() {
        co_await NextFrame{};
        done = true;
    }
    // The flag is read through the pointer at each check, so it must live as long as the routine
    // waits.
    Routine UntilDone(const bool* flag) {
        Until set{[flag] { return *flag; }};
        co_await set;
        done = true;
    }
};

// Steps until the frames stop counting as changes (a quiet frame follows the last change).
void Settle(Harness& h) {
    // The limit of 5 steps keeps a screen that never goes quiet from looping forever. Giving up is
    // not reported, so a test that depends on quiet has to check NextFrameIn itself.
    for (int i = 0; i < 5 && h.engine().NextFrameIn() == 0; ++i) h.Step();
}

}  // namespace

TEST(FrameDemand, AQuietScreenNeedsNoFrameAndNoDrawing) {
    Harness h;
    GameObject::Create("Plain")->AddComponent<Plain>();
    // This frame starts the new component and counts as a change, so one more is due. The second
    // frame changes nothing and the answer becomes infinity; the third has nothing to draw.
    h.Step();
    EXPECT_EQ(h.engine().NextFrameIn(), 0) << "the frame after a change always runs";
    h.Step();
    EXPECT_EQ(h.engine().NextFrameIn(), kNone);
    h.Step();
    EXPECT_FALSE(h.engine().NeedsDrawing());
}

// Each case sets something up on a settled screen; the next frame must run.
TEST(FrameDemand, WorkOfEveryKindAsksForTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
    };
    const Case cases[] = {
        {"a queued action", [](GameObject*) { MainThreadQueue::Enqueue([] {}); }},
        {"a new component, to start", [](GameObject* g) { g->AddComponent<Plain>(); }},
        {"a polling component", [](GameObject* g) { g->AddComponent<Polling>(); }},
        {"a routine waiting a frame",
         [](GameObject* g) {
             auto* t = g->AddComponent<Timed>();
             t->StartRoutine(t->NextFrameThenDone());
         }},
        {"a routine waiting on a condition",
         [](GameObject* g) {
             // Static because the routine goes on reading it after this lambda has returned.
             static bool never = false;
             auto* t = g->AddComponent<Timed>();
             t->StartRoutine(t->UntilDone(&never));
         }},
        {"a destruction", [](GameObject* g) { GameObject::Destroy(g->AddComponent<Plain>()); }},
        {"a change noted from outside", [](GameObject*) { Engine::NoteChange(); }},
    };
    for (const Case& c : cases) {
        Harness h;
        GameObject* g = GameObject::Create("Object");
        Settle(h);
        // Proves the screen quiet first, so that the 0 after make can only come from the case
        // itself.
        ASSERT_EQ(h.engine().NextFrameIn(), kNone) << c.what;
        c.make(g);
        EXPECT_EQ(h.engine().NextFrameIn(), 0) << c.what;
        h.Step();
        EXPECT_TRUE(h.engine().NeedsDrawing()) << c.what;
    }
}

TEST(FrameDemand, AnIdleComponentIsStillCalledWhenFramesRunButAsksForNone) {
    Harness h;
    auto* polling = GameObject::Create("Polling")->AddComponent<Polling>();
    polling->idle = true;
    Settle(h);
    EXPECT_EQ(h.engine().NextFrameIn(), kNone);
    // Settling has already run some updates, so the one below is measured as a difference.
    int before = polling->updates;
    h.Step();
    EXPECT_EQ(polling->updates, before + 1);
    polling->idle = false;
    EXPECT_EQ(h.engine().NextFrameIn(), 0);
}

TEST(FrameDemand, TimedWaitsGiveTheRealTimeToTheirEnd) {
    Harness h;
    auto* timed = GameObject::Create("Timed")->AddComponent<Timed>();
    Settle(h);
    timed->StartRoutine(timed->AfterSeconds(3));
    // The frames run here use up a little of the 3 seconds, which is why the result is checked as
    // a range.
    Settle(h);
    double ahead = h.engine().NextFrameIn();
    EXPECT_GT(ahead, 2.9);
    EXPECT_LE(ahead, 3);
    Time::SetTimeScale(0.5);
    // With 2.95 game seconds left, for example, half speed makes the real wait 5.9 seconds.
    EXPECT_NEAR(h.engine().NextFrameIn(), ahead * 2, 1e-9) << "game time runs at half speed";
    Time::SetTimeScale(0);
    EXPECT_EQ(h.engine().NextFrameIn(), kNone) << "paused game time brings no wait nearer";
    Time::SetTimeScale(1);
    // The 3-second wait still has more than 2 seconds to go, so the new real-time wait of 1 second
    // decides the answer.
    timed->StartRoutine(timed->AfterRealSeconds(1));
    Settle(h);
    EXPECT_NEAR(h.engine().NextFrameIn(), 1, 2 * Harness::kFrame) << "the nearer of the two";
}

TEST(FrameDemand, AWaitForAPointOfGameTimeGivesTheTimeToItAndEndsOnTheFrameThatReachesIt) {
    Harness h;
    auto* timed = GameObject::Create("Timed")->AddComponent<Timed>();
    Settle(h);
    double at = Time::timeAsDouble() + 2;
    timed->StartRoutine(timed->AtTime(at));
    Settle(h);
    EXPECT_NEAR(h.engine().NextFrameIn(), 2, 2 * Harness::kFrame);
    ASSERT_TRUE(h.RunUntil([timed] { return timed->done; }));
    EXPECT_GE(Time::timeAsDouble(), at);
    // Together with the check above, this puts the end on the first frame at or past the time: not
    // early, and less than one frame late.
    EXPECT_LT(Time::timeAsDouble(), at + Harness::kFrame);
    timed->done = false;
    timed->StartRoutine(timed->AtTime(Time::timeAsDouble() - 1));
    // No Step comes between the start and this check, so the routine must have run to its end
    // inside StartRoutine.
    EXPECT_TRUE(timed->done) << "a time already passed goes on at once";
}

TEST(FrameDemand, SkippedTimeCountsForTheClockAndItsWaits) {
    Harness h;
    auto* timed = GameObject::Create("Timed")->AddComponent<Timed>();
    Settle(h);
    timed->StartRoutine(timed->AfterSeconds(10));
    double frames = Time::frameCount(), start = Time::timeAsDouble();
    // The skipped 10 seconds are added to the clock by the single Step that follows, which is
    // enough to end the wait. That Step still counts as one frame with an ordinary deltaTime, so
    // movement scaled by it does not jump by 10 seconds.
    h.engine().Skip(10);
    h.Step();
    EXPECT_TRUE(timed->done);
    EXPECT_NEAR(Time::timeAsDouble() - start, 10 + Harness::kFrame, 1e-9);
    EXPECT_EQ(Time::frameCount(), frames + 1);
    EXPECT_NEAR(Time::deltaTime(), Harness::kFrame, 1e-6);
}

TEST(FrameDemand, AColourFadeKeepsFramesComingUntilItEnds) {
    Harness h;
    Settle(h);
    // The end lies 0.5 seconds ahead. After 0.4 seconds frames are still demanded; after 0.6 the
    // demand is over and the screen can settle.
    h.engine().KeepFramesUntil(Time::timeAsDouble() + 0.5, false);
    h.Advance(0.4);
    EXPECT_EQ(h.engine().NextFrameIn(), 0);
    h.Advance(0.2);
    Settle(h);
    EXPECT_EQ(h.engine().NextFrameIn(), kNone);
}
