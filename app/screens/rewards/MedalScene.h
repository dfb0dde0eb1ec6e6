#pragma once

namespace engine {
class Scene;
}

// The scene "Medal": the medal wall over a dimmed screen: the tier counts,
// the list "MedalPanel/Scroll View" of the 127 medal pictures (the three
// tiers of each slot side by side, the final medal last), "Button_Back" and
// the information pop-up "MedalPanel/Panel_Info".
namespace MedalScene {

constexpr int kSortingOrder = 200;

void Build(engine::Scene& scene);
void Register();

}  // namespace MedalScene
