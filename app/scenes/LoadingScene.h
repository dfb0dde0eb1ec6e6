#pragma once

namespace engine {
class Scene;
}

// The scene "Loading": the busy overlay's full-screen cover, a turning ring
// of dots and the detail line "Text_Detail", over every other canvas.
namespace LoadingScene {

constexpr int kSpinnerDots = 8;
constexpr int kSortingOrder = 1000;

void Build(engine::Scene& scene);
// Registers the builder under "Loading" unless one is registered already.
void Register();

}  // namespace LoadingScene
