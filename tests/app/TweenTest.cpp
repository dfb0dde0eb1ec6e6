/*
 * Checks the life of a Tween flight: Play places the object at its start, each frame moves it by
 * the share speed x frame time, and arrival calls back before the object is set on the target.
 * Stop or an inactive object halts it.
 */
#include <gtest/gtest.h>

#include "UtilsTestSupport.h"
#include "app/components/Tween.h"

using namespace engine;

namespace {

class TweenTest : public AppManagerTest {
protected:
    // Runs after the members below are built, so the component is started before a test calls
    // Play.
    void SetUp() override { h.Step(); }  // the arc mover starts

    GameObject* object = GameObject::Create("card");
    Tween* tween = object->AddComponent<Tween>();
    int calls = 0;

    Vector3 Position() const { return object->transform()->position(); }
};

}  // namespace

TEST_F(TweenTest, TheCallbackRunsAtTheLastCurvePointThenTheObjectLandsOnTheTarget) {
    const Vector3 from{0, 0, 0}, to{0, -500, 0};
    float distanceAtCallback = -1;
    tween->Play(5, from, to, [&] {
        ++calls;
        distanceAtCallback = Vector3::Distance(Position(), to);
    });
    EXPECT_EQ(Position(), from);
    bool bowedOut = false;
    // The limit of 200 frames ends the loop even if the flight never arrives. Both ends have x =
    // 0, so x above 100 can only come from the bow of the path.
    for (int frame = 0; frame < 200 && tween->isStart; ++frame) {
        h.Step();
        bowedOut = bowedOut || Position().x > 100;  // toward +x, away from the centre
    }
    EXPECT_TRUE(bowedOut);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(distanceAtCallback, 0);
    EXPECT_LT(distanceAtCallback, 0.1f);
    EXPECT_EQ(Position(), to);
    EXPECT_FALSE(tween->isStart);
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItIsAndALaterPlayStartsAfresh) {
    tween->Play(5, {0, 0, 0}, {300, 0, 0}, [&] { ++calls; });
    for (int frame = 0; frame < 10; ++frame) h.Step();
    tween->Stop();
    Vector3 stoppedAt = Position();
    for (int frame = 0; frame < 10; ++frame) h.Step();
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_EQ(calls, 0);

    // Play moves the object to the new start at once, without a frame in between.
    tween->Play(5, {50, 50, 0}, {300, 0, 0}, nullptr);
    EXPECT_EQ(Position(), Vector3(50, 50, 0));
}

// Speed 0 makes the share 0, so the object stays at its start and never calls back.
TEST_F(TweenTest, ASpeedOfZeroStaysAndAFullStepArrivesInOneFrame) {
    tween->Play(0, {10, 20, 0}, {300, 0, 0}, [&] { ++calls; });
    for (int frame = 0; frame < 5; ++frame) h.Step();
    EXPECT_EQ(Position(), Vector3(10, 20, 0));

    tween->Play(60, {10, 20, 0}, {300, 0, 0}, [&] { ++calls; });  // 1/60 s x 60 = 1
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(300, 0, 0));
}

// The start is 0.05 from the target, already within the arrival distance, so one frame ends the
// flight.
TEST_F(TweenTest, AFlightThatStartsOnItsTargetArrivesInItsFirstFrame) {
    tween->Play(5, {1, 1, 0}, {1.05f, 1, 0}, [&] { ++calls; });
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(1.05f, 1, 0));
}

// Arrival must not clear the state that Play sets inside the callback, or the second flight would
// be lost.
TEST_F(TweenTest, AFlightStartedFromTheArrivalCallbackIsKept) {
    tween->Play(60, {0, 0, 0}, {100, 0, 0}, [&] { tween->Play(60, {100, 0, 0}, {0, 100, 0}, [&] { ++calls; }); });
    h.Step();
    EXPECT_TRUE(tween->isStart);
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(0, 100, 0));
}

TEST_F(TweenTest, AnInactiveObjectDoesNotAdvance) {
    tween->Play(5, {0, 0, 0}, {300, 0, 0}, [&] { ++calls; });
    object->SetActive(false);
    for (int frame = 0; frame < 10; ++frame) h.Step();
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
}
