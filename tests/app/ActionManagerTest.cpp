/*
 * Drives ActionManager through frames of a quarter second and checks when its tweens, timed
 * processes and value ramps move, report, call back and drop out of its tables. A test starts the
 * work with one call, runs a counted number of Step() frames and compares. Much of the work takes
 * its first step or makes its first report inside the starting call, so the expected counts are
 * often one higher than the frames alone would give.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/utils/ActionManager.h"
#include "app/utils/Utils.h"

using namespace engine;

namespace {

class ActionManagerTest : public QuarterSecondTest {
protected:
    ActionManager* actions = ActionManager::Instance();
    int calls = 0;
    ActionManager::Callback Count() {
        return [this] { ++calls; };
    }
};

using Report = std::pair<float, bool>;

}  // namespace

// A gap of 0.0005 already counts as arrived: the object is put exactly on the target inside the
// call, the result is false, and no tween is left that could call back later.
TEST_F(ActionManagerTest, AMoveAtSpeedThatStartsAtItsTargetSnapsAndNeverCallsBack) {
    GameObject* moved = ObjectAt({0, 0.0005f, 0});
    EXPECT_FALSE(actions->MoveOverSpeed(moved, {0, 0, 0}, 5, Count()));
    EXPECT_EQ(moved->transform()->position(), Vector3(0, 0, 0));
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(actions->HasTween(moved->GetInstanceID()));
}

// Speed 4 gives 1 unit a frame. The call itself moves to x = 1 and the first Step reaches x = 2,
// but only the next Step finds the object on its target, snaps it and calls back.
TEST_F(ActionManagerTest, AMoveAtSpeedCallsBackFromItsSnapStep) {
    GameObject* moved = ObjectAt({0, 0, 0});
    actions->MoveOverSpeed(moved, {2, 0, 0}, 4, Count());
    Step();
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
}

// One second is four frames, and the callback comes in the fourth. A duration of 0 needs no frame:
// the scale is set and the callback made before the call returns.
TEST_F(ActionManagerTest, MovesAndScalesOverSecondsCallBackAsUtilsDoes) {
    GameObject* moved = ObjectAt({0, 0, 0});
    actions->MoveOverSeconds(moved, {8, 0, 0}, 1, Count());
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(moved->transform()->position(), Vector3(8, 0, 0));

    actions->ScaleOverSeconds(moved, {2, 2, 2}, 0, Count());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(moved->transform()->localScale, Vector3(2, 2, 2));
}

// Unlike a scale over 0 seconds, a delay of 0 never calls back inside the call, so the caller can
// still find or stop it by its key until the next frame.
TEST_F(ActionManagerTest, ADelayOfZeroCallsBackOnTheNextFrame) {
    actions->StartDelayProcess(0, Count(), "soon");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(actions->HasProcess("soon"));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(actions->HasProcess("soon"));
}

// The throwing process and the one with a null callback are both due in the first frame, the
// counting one in the second. Neither failure may reach the log or keep the later process from
// running.
TEST_F(ActionManagerTest, AFailingProcessIsAbsorbedAndTheNextStillRuns) {
    actions->StartDelayProcess(0.25f, [] { throw std::runtime_error("broken step"); });
    actions->StartDelayProcess(0.25f, nullptr, "no callback");
    actions->StartDelayProcess(0.5f, Count());
    Step();
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.CountLogged(LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(LogType::Exception), 0);
}

TEST_F(ActionManagerTest, ARepeatingProcessReportsUntilItsLimitAndStaysRegistered) {
    std::vector<Report> reports;
    actions->StartRepeatProcess(1, 3, [&](float seconds, bool done) { reports.emplace_back(seconds, done); }, "tick");
    EXPECT_EQ(reports, (std::vector<Report>{{0, false}}));
    // Twenty frames are five seconds, two more than the limit of 3, so a report after the finished
    // one would show up.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_EQ(reports, (std::vector<Report>{{0, false}, {1, false}, {2, false}, {3, true}}));
    // Reaching the limit does not free the key; here it takes StopProcess to do that.
    EXPECT_TRUE(actions->HasProcess("tick"));
    actions->StopProcess("tick");
    EXPECT_FALSE(actions->HasProcess("tick"));
}

TEST_F(ActionManagerTest, ARepeatingProcessReportsEachIntervalInTime) {
    std::vector<double> times;
    actions->StartRepeatProcess(0.5f, 1, [&](float, bool) { times.push_back(Time::timeAsDouble()); });
    for (int frame = 0; frame < 8; ++frame) Step();
    // The clock already stands at 0.25 when the process starts. The reports for 0, 0.5 and 1
    // second therefore fall at 0.25, 0.75 and 1.25, with no drift and no frame lost between
    // intervals.
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.75, 1.25}));
}

TEST_F(ActionManagerTest, ALimitOfZeroReportsFinishedAtOnceAndRegistersNothing) {
    std::vector<Report> reports;
    EXPECT_FALSE(actions->StartRepeatProcess(1, 0, [&](float s, bool done) { reports.emplace_back(s, done); }, "k"));
    EXPECT_EQ(reports, (std::vector<Report>{{0, true}}));
    EXPECT_FALSE(actions->HasProcess("k"));
}

TEST_F(ActionManagerTest, ANegativeLimitRepeatsUntilStopAllProcess) {
    int reports = 0;
    actions->StartRepeatProcess(0.25f, -1, [&](float, bool done) {
        EXPECT_FALSE(done);
        ++reports;
    });
    for (int frame = 0; frame < 10; ++frame) Step();
    // One report from the start itself plus one for each of the ten frames.
    EXPECT_EQ(reports, 11);
    actions->StopAllProcess();
    Step();
    EXPECT_EQ(reports, 11);
}

// The first report runs inside the start; a process it starts under the same key is replaced by the
// start, so the repeating process stays where StopProcess and StopAllProcess find it.
TEST_F(ActionManagerTest, AProcessStartedByTheFirstReportUnderTheSameKeyLeavesTheRepeatStoppable) {
    for (bool stopAll : {false, true}) {
        SCOPED_TRACE(stopAll ? "StopAllProcess" : "StopProcess");
        int reports = 0, delayed = 0;
        actions->StartRepeatProcess(0.25f, -1, [&](float seconds, bool) {
            ++reports;
            // Only the first report carries 0 seconds, so the delay is started once, before the
            // repeating process takes the key.
            if (seconds == 0) actions->StartDelayProcess(0.5f, [&] { ++delayed; }, "k");
        }, "k");
        // Four frames last one second, twice the delay, so a delayed process that had survived
        // would have fired by now.
        for (int frame = 0; frame < 4; ++frame) Step();
        EXPECT_TRUE(actions->HasProcess("k"));
        const int before = reports;
        if (stopAll)
            actions->StopAllProcess();
        else
            actions->StopProcess("k");
        for (int frame = 0; frame < 4; ++frame) Step();
        EXPECT_EQ(reports, before) << "the repeat was out of reach";
        EXPECT_EQ(delayed, 0) << "replaced by the start";
        EXPECT_FALSE(actions->HasProcess("k"));
    }
}

// A ramp that starts at its end value reports once, as finished, inside the call and is never
// counted. Any other ramp stays counted through its final report and is removed after it, so a
// callback that reads the count still finds its own ramp there.
TEST_F(ActionManagerTest, RampsAreRegisteredUntilTheirFinalReport) {
    std::vector<Report> reports;
    actions->MoveTowards(4, 4, 1, [&](float value, bool done) { reports.emplace_back(value, done); });
    EXPECT_EQ(reports, (std::vector<Report>{{4, true}}));
    EXPECT_EQ(actions->CustomAnimationCount(), 0u);

    bool doneSeen = false;
    actions->Lerp(0, 1, 0.5f, [&](float, bool done) {
        if (done) {
            doneSeen = true;
            EXPECT_EQ(actions->CustomAnimationCount(), 1u);  // the report comes first
        }
    });
    EXPECT_EQ(actions->CustomAnimationCount(), 1u);
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_TRUE(doneSeen);
    EXPECT_EQ(actions->CustomAnimationCount(), 0u);
}

TEST_F(ActionManagerTest, StopAllCustomAnimationCancelsRampsWithoutAReport) {
    int reports = 0;
    actions->Lerp(0, 1, 1, [&](float, bool) { ++reports; });
    actions->VectorMoveTowards({0, 0, 0}, {10, 0, 0}, 1, [&](Vector3) { ++reports; });
    EXPECT_EQ(actions->CustomAnimationCount(), 2u);
    actions->StopAllCustomAnimation();
    for (int frame = 0; frame < 6; ++frame) Step();
    // Both reports were made inside the starting calls; six frames after the stop add none.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(actions->CustomAnimationCount(), 0u);
}

TEST_F(ActionManagerTest, AMoveTowardAnObjectAimsWhereItIsEachFrame) {
    GameObject* follower = ObjectAt({0, 0, 0}, "follower");
    GameObject* target = ObjectAt({2, 0, 0}, "target");
    actions->MoveOverSpeedToObj(follower, target, 4, Count());
    // The call has already made the first move of 1 unit toward the target's old place. The next
    // move aims at the new place, 1 unit up, and the step after that finds the follower there and
    // calls back.
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 0, 0));
    target->transform()->SetPosition({1, 1, 0});
    Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 1, 0));
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionManagerTest, AMoveTowardATargetThatRunsFasterNeverEnds) {
    GameObject* follower = ObjectAt({0, 0, 0}, "follower");
    GameObject* target = ObjectAt({1, 0, 0}, "target");
    actions->MoveOverSpeedToObj(follower, target, 1, Count());
    // The follower gains 0.25 a frame and the target 1, so the gap widens by 0.75 each time and
    // reaches 30.75 after forty frames.
    for (int frame = 0; frame < 40; ++frame) {
        target->transform()->SetPosition(target->transform()->position() + Vector3(1, 0, 0));
        Step();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(actions->HasTween(follower->GetInstanceID()));
    actions->MoveOverSpeed(follower, {0, 0, 0}, 100);  // replaces it
    EXPECT_TRUE(actions->HasTween(follower->GetInstanceID()));
    Step();
    Step();
    // The new tween was given no callback, and the one that belonged to the replaced tween is
    // dropped, not called.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(actions->HasTween(follower->GetInstanceID()));
}

// Both managers hold a tween and a process under the same key. Each then stops one kind of work,
// so the tween of ActionManager and the process of Utils must survive.
TEST_F(ActionManagerTest, TheTwoManagersStopOnlyTheirOwnWork) {
    Utils* utils = Utils::Instance();
    GameObject* byActions = ObjectAt({0, 0, 0}, "by actions");
    GameObject* byUtils = ObjectAt({0, 0, 0}, "by utils");
    actions->MoveOverSpeed(byActions, {10, 0, 0}, 1);
    utils->MoveOverSpeed(byUtils, {10, 0, 0}, 1);
    actions->StartDelayProcess(1, Count(), "shared key");
    utils->StartDelayProcess(1, Count(), "shared key");

    utils->StopAllTween();
    actions->StopAllProcess();
    EXPECT_TRUE(actions->HasTween(byActions->GetInstanceID()));
    EXPECT_FALSE(utils->HasTween(byUtils->GetInstanceID()));
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 1);  // the one of Utils
    // Four frames at a quarter unit make exactly 1; the move made inside the call takes it past
    // that.
    EXPECT_GT(byActions->transform()->position().x, 1);
}
