#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Delivery of events to handler interfaces on objects.
class ExecuteEvents {
public:
    // Calls fn on every active, enabled component of target that has the
    // handler; true when there was one. A handler that throws is logged.
    template <class Handler, class F>
    static bool Execute(GameObject* target, F&& fn) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (auto& ref : handlers)
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled())
                Engine::SafeCall([&] { fn(*dynamic_cast<Handler*>(c)); });
        return !handlers.empty();
    }

    template <class Handler>
    static bool CanHandle(const GameObject* target) {
        if (!target || !target->activeInHierarchy()) return false;
        for (auto& c : target->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The first object from start upwards that has the handler.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* g = start; g; g = g->parent())
            if (CanHandle<Handler>(g)) return g;
        return nullptr;
    }

    // Executes on the first object from start upwards that has the handler; returns it.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace engine
