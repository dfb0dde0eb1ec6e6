/*
 * Climbs from an object to the top of its tree and folds each enabled group into one state: alphas
 * multiply, so 0.5 inside 0.5 gives 0.25, and a flag stays on only if no group turns it off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRoles.h"

namespace engine {

GroupState GroupState::Of(const GameObject* object) {
    GroupState state;
    for (const GameObject* g = object; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!(UiRoleOf(c.get()) & kUiCanvasGroup) || !c->enabled()) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after all the object's components, so the group that stops the climb still
        // counts itself.
        if (stop) break;
    }
    return state;
}

}  // namespace engine
