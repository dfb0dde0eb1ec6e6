#pragma once
#include <functional>

#include "engine/core/Component.h"

// The finish certificate of the scene "Finish". Its opener sets the final
// callback before it loads the scene.
class FinishPanel : public engine::Component {
public:
    // Called (and cleared) by the back button instead of unloading the scene.
    static inline std::function<void()> finalCB;
};
