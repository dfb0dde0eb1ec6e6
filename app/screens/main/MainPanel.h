#pragma once
#include <functional>

#include "engine/core/Component.h"

// The home screen of the scene "Main". The screens opened on top of it hand
// control back through the statics, which each showing points at its own steps.
class MainPanel : public engine::Component {
public:
    // The rebuild of the learners' part of the screen, of the showing that started last.
    static inline std::function<void()> updateUserCB;
};
