#pragma once
#include <string>

#include "engine/core/Component.h"

// The picture help of the scene "Help". Its opener sets the help set to show before it loads the scene.
class HelpPanel : public engine::Component {
public:
    // The help set: "user" for the stage map's help.
    static inline std::string type;
};
