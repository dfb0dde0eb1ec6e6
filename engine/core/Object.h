#pragma once
#include <memory>

namespace engine {

// Base of everything that lives in a scene: a unique instance id and a life
// token that weak handles (Ref) read to tell whether the object still exists.
class Object {
public:
    Object();
    // A copy (a clone) is a new object with its own id and life.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<bool>& Life() const { return alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    int instanceId_;
    std::shared_ptr<bool> alive_;
};

// A weak handle: empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->Life();
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.RawLife()) {}

    T* Get() const { return (life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return Get() == p; }

    // For conversions between handle types; not for use.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<bool>& RawLife() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
