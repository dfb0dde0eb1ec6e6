/*
 * Measures an object's content and writes the result into its transform's sizeDelta, on each axis
 * set to PreferredSize. Enabling registers the fitter with the LayoutRebuilder, and disabling or
 * destroying it unregisters it, so the rebuilder isn't left with a pointer to a dead fitter. Fit
 * measures both axes together, then applies the wanted ones.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vector2 ContentSizeFitter::PreferredSize() const {
    if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) return group->PreferredSize();
    if (auto* text = GetComponent<Text>()) return {text->preferredWidth(), text->preferredHeight()};
    Transform* t = transform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        // Children are measured in this object's space and may start anywhere: x ranges -50..30
        // and 10..90 give a width of 90 - (-50) = 140. With no active child the size is 0 by 0.
        Rect r = RectUtility::RectIn(child, child->rect(), t);
        x0 = any ? std::min(x0, r.x) : r.x;
        y0 = any ? std::min(y0, r.y) : r.y;
        x1 = any ? std::max(x1, r.x + r.width) : r.x + r.width;
        y1 = any ? std::max(y1, r.y + r.height) : r.y + r.height;
        any = true;
    }
    return {x1 - x0, y1 - y0};
}

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vector2 size = PreferredSize();
    Transform* t = transform();
    if (horizontalFit == FitMode::PreferredSize) t->sizeDelta.x = size.x;
    if (verticalFit == FitMode::PreferredSize) t->sizeDelta.y = size.y;
}

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::OnEnable() {
    UiSystem::Ensure();
    LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

}  // namespace engine
