#pragma once
#include "engine/core/Component.h"

namespace engine {

// Settings for a subtree: its alpha multiplies the alpha of everything drawn
// below; interactable off makes the widgets below not interactable;
// blocksRaycasts off lets taps pass through the subtree to what lies beneath.
// ignoreParentGroups stops the groups further up from having a say.
class CanvasGroup : public Component {
public:
    ZG_CLONEABLE(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

class GameObject;

// The combined effect of the active, enabled canvas groups at and above an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    static GroupState Of(const GameObject* object);
};

}  // namespace engine
