#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// A list of listeners to call back. Persistent listeners are part of the
// widget as a scene builds it: a clone keeps them and RemoveAllListeners
// leaves them. Listeners added at run time are the clone's own business: a
// clone starts without them. A listener that throws is logged; the others still run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : persistent_(other.persistent_), nextId_(other.nextId_) {}
    Event& operator=(const Event& other) {
        persistent_ = other.persistent_;
        runtime_.clear();
        nextId_ = other.nextId_;
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        runtime_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    int AddPersistentListener(Listener listener) {
        persistent_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
        std::erase_if(persistent_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the listeners added at run time.
    void RemoveAllListeners() { runtime_.clear(); }
    int listenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }

    // Calls the persistent listeners, then the run-time ones, as they stood at the call.
    void Invoke(Args... args) const {
        std::vector<Entry> all = persistent_;
        all.insert(all.end(), runtime_.begin(), runtime_.end());
        for (auto& entry : all) Engine::SafeCall([&] { entry.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace engine
