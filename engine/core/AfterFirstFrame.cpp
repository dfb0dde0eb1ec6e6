#include "engine/core/AfterFirstFrame.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Held {
    bool holding = false;
    std::vector<std::function<void()>> work;
};

Held& State() {
    static Held held;
    return held;
}

}  // namespace

void AfterFirstFrame::Run(std::function<void()> work) {
    if (!work) return;
    if (State().holding) State().work.push_back(std::move(work));
    else work();
}

void AfterFirstFrame::Hold() { State().holding = true; }

void AfterFirstFrame::Release() {
    Held& held = State();
    held.holding = false;
    // Work that gives more work runs it at once, as holding has ended.
    auto work = std::move(held.work);
    held.work.clear();
    for (auto& w : work) w();
}

}  // namespace engine
