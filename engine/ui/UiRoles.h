#pragma once
#include <cstdint>

namespace engine {

class Component;
class GameObject;

// What a component is to the UI's per-frame walks, found once per component
// class and then looked up by its type: the walks over hundreds of objects
// each frame would otherwise spend their time in dynamic_cast.
enum UiRole : uint8_t {
    kUiGraphic = 1,
    kUiCanvasGroup = 2,
    kUiRectMask = 4,
    kUiCanvas = 8,
    kUiLayoutElement = 16,
};

uint8_t UiRoleOf(const Component* component);

// The first component of the object with the role (a static downcast is safe after the check).
Component* FindUiRole(const GameObject* object, UiRole role);

}  // namespace engine
