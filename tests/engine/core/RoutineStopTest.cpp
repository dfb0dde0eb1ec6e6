// Routines stopped from inside themselves: in their first step, and from their
// own wait condition.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

enum class FirstStep { Deactivate, DestroyObject, DestroyComponent, StopAll };

struct Worker : Component {
    int resumed = 0;
};

// The switch runs inside StartRoutine, before the coroutine has suspended for the first time. The
// owner is thus ended while its own start is still on the call stack, and the start has to notice
// this when the routine reaches its co_await.
Routine EndsItsOwnerFirst(Worker* self, FirstStep what) {
    switch (what) {
        case FirstStep::Deactivate: self->gameObject()->SetActive(false); break;
        case FirstStep::DestroyObject: GameObject::DestroyImmediate(self->gameObject()); break;
        case FirstStep::DestroyComponent: GameObject::DestroyImmediate(self); break;
        case FirstStep::StopAll: self->StopAllRoutines(); break;
    }
    co_await NextFrame{};
    ++self->resumed;  // reads the owner: must never run once it is gone
}

}  // namespace

TEST(RoutineStop, AFirstStepThatEndsItsOwnerNeverResumes) {
    struct Case {
        const char* name;
        FirstStep what;
    };
    for (const Case& c : {Case{"deactivates", FirstStep::Deactivate}, Case{"destroys object", FirstStep::DestroyObject},
                          Case{"destroys component", FirstStep::DestroyComponent},
                          Case{"stops all", FirstStep::StopAll}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* g = GameObject::Create("g");
        auto* worker = g->AddComponent<Worker>();
        // Turns false once the worker is destroyed, so the count below is read only in the cases
        // where the worker lives on.
        Ref<Worker> ref(worker);
        RoutineHandle handle = worker->StartRoutine(EndsItsOwnerFirst(worker, c.what));
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(h.engine().routines().Count(), 0u);
        // Only this case may touch g again: after DestroyObject the pointer dangles. Switching the
        // object back on must not revive the routine.
        if (c.what == FirstStep::Deactivate) g->SetActive(true);
        h.Advance(0.25);
        if (ref) {
            EXPECT_EQ(ref->resumed, 0);
        }
    }
}

namespace {

// The count starts at -1. The ask inside StartRoutine makes it 0 and returns false, so the routine
// suspends; the ask in the next frame makes it 1 and stops the routine.
Routine WaitsOnACondition(Worker* self, std::shared_ptr<int> asked, bool* after) {
    Until condition{[self, asked] {
        if (++*asked == 0) return false;  // the first ask, inside the start
        // Then it ends its own routine, and goes on reading its captures.
        self->StopAllRoutines();
        // Reads a capture after the stop, so the condition has to outlive the routine it ended.
        // The answer is true, yet the stop wins and the coroutine does not go on.
        return *asked > 0;
    }};
    co_await condition;
    *after = true;
}

}  // namespace

TEST(RoutineStop, AConditionThatStopsItsOwnRoutine) {
    Harness h;
    auto* worker = GameObject::Create("g")->AddComponent<Worker>();
    auto asked = std::make_shared<int>(-1);
    bool after = false;
    RoutineHandle handle = worker->StartRoutine(WaitsOnACondition(worker, asked, &after));
    ASSERT_TRUE(handle.IsRunning());
    h.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(after);
    EXPECT_EQ(*asked, 1);
    h.Step();
    // A stopped routine's condition is not asked again.
    EXPECT_EQ(*asked, 1);
}
