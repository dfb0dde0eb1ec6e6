#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

// A behaviour attached to a GameObject. The engine calls the hooks:
// Awake when the component is added to an active object (else on its first
// activation), OnEnable/OnDisable as it becomes active and enabled or stops
// being so, Start before its first Update (in the frame after it was made),
// Update, LateUpdate, OnGUI each frame, OnDestroy before it goes.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Defined in GameObject.h, which every component source includes.
    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component; they end with it and when its
    // object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls action after delay seconds, then every rate seconds, until cancelled.
    void InvokeRepeating(const std::string& name, double delay, double rate, std::function<void()> action);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. A component that keeps the base ones is never
    // called for them again after the first time.
    virtual void Update() { perFrame_ &= ~kUpdate; }
    virtual void LateUpdate() { perFrame_ &= ~kLateUpdate; }
    virtual void OnGUI() { perFrame_ &= ~kOnGui; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Whether this component's own per-frame hooks would change nothing now
    // and go on changing nothing until other code runs (input, a routine, a
    // queued action: the loop always runs the frame after such a change). An
    // idle screen lets the loop sleep until input or the next timed event, so
    // a component with per-frame hooks of its own says when they are idle;
    // by default they never are.
    virtual bool Idle() const { return false; }
    // Whether the loop must run its next frame for this component's sake.
    bool WantsFrame() const { return !started_ || (perFrame_ != 0 && !Idle()); }

    // A copy for GameObject::Instantiate; components without one are not cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, references into the original tree are pointed at the copies.
    virtual void RemapReferences(const CloneMap& map) {}

private:
    friend class GameObject;
    friend class Engine;

    enum PerFrame : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kOnGui = 4 };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroying_ = false;
    bool hasRoutines_ = false;
    // The per-frame hooks not yet found to be the base ones.
    std::uint8_t perFrame_ = kUpdate | kLateUpdate | kOnGui;
    int registryIndex_ = -1;
    int64_t createdFrame_ = 0;
    std::map<std::string, RoutineHandle> invokes_;
};

// Gives a component class the copy used by GameObject::Instantiate.
#define ZG_CLONEABLE(Type) \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace engine
