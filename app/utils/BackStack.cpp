/*
 * Keeps back actions in a vector whose last element is the top. Each method holds the recursive
 * lock for its own run only, and Pop and Top return the action by value, so the caller runs it
 * after the lock is released.
 */
#include "app/utils/BackStack.h"

#include <algorithm>

namespace {

// One shared action, made on first use. It tests true and all empty pops return equal ones, unlike
// the empty action Top gives.
const BackAction& DoNothing() {
    static const BackAction nothing([] {});
    return nothing;
}

}  // namespace

void BackStack::Push(BackAction action) {
    std::lock_guard guard(lock_);
    actions_.push_back(std::move(action));
}

BackAction BackStack::Pop() {
    std::lock_guard guard(lock_);
    if (actions_.empty()) return DoNothing();
    BackAction top = std::move(actions_.back());
    actions_.pop_back();
    return top;
}

void BackStack::Remove(const BackAction& action) {
    std::lock_guard guard(lock_);
    // Without this check the loop would empty the stack for an absent action. Removing B from A,
    // B, C pops C and B and leaves A.
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return;
    while (!actions_.empty()) {
        bool found = actions_.back() == action;
        actions_.pop_back();
        if (found) return;
    }
}

void BackStack::Clear() {
    std::lock_guard guard(lock_);
    actions_.clear();
}

void BackStack::SetBegin(BackAction action) {
    std::lock_guard guard(lock_);
    actions_.clear();
    actions_.push_back(std::move(action));
}

BackAction BackStack::Top() const {
    std::lock_guard guard(lock_);
    return actions_.empty() ? BackAction() : actions_.back();
}

bool BackStack::Contains(const BackAction& action) const {
    std::lock_guard guard(lock_);
    return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

void BackStack::Bind(std::function<void()> action) {
    std::lock_guard guard(lock_);
    // The former top is copied, not taken off: binding B on A gives A, B+A, and popping runs B
    // then A while A stays on the stack. On an empty stack the copy is empty and calling it does
    // nothing.
    BackAction former = actions_.empty() ? BackAction() : actions_.back();
    actions_.push_back(BackAction([action = std::move(action), former] {
        if (action) action();
        former();
    }));
}

size_t BackStack::Count() const {
    std::lock_guard guard(lock_);
    return actions_.size();
}
