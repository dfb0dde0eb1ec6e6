#pragma once

namespace engine {
class Scene;
}

// The scene "Card": the lucky card "CardPanel/Button_Card" (face down, with
// its turning clips) over a dimmed screen, its back button
// "CardPanel/Button_Back" and the medal pop-up's template.
namespace CardScene {

constexpr int kSortingOrder = 200;

void Build(engine::Scene& scene);
void Register();

}  // namespace CardScene
