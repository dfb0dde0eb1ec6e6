#pragma once
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

// Running timed routines by key, under a lock of the table's own. A stop
// takes the routines out under the lock and stops them after releasing it,
// so no routine's teardown runs while the lock is held.
template <class Key>
class RoutineTable {
public:
    void Enter(const Key& key, engine::RoutineHandle handle) {
        std::lock_guard guard(lock_);
        entries_[key] = std::move(handle);
    }
    // Enters the routine and stops any other that was under the key, so the
    // key never loses a routine that still runs.
    void Replace(const Key& key, engine::RoutineHandle handle) {
        engine::RoutineHandle other;
        {
            std::lock_guard guard(lock_);
            engine::RoutineHandle& entry = entries_[key];
            if (!(entry == handle)) other = std::move(entry);
            entry = std::move(handle);
        }
        StopRoutine(other);
    }
    // Whether the key was there.
    bool Remove(const Key& key) {
        std::lock_guard guard(lock_);
        return entries_.erase(key) > 0;
    }
    bool Contains(const Key& key) const {
        std::lock_guard guard(lock_);
        return entries_.contains(key);
    }
    size_t Count() const {
        std::lock_guard guard(lock_);
        return entries_.size();
    }
    // Stops the key's routine and removes it; whether there was one.
    bool Stop(const Key& key) {
        engine::RoutineHandle handle;
        {
            std::lock_guard guard(lock_);
            auto it = entries_.find(key);
            if (it == entries_.end()) return false;
            handle = std::move(it->second);
            entries_.erase(it);
        }
        StopRoutine(handle);
        return true;
    }
    void StopAll() {
        std::unordered_map<Key, engine::RoutineHandle> all;
        {
            std::lock_guard guard(lock_);
            all.swap(entries_);
        }
        for (auto& entry : all) StopRoutine(entry.second);
    }

private:
    static void StopRoutine(const engine::RoutineHandle& handle) {
        if (engine::Engine* engine = engine::Engine::Current()) engine->routines().Stop(handle);
    }

    mutable std::recursive_mutex lock_;
    std::unordered_map<Key, engine::RoutineHandle> entries_;
};
