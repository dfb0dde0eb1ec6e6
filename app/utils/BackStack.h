#pragma once
#include <mutex>
#include <vector>

#include "app/utils/BackAction.h"

// A stack of back actions. Every read and change is made under the stack's
// own lock, so it may be touched from any thread; actions never run under it.
class BackStack {
public:
    void Push(BackAction action);
    // The top, removed; on an empty stack a shared do-nothing action.
    BackAction Pop();
    // Pops until the action itself has been popped; nothing when it is absent.
    void Remove(const BackAction& action);
    void Clear();
    // Empties the stack and pushes the action as its root.
    void SetBegin(BackAction action);
    // The top, left in place; an empty action on an empty stack.
    BackAction Top() const;
    bool Contains(const BackAction& action) const;
    // Pushes an action that runs `action` and then the action that was on top.
    void Bind(std::function<void()> action);
    size_t Count() const;

private:
    mutable std::recursive_mutex lock_;
    std::vector<BackAction> actions_;
};
