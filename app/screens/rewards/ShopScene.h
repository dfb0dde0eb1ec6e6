#pragma once

namespace engine {
class Scene;
}

// The scene "Shop", over the stage map: a full-screen cover with the title,
// "Button_Back", the learner's coins "Text_Money", and ten item cards in two
// rows, each with its picture button "Button_" + n and price "Text_" + n.
namespace ShopScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
void Register();

}  // namespace ShopScene
