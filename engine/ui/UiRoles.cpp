/*
 * Classifies components by UI role, running the dynamic_casts once per concrete class and
 * answering later calls from a cache.
 */
#include "engine/ui/UiRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

uint8_t UiRoleOf(const Component* c) {
    static std::unordered_map<const std::type_info*, uint8_t> roles;
    // Dereferencing gives the object's dynamic type, so c must not be null. Two type_info objects
    // for one class would only cost a second, equal entry.
    const std::type_info* type = &typeid(*c);
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    uint8_t role = 0;
    // Roles are bits and can combine: a Graphic that is also a LayoutElement gets 1 | 16 = 17.
    if (dynamic_cast<const Graphic*>(c)) role |= kUiGraphic;
    if (dynamic_cast<const CanvasGroup*>(c)) role |= kUiCanvasGroup;
    if (dynamic_cast<const RectMask2D*>(c)) role |= kUiRectMask;
    if (dynamic_cast<const Canvas*>(c)) role |= kUiCanvas;
    if (dynamic_cast<const LayoutElement*>(c)) role |= kUiLayoutElement;
    roles.emplace(type, role);
    return role;
}

Component* FindUiRole(const GameObject* object, UiRole role) {
    for (auto& c : object->components())
        if (UiRoleOf(c.get()) & role) return c.get();
    return nullptr;
}

}  // namespace engine
