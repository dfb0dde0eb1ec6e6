#pragma once

namespace engine {
class Scene;
}

// The scene "Finish": the certificate over a dimmed screen, its text in
// "FinishPanel/Panel/Text" and its back button "FinishPanel/Panel/Button_Back".
namespace FinishScene {

constexpr int kSortingOrder = 200;

void Build(engine::Scene& scene);
void Register();

}  // namespace FinishScene
