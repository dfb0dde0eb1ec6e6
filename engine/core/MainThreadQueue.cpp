/*
 * A mutex guards the pending actions and the wake hook. Enqueue and RunPending hold it only to
 * move or copy them and call out after releasing it, since an action or hook may use the queue
 * again and std::mutex is not recursive.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

// Function-local statics are built on first use, so the queue works even from another file's
// static initialiser.
std::mutex& MainThreadQueue::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

std::function<void()>& MainThreadQueue::Wake() {
    static std::function<void()> wake;
    return wake;
}

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Pending().push_back(std::move(action));
        wake = Wake();
    }
    if (wake) wake();
}

void MainThreadQueue::SetWakeHook(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(Mutex());
    Wake() = std::move(wake);
}

size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // The swap fixes the batch: if A and B are pending and A enqueues C, this call returns 2
        // and C waits for the next one.
        batch.swap(Pending());
    }
    for (auto& action : batch) {
        // Caught per action, so a failing one does not stop the rest; it still counts in the
        // result.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception in a queued action");
        }
    }
    return batch.size();
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        dropped.swap(Pending());
    }
    // Dropped outside the lock: what an action owns may enqueue as it goes.
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Pending().size();
}

}  // namespace engine
