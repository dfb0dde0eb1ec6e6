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
    // Runs what was queued before this call and says how many ran; called by the frame loop.
    static size_t RunPending();
    static void Clear();
    static size_t PendingCount();
    // Called (on the enqueuing thread) after each enqueue: a frame loop that
    // sleeps while nothing is due wakes for the action. None to remove it.
    static void SetWakeHook(std::function<void()> wake);

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Pending();
    static std::function<void()>& Wake();
};

}  // namespace engine
