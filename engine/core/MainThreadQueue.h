#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions queued from any thread run on the main thread in the next frame's
// queue pass, in the order queued; never inside the enqueuing call. What a
// running action enqueues runs in the frame after.
class MainThreadQueue {
public:
    static void Enqueue(std::function<void()> action);
    // Runs what was queued before this call; called by the frame loop.
    static void RunPending();
    static void Clear();
    static size_t PendingCount();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Pending();
};

}  // namespace engine
