// The harness's waits end, with a test failure, also when game time stands still.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Pauser : Component {};

// Pauses the game, as a pause panel does, after some game time.
Routine PauseAfter(double seconds) {
    co_await Seconds{seconds};
    Time::SetTimeScale(0);
}

// Goes on in real time and resumes the game.
Routine ResumeAfterReal(double seconds) {
    co_await RealSeconds{seconds};
    Time::SetTimeScale(1);
}

}  // namespace

TEST(HarnessClock, RunUntilFailsInsteadOfHangingWhileTheGameIsPaused) {
    Harness h;
    Time::SetTimeScale(0);
    bool met = true;
    EXPECT_NONFATAL_FAILURE(met = h.RunUntil([] { return false; }, 1.0), "condition not met");
    EXPECT_FALSE(met);
}

TEST(HarnessClock, RunUntilStillWaitsOutAPauseThatEndsInRealTime) {
    Harness h;
    Time::SetTimeScale(0);
    GameObject::Create("p")->AddComponent<Pauser>()->StartRoutine(ResumeAfterReal(0.5));
    EXPECT_TRUE(h.RunUntil([] { return Time::timeScale() > 0; }, 2.0));
}

TEST(HarnessClock, AdvanceStopsWhenTheGameIsPausedOnTheWay) {
    Harness h;
    GameObject::Create("p")->AddComponent<Pauser>()->StartRoutine(PauseAfter(0.5));
    EXPECT_NONFATAL_FAILURE(h.Advance(2.0), "time scale 0");
    EXPECT_LT(Time::timeAsDouble(), 1.0);
}
