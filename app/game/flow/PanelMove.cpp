/*
 * Moves and scales a panel together by turning one progress number into both values. The start
 * position and scale are read once, and each report works from them, so no error builds up between
 * steps.
 */
#include "app/game/flow/PanelMove.h"

#include <algorithm>
#include <utility>

#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace PanelMove {

engine::RoutineHandle Start(Utils* utils, engine::GameObject* panel, engine::Vector3 target, float targetScale,
                            float seconds, std::function<void()> arrived) {
    if (!utils || !panel) return {};
    engine::Ref<engine::GameObject> moved(panel);
    const engine::Vector3 from = panel->transform()->position();
    const float fromScale = panel->transform()->localScale.x;
    // The ramp covers a distance of 1, so 0.5 seconds gives a rate of 2; the floor of 0.01 keeps a
    // zero duration from dividing by zero.
    const float rate = 1.0f / std::max(seconds, 0.01f);
    return utils->MoveTowards(0, 1, rate,
                              [moved, from, fromScale, target, targetScale, arrived = std::move(arrived)](float p,
                                                                                                         bool done) {
                                  engine::GameObject* shown = moved.Get();
                                  if (!shown) return;
                                  const float s = fromScale + (targetScale - fromScale) * p;
                                  shown->transform()->localScale = {s, s, 1};
                                  shown->transform()->SetPosition(from + (target - from) * p);
                                  // Comes after the final scale and position are set, so arrived
                                  // finds the panel in place.
                                  if (done && arrived) arrived();
                              });
}

}  // namespace PanelMove
