#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Utils;
namespace engine {
class GameObject;
}

// The move of a panel to the middle and back that the car and burrow
// mini-games share: one progress from 0 to 1 takes the panel from where it
// stands to a world position while its local scale goes from its x scale to
// (s, s, 1), both linearly, over `seconds`. It runs as a number ramp of
// Utils, which no stop of Utils ends: the caller keeps the handle and ends it
// (Utils::StopRoutine) when it stops. `arrived` runs on the report that ends
// the move; a panel gone on the way ends it silently.
namespace PanelMove {

engine::RoutineHandle Start(Utils* utils, engine::GameObject* panel, engine::Vector3 target, float targetScale,
                            float seconds, std::function<void()> arrived);

}  // namespace PanelMove
