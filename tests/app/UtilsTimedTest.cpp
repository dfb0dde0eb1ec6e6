/*
 * Checks the timed work of Utils (moves, scales, value ramps and delayed processes) one frame of
 * 0.25 s at a time. The fixture takes a frame before the test body, so a move or ramp already
 * advances by 0.25 s inside the call that starts it. The tests then step on and compare positions,
 * reports and callback counts, since arriving and calling back often fall in different frames.
 * Moves are looked up by object id and delayed processes by key, and the tests that cancel step
 * well past the natural end to catch late callbacks. The last test covers the removal of child
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/utils/Utils.h"

using namespace engine;

namespace {

class UtilsTimedTest : public QuarterSecondTest {
protected:
    Utils* utils = Utils::Instance();
    int calls = 0;
    // The callback counts through the fixture itself, so it must not run after the test object is
    // gone.
    Utils::Callback Count() {
        return [this] { ++calls; };
    }
};

using Report = std::pair<float, bool>;

}  // namespace

// A start 0.0005 units off counts as arrived: the position is set to the exact target and the
// callback runs before the call returns. Nothing is left to run, so the handle is empty and no
// tween is registered.
TEST_F(UtilsTimedTest, AMoveThatStartsAtItsTargetSnapsAndCallsBackInsideTheCall) {
    GameObject* moved = ObjectAt({1.0005f, 2, 0});
    RoutineHandle handle = utils->MoveOverSpeed(moved, {1, 2, 0}, 5, Count());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(moved->transform()->position(), Vector3(1, 2, 0));
    EXPECT_FALSE(utils->HasTween(moved->GetInstanceID()));
}

// The 5 units take two moves, one in the call and one in the first step. The second step finds no
// distance left and calls back; until then the tween stays registered.
TEST_F(UtilsTimedTest, AMoveAtSpeedChecksBeforeItMovesSoArrivalCallsBackAFrameLater) {
    GameObject* moved = ObjectAt({0, 0, 0});
    utils->MoveOverSpeed(moved, {3, 4, 0}, 10, Count());  // 2.5 units a step, 5 to go
    EXPECT_EQ(moved->transform()->position(), Vector3(1.5f, 2, 0));
    Step();
    EXPECT_EQ(moved->transform()->position(), Vector3(3, 4, 0));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(utils->HasTween(moved->GetInstanceID()));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(utils->HasTween(moved->GetInstanceID()));
}

TEST_F(UtilsTimedTest, AMoveOverSecondsBlendsByTheGrowingFractionOfWhatRemains) {
    GameObject* moved = ObjectAt({0, 0, 0});
    utils->MoveOverSeconds(moved, {8, 0, 0}, 1, Count());
    std::vector<float> xs{moved->transform()->position().x};
    // After the call and three steps the whole second is used up, so the fourth step, frame 3, is
    // the one that calls back.
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        xs.push_back(moved->transform()->position().x);
        EXPECT_EQ(calls, frame == 3 ? 1 : 0) << frame;
    }
    // 0.25 of 8, 0.5 of the remaining 6, 0.75 of 3, all of 0.75; the fifth step snaps.
    EXPECT_EQ(xs, (std::vector<float>{2, 5, 7.25f, 8, 8}));
}

TEST_F(UtilsTimedTest, AMoveOverNoTimeLandsInsideTheCallAndCallsBackNextFrame) {
    GameObject* moved = ObjectAt({0, 0, 0});
    utils->MoveOverSeconds(moved, {1, 1, 1}, 0, Count());
    EXPECT_EQ(moved->transform()->position(), Vector3(1, 1, 1));
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

// A scale does not advance in its starting call as a move does. With 0.5 s to go, the first step
// blends halfway from 1 to 3; the second finds the time used up, sets the target and calls back in
// the same frame.
TEST_F(UtilsTimedTest, AScaleTestsBeforeItBlends) {
    GameObject* scaled = ObjectAt({0, 0, 0});
    utils->ScaleOverSeconds(scaled, {3, 3, 3}, 0.5f, Count());
    EXPECT_EQ(scaled->transform()->localScale, Vector3(1, 1, 1));  // blended by 0
    Step();
    EXPECT_EQ(scaled->transform()->localScale, Vector3(2, 2, 2));  // by 0.25 / 0.5
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaled->transform()->localScale, Vector3(3, 3, 3));

    // With no duration the first test already ends the scale, so it calls back inside the call,
    // where a move over no time waits a frame.
    utils->ScaleOverSeconds(scaled, {0.5f, 0.5f, 1}, 0, Count());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scaled->transform()->localScale, Vector3(0.5f, 0.5f, 1));
}

// The move gets its first unit (4 a second for 0.25 s) and then no more, and its callback is
// dropped. Twenty frames are 5 s, past the 2.5 s the whole move would take.
TEST_F(UtilsTimedTest, AScaleCancelsTheMoveOfItsObject) {
    GameObject* object = ObjectAt({0, 0, 0});
    int moveCalls = 0;
    utils->MoveOverSpeed(object, {10, 0, 0}, 4, [&] { ++moveCalls; });
    utils->ScaleOverSeconds(object, {2, 2, 2}, 1, Count());
    Vector3 stoppedAt = object->transform()->position();
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_EQ(moveCalls, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object->transform()->position(), stoppedAt);
}

TEST_F(UtilsTimedTest, StopAllTweenCancelsEveryMoveWhereItIs) {
    GameObject* a = ObjectAt({0, 0, 0}, "a");
    GameObject* b = ObjectAt({0, 0, 0}, "b");
    utils->MoveOverSpeed(a, {10, 0, 0}, 4, Count());
    utils->MoveOverSeconds(b, {10, 0, 0}, 2, Count());
    Step();
    utils->StopAllTween();
    // Read after the stop, so the comparison catches an object that drifts on as well as one that
    // jumps to its target.
    Vector3 aAt = a->transform()->position(), bAt = b->transform()->position();
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->transform()->position(), aAt);
    EXPECT_EQ(b->transform()->position(), bAt);
}

// Both moves are registered under the same object id, so ending the first must not wipe the entry
// its callback has just made. HasTween staying true after the first step checks this.
TEST_F(UtilsTimedTest, ACallbackMayStartTheNextMoveOfItsOwnObject) {
    GameObject* moved = ObjectAt({0, 0, 0});
    utils->MoveOverSpeed(moved, {1, 0, 0}, 4, [&] {
        ++calls;
        utils->MoveOverSpeed(moved, {1, 1, 0}, 4, Count());
    });  // its first step lands on the first target
    Step();  // calls back; the second move lands in its first step
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moved->transform()->position(), Vector3(1, 1, 0));
    EXPECT_TRUE(utils->HasTween(moved->GetInstanceID()));
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(utils->HasTween(moved->GetInstanceID()));
}

TEST_F(UtilsTimedTest, AMoveWhoseObjectIsDestroyedEndsSilently) {
    GameObject* moved = ObjectAt({0, 0, 0});
    // The id is read while the object lives, because the lookup after its destruction still needs
    // it.
    int id = moved->GetInstanceID();
    utils->MoveOverSpeed(moved, {10, 0, 0}, 1, Count());
    GameObject::DestroyImmediate(moved);
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(utils->HasTween(id));
}

// Each fraction applies to what remains: half of 0.75 leads to 0.625, three quarters of 0.375 to
// 0.90625. Done comes in a report of its own, and the two spare steps must add nothing.
TEST_F(UtilsTimedTest, LerpChasesTheEndByTheAccumulatedFraction) {
    std::vector<Report> reports;
    utils->Lerp(0, 1, 1, [&](float value, bool done) { reports.emplace_back(value, done); });
    EXPECT_EQ(reports, (std::vector<Report>{{0.25f, false}}));
    for (int frame = 0; frame < 6; ++frame) Step();
    EXPECT_EQ(reports, (std::vector<Report>{{0.25f, false}, {0.625f, false}, {0.90625f, false}, {1, false}, {1, true}}));
}

TEST_F(UtilsTimedTest, LerpOverNoTimeReportsTheEndTwice) {
    std::vector<Report> reports;
    utils->Lerp(2, 5, 0, [&](float value, bool done) { reports.emplace_back(value, done); });
    EXPECT_EQ(reports, (std::vector<Report>{{5, false}}));
    Step();
    EXPECT_EQ(reports, (std::vector<Report>{{5, false}, {5, true}}));
}

// Equal start and end give a single done report inside the call. From 1 to 0 at 0.5 a frame, the
// value arrives in the first step, done follows in the second, and the other two stay silent.
TEST_F(UtilsTimedTest, MoveTowardsStepsBySpeedAndEndsOnTheFrameAfterArrival) {
    std::vector<Report> reports;
    RoutineHandle handle =
        utils->MoveTowards(3, 3, 1, [&](float value, bool done) { reports.emplace_back(value, done); });
    EXPECT_EQ(reports, (std::vector<Report>{{3, true}}));
    EXPECT_FALSE(handle);

    reports.clear();
    utils->MoveTowards(1, 0, 2, [&](float value, bool done) { reports.emplace_back(value, done); });
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(reports, (std::vector<Report>{{0.5f, false}, {0, false}, {0, true}}));
}

// At 2 units a frame the second move is cut to 1, so it lands on 3 without passing it. This
// callback gets no done flag; the end shows as the repeated target.
TEST_F(UtilsTimedTest, VectorMoveTowardsReportsTheTargetTwice) {
    std::vector<Vector3> reports;
    utils->VectorMoveTowards({0, 0, 0}, {0, 3, 0}, 8, [&](Vector3 value) { reports.push_back(value); });
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(reports, (std::vector<Vector3>{{0, 2, 0}, {0, 3, 0}, {0, 3, 0}}));
}

// A ramp counts neither as a tween nor as a process, so both stops pass it by. Done arrives on the
// fourth of the five steps.
TEST_F(UtilsTimedTest, TheRampsRunOnThroughEveryStop) {
    std::vector<Report> reports;
    utils->Lerp(0, 1, 1, [&](float value, bool done) { reports.emplace_back(value, done); });
    utils->StopAllTween();
    utils->StopAllProcess();
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_EQ(reports.back(), Report(1, true));
}

TEST_F(UtilsTimedTest, ADelayOfZeroCallsBackInsideTheCall) {
    RoutineHandle handle = utils->StartDelayProcess(0, Count(), "now");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(utils->HasProcess("now"));
}

TEST_F(UtilsTimedTest, ADelayedProcessWaitsForTheFirstFrameAtOrAfterItsTime) {
    utils->StartDelayProcess(0.75f, Count(), "later");
    EXPECT_TRUE(utils->HasProcess("later"));
    Step();
    Step();
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(utils->HasProcess("later"));
}

TEST_F(UtilsTimedTest, AKeyReplacesTheWaitingProcessAndTheEmptyKeyNeverDoes) {
    std::vector<std::string> ran;
    utils->StartDelayProcess(0.5f, [&] { ran.push_back("first"); }, "key");
    utils->StartDelayProcess(0.5f, [&] { ran.push_back("second"); }, "key");
    utils->StartDelayProcess(0.5f, [&] { ran.push_back("fresh 1"); });
    utils->StartDelayProcess(0.5f, [&] { ran.push_back("fresh 2"); }, "");
    for (int frame = 0; frame < 4; ++frame) Step();
    // All three fall due in the same frame; sorting keeps their order among themselves out of the
    // test.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"fresh 1", "fresh 2", "second"}));
}

TEST_F(UtilsTimedTest, StopProcessCancelsItsKeyOnly) {
    utils->StartDelayProcess(0.5f, Count(), "a");
    utils->StartDelayProcess(0.5f, Count(), "b");
    utils->StopProcess("a");
    utils->StopProcess("missing");
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 1);
}

// The running process is itself among those being stopped, yet its callback must reach its last
// line. Eight frames are 2 s, past both waiting delays.
TEST_F(UtilsTimedTest, StopAllProcessFromACallbackCancelsTheOthersAndTheCallbackFinishes) {
    bool finished = false;
    utils->StartDelayProcess(0.25f, [&] {
        utils->StopAllProcess();
        finished = true;
    });
    utils->StartDelayProcess(0.5f, Count(), "waiting 1");
    utils->StartDelayProcess(1, Count(), "waiting 2");
    for (int frame = 0; frame < 8; ++frame) Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(calls, 0);
}

// The ending process and the one its callback starts share a key, so ending the first must not
// take the second along.
TEST_F(UtilsTimedTest, ACallbackMayStartAProcessUnderItsOwnKey) {
    utils->StartDelayProcess(0.25f, [&] {
        ++calls;
        utils->StartDelayProcess(0.25f, Count(), "again");
    }, "again");
    for (int frame = 0; frame < 6; ++frame) Step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(utils->HasProcess("again"));
}

// A Ref tests false once its object is destroyed, which shows without a step that the removal does
// not wait for the next frame.
TEST_F(UtilsTimedTest, RemoveAllChildDestroysBeforeItReturnsAndKeepsTheIgnored) {
    GameObject* parent = GameObject::Create("parent");
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 4; ++i) children.emplace_back(GameObject::Create("child", parent->transform()));
    std::vector<Transform*> keep{children[2]->transform()};
    utils->RemoveAllChild(parent->transform(), &keep);
    EXPECT_FALSE(children[0]);
    EXPECT_FALSE(children[3]);
    ASSERT_TRUE(children[2]);
    EXPECT_EQ(parent->transform()->childCount(), 1);

    // Without a list the child kept before goes too. One added right afterwards must outlast the
    // next frame, so no leftover removal may catch it.
    utils->RemoveAllChild(parent->transform());
    GameObject* fresh = GameObject::Create("new", parent->transform());
    Step();
    EXPECT_FALSE(children[2]);
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), fresh);
}
