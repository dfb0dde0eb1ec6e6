/*
 * Sets the arrows once at start and again whenever the scroll view reports a change.
 */
#include "app/components/ScrollArrows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

void ScrollArrows::Start() {
    // The listener holds a Ref instead of a bare this, since the scroll view may outlive this
    // component; the callback then does nothing.
    engine::Ref<ScrollArrows> self(this);
    if (engine::ScrollRect* view = scroll.Get())
        view->onValueChanged.AddListener([self](engine::Vector2) {
            if (ScrollArrows* arrows = self.Get()) arrows->Refresh();
        });
    Refresh();
}

void ScrollArrows::RemapReferences(const engine::CloneMap& map) {
    scroll = map.Map(scroll.Get());
    top = map.Map(top.Get());
    bottom = map.Map(bottom.Get());
}

void ScrollArrows::Refresh() {
    engine::ScrollRect* view = scroll.Get();
    if (!view) return;
    bool taller = view->contentBounds().height > view->viewBounds().height;
    float y = view->verticalNormalizedPosition();
    // At 0.995 the top arrow is already hidden, so a tiny offset from the top does not show it.
    if (engine::GameObject* arrow = top.Get()) arrow->SetActive(taller && y < 0.99f);
    if (engine::GameObject* arrow = bottom.Get()) arrow->SetActive(taller && y > 0);
}
