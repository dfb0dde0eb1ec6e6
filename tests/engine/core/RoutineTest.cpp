/*
 * Starts coroutines on a component and steps the harness's frames to check when each part of them
 * runs. StartRoutine runs a routine up to its first suspension inside the call; what follows runs
 * during h.Step or h.Advance. The routines report through pointers to the tests' locals, which
 * must stay alive as long as a routine can still resume. Many expectations are therefore plain
 * counts: one step for the start and one for each frame after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Owner : Component {};

Routine Record(std::vector<std::string>* out) {
    out->push_back("first");
    co_await NextFrame{};
    out->push_back("second");
    co_await Seconds{0.5};
    out->push_back("after wait");
}

// Leaves the number of the frame it resumed in, so a test can tell the exact frame and not merely
// that the wait ended.
Routine WaitThenMark(double seconds, int64_t* frame) {
    co_await Seconds{seconds};
    *frame = Time::frameCount();
}

Routine Child(std::vector<std::string>* out) {
    out->push_back("child start");
    co_await NextFrame{};
    out->push_back("child end");
}

// Awaiting the child runs its first step at once, within the parent's current step; the parent
// goes on only when the child has finished.
Routine Parent(std::vector<std::string>* out) {
    out->push_back("parent start");
    co_await Child(out);
    out->push_back("parent end");
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom in routine");
}

// Has no end of its own, so the count stops growing only when something outside ends the routine.
Routine Forever(int* steps) {
    while (true) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine Instant(int* steps) {
    ++*steps;
    co_return;
}

}  // namespace

TEST(Routine, FirstStepRunsInsideTheStartingCall) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    std::vector<std::string> out;
    RoutineHandle handle = owner->StartRoutine(Record(&out));
    EXPECT_EQ(out, std::vector<std::string>{"first"});
    EXPECT_TRUE(handle.IsRunning());
    h.Step();
    EXPECT_EQ(out.back(), "second");
    // The wait began in the frame just stepped. 0.49 s falls short of its 0.5 s, and the further
    // 0.02 s makes 0.51.
    h.Advance(0.49);
    EXPECT_EQ(out.back(), "second");
    h.Advance(0.02);
    EXPECT_EQ(out.back(), "after wait");
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, AWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    // Quarter seconds are exact in binary, so the sums carry no rounding and the test can hit the
    // due time of 0.25 + 1.0 = 1.25 exactly.
    h.Step(0.25);  // time 0.25, frame 1
    int64_t resumed = -1;
    owner->StartRoutine(WaitThenMark(1.0, &resumed));
    for (int i = 0; i < 3; ++i) h.Step(0.25);
    EXPECT_EQ(resumed, -1);  // time 1.0 < 1.25
    h.Step(0.25);            // time 1.25: exactly due
    EXPECT_EQ(resumed, 5);

    // A zero wait still yields to the next frame.
    int64_t zero = -1;
    owner->StartRoutine(WaitThenMark(0, &zero));
    EXPECT_EQ(zero, -1);
    h.Step(0.25);
    // Started after frame 5, resumed in frame 6.
    EXPECT_EQ(zero, 6);
}

TEST(Routine, AStoppedRoutineNeverResumes) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int steps = 0;
    RoutineHandle handle = owner->StartRoutine(Forever(&steps));
    h.Step();
    // One step inside the start and one in the frame.
    EXPECT_EQ(steps, 2);
    owner->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    h.Advance(1);
    EXPECT_EQ(steps, 2);
}

TEST(Routine, ARoutineThatEndsInItsFirstStepGivesNoHandle) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int steps = 0;
    // Nothing is left to stop or to ask about, so the returned handle tests false, and the
    // scheduler holds no entry for the routine.
    EXPECT_FALSE(owner->StartRoutine(Instant(&steps)));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST(Routine, NestedRoutineRunsInsideItsParent) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    std::vector<std::string> out;
    owner->StartRoutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
    h.Step();
    // The child's end and the parent's next step fall in the same frame: returning from a nested
    // routine costs no extra frame.
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST(Routine, EndsWithItsOwnerAndWhenTheOwnerIsDeactivated) {
    Harness h;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int stepsA = 0, stepsB = 0;
    a->AddComponent<Owner>()->StartRoutine(Forever(&stepsA));
    RoutineHandle hb = b->AddComponent<Owner>()->StartRoutine(Forever(&stepsB));
    a->SetActive(false);
    GameObject::DestroyImmediate(b);
    EXPECT_FALSE(hb.IsRunning());
    h.Advance(0.5);
    // Both counts keep the single step made inside StartRoutine.
    EXPECT_EQ(stepsA, 1);
    EXPECT_EQ(stepsB, 1);
    // Reactivating does not revive it, and an inactive object cannot start one.
    a->SetActive(true);
    h.Step();
    EXPECT_EQ(stepsA, 1);
    a->SetActive(false);
    EXPECT_FALSE(a->GetComponent<Owner>()->StartRoutine(Forever(&stepsA)));
    EXPECT_EQ(h.CountLogged(LogType::Warning, "inactive"), 1);
}

TEST(Routine, AnExceptionIsLoggedAndTheLoopGoesOn) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int steps = 0;
    // Started before the counting routine, so the throw in the first frame would show if it kept
    // later routines from running.
    owner->StartRoutine(Throws());
    owner->StartRoutine(Forever(&steps));
    h.Step();
    h.Step();
    EXPECT_EQ(h.CountLogged(LogType::Exception, "boom in routine"), 1);
    // One step at the start and one in each of the two frames, the frame of the throw included.
    EXPECT_EQ(steps, 3);
}

TEST(Routine, UntilGoesOnInTheFrameItsConditionHolds) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    bool flag = false;
    int done = 0;
    // The lambda captures nothing and takes pointers as parameters. A coroutine copies its
    // parameters into its frame, while captures stay in the closure object, which the routine
    // could outlive.
    auto wait = [](bool* f, int* d) -> Routine {
        Until set{[f] { return *f; }};
        co_await set;
        ++*d;
    };
    owner->StartRoutine(wait(&flag, &done));
    h.Step();
    EXPECT_EQ(done, 0);
    flag = true;
    h.Step();
    EXPECT_EQ(done, 1);
}

TEST(Routine, InvokeRepeatingCallsEveryIntervalUntilCancelled) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    int calls = 0;
    owner->InvokeRepeating("tick", 1.0, 1.0, [&] { ++calls; });
    EXPECT_TRUE(owner->IsInvoking("tick"));
    // Three frames of 0.25 s end at 0.75 s, before the first call is due.
    h.Advance(0.75, 0.25);
    EXPECT_EQ(calls, 0);
    h.Advance(2.25, 0.25);
    EXPECT_EQ(calls, 3);  // at 1, 2 and 3 s
    owner->CancelInvoke("tick");
    EXPECT_FALSE(owner->IsInvoking("tick"));
    // Three more seconds would have brought three more calls.
    h.Advance(3.0, 0.25);
    EXPECT_EQ(calls, 3);
}

namespace {
// The shared pointer is copied into the coroutine's frame and again into the condition, so the
// flag lives on without the caller's copy.
Routine WaitOnShared(std::shared_ptr<bool> flag, int* done) {
    Until set{[flag] { return *flag; }};
    co_await set;
    ++*done;
}
}  // namespace

TEST(Routine, UntilKeepsAnOwningConditionAliveUntilItHolds) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    owner->StartRoutine(WaitOnShared(flag, &done));
    h.Step();
    *flag = true;
    h.Step();
    // The condition still holds in this extra frame, so a finished routine that was resumed again
    // would raise the count to 2.
    h.Step();
    EXPECT_EQ(done, 1);
    // Already true: goes on without a frame.
    owner->StartRoutine(WaitOnShared(flag, &done));
    EXPECT_EQ(done, 2);
}

namespace {
// Takes the text by value, so the coroutine's frame owns a copy that is still there after the
// suspension.
Routine TakesText(std::string text, std::vector<std::string>* out) {
    co_await NextFrame{};
    out->push_back(text);
}
Routine PassesTemporaries(std::vector<std::string>* out) {
    // Forty characters are more than the usual small-string buffers hold, so the text lies on the
    // heap, where a copy released too early or twice is likelier to show.
    co_await TakesText(std::string(40, 'x'), out);
    co_await TakesText(std::to_string(12345678) + std::string(30, 'y'), out);
}
}  // namespace

TEST(Routine, NestedRoutinesTakeTemporaryArgumentsSafely) {
    Harness h;
    auto* owner = GameObject::Create("o")->AddComponent<Owner>();
    std::vector<std::string> out;
    owner->StartRoutine(PassesTemporaries(&out));
    // The first frame ends the first child and starts the second within the same step; the second
    // frame ends that one.
    h.Step();
    h.Step();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], std::string(40, 'x'));
}
