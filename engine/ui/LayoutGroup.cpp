/*
 * Gives concrete groups their common ground: which children to place, the padded area to place
 * them in, and a running hash of the inputs. LayoutRebuilder compares that hash with the stored
 * one to decide whether SetLayout must run again. A group is in the rebuilder's registry from
 * OnEnable until OnDisable or destruction.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiRoles.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<Transform*> LayoutGroup::LayoutChildren() const {
    std::vector<Transform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        GameObject* g = child->gameObject();
        if (!g->activeSelf() || g->IsDestroying()) continue;
        // A disabled LayoutElement excludes nothing, even with ignoreLayout set.
        if (auto* element = static_cast<LayoutElement*>(FindUiRole(g, kUiLayoutElement));
            element && element->enabled() && element->ignoreLayout)
            continue;
        out.push_back(child);
    }
    return out;
}

uint64_t LayoutGroup::Signature() const {
    const Transform* t = transform();
    uint64_t s = SettingsSignature();
    for (double v : {t->sizeDelta.x, t->sizeDelta.y, t->pivot.x, t->pivot.y, padding.left, padding.right, padding.top,
                     padding.bottom, static_cast<float>(childAlignment)})
        s = MixSignature(s, v);
    // IDs are mixed in sibling order, so swapping two equal-sized children still changes the
    // result. Child positions stay out, so the group's own placements do not count as a change.
    for (Transform* child : LayoutChildren())
        for (double v : {static_cast<float>(child->GetInstanceID()), child->sizeDelta.x, child->sizeDelta.y,
                         child->pivot.x, child->pivot.y})
            s = MixSignature(s, v);
    return s;
}

Rect LayoutGroup::Area() const {
    Rect r = transform()->rect();
    return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
            r.height - padding.top - padding.bottom};
}

void LayoutGroup::PlaceChild(Transform* child, float x, float y) {
    // With pivot 0.5 and width 100, a corner at x = 10 gives localPosition.x = 60.
    child->localPosition = {x + child->pivot.x * child->sizeDelta.x, y + child->pivot.y * child->sizeDelta.y,
                            child->localPosition.z};
}

LayoutGroup::~LayoutGroup() { LayoutRebuilder::Unregister(this); }

void LayoutGroup::OnEnable() {
    UiSystem::Ensure();
    LayoutRebuilder::Register(this);
}

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace engine
