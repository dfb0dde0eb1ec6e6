#pragma once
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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // A copy for GameObject::Instantiate; components without one are not cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, references into the original tree are pointed at the copies.
    virtual void RemapReferences(const CloneMap& map) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroying_ = false;
    bool hasRoutines_ = false;
    int registryIndex_ = -1;
    int64_t createdFrame_ = 0;
    std::map<std::string, RoutineHandle> invokes_;
};

// Gives a component class the copy used by GameObject::Instantiate.
#define ZG_CLONEABLE(Type) \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace engine
