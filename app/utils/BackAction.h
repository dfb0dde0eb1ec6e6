#pragma once
#include <functional>
#include <memory>
#include <utility>

// An action on a back stack. It keeps its identity through copies, so a stack
// can find it again (to remove it); two actions made apart are never equal,
// even from the same callable.
class BackAction {
public:
    BackAction() = default;
    template <class F>
        requires std::is_invocable_r_v<void, F&> && (!std::is_same_v<std::decay_t<F>, BackAction>)
    BackAction(F fn) : fn_(std::make_shared<std::function<void()>>(std::move(fn))) {}

    void operator()() const {
        if (fn_ && *fn_) (*fn_)();
    }
    explicit operator bool() const { return fn_ != nullptr; }
    bool operator==(const BackAction& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<std::function<void()>> fn_;
};
