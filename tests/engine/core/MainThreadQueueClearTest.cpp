#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// What a dropped action may own: something that queues work when it goes.
struct EnqueuesWhenDropped {
    int* ran;
    ~EnqueuesWhenDropped() {
        MainThreadQueue::Enqueue([ran = ran] { ++*ran; });
    }
};

}  // namespace

TEST(MainThreadQueueClear, DroppedActionsMayEnqueueFromTheirDestructors) {
    Harness h;
    int ran = 0;
    auto owned = std::make_shared<EnqueuesWhenDropped>(&ran);
    MainThreadQueue::Enqueue([owned] {});
    owned.reset();
    MainThreadQueue::Clear();  // must not destroy the action under the queue's lock
    h.Step();
    EXPECT_EQ(ran, 1);
}
