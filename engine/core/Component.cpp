/*
 * Keeps a component's enabled state in step with its hooks and ties its timed routines to its
 * life. Routines run in the engine's scheduler with the component as owner, so they can be stopped
 * together; repeating calls are such routines, filed by name in invokes_. Without a running
 * engine, starting a routine gives an empty handle.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Has no end of its own and runs until stopped. With delay 2 and rate 0.5 the action is due at
// about 2, 2.5 and 3 seconds; an exception in it is logged and the repeating goes on.
Routine Repeat(double delay, double rate, std::function<void()> action) {
    co_await Seconds{delay};
    while (true) {
        Engine::SafeCall(action);
        co_await Seconds{rate};
    }
}

const std::string kNoName;

}  // namespace

// Only enabled_ is carried over. The copy has no object, registry slot or routines and counts as
// not yet awoken, so its own activation calls Awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    MarkDead();
    if (Engine* engine = Engine::Current()) {
        if (registryIndex_ >= 0) engine->UnregisterComponent(this);
        if (hasRoutines_) engine->routines().StopOwnedBy(this);
    }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kNoName; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag is kept even on an inactive object; GameObject::CallActivationHooks reads it on
    // activation.
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so that OnEnable may disable the component again and still get its
        // OnDisable.
        enabledCalled_ = true;
        Engine::SafeCall([this] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        Engine::SafeCall([this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("A routine cannot start on the inactive object \"" + name() + "\"");
        return {};
    }
    hasRoutines_ = true;
    return engine->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (Engine* engine = Engine::Current()) engine->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    invokes_.clear();
    if (Engine* engine = Engine::Current(); engine && hasRoutines_) engine->routines().StopOwnedBy(this);
}

void Component::InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> action) {
    // A name stands for one repeating call at most. The old one ends even if the new one is then
    // refused because the object is inactive.
    CancelInvoke(name);
    RoutineHandle handle = StartRoutine(Repeat(delay, rate, std::move(action)));
    if (handle) invokes_[name] = handle;
}

void Component::CancelInvoke(const std::string& name) {
    auto it = invokes_.find(name);
    if (it == invokes_.end()) return;
    StopRoutine(it->second);
    invokes_.erase(it);
}

void Component::CancelInvoke() {
    auto all = std::move(invokes_);
    invokes_.clear();
    for (auto& [name, handle] : all) StopRoutine(handle);
}

bool Component::IsInvoking(const std::string& name) const {
    auto it = invokes_.find(name);
    return it != invokes_.end() && it->second.IsRunning();
}

}  // namespace engine
