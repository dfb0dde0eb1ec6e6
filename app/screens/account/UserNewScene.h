#pragma once

namespace engine {
class Scene;
}

// The scene "UserNew", the new-learner form loaded on top of the home screen:
// its canvas with the panel UserNewPanel, the form page "Panel_UserNew" and
// the privacy page "Panel_Privacy", each with its page-slide clips, and the fader.
namespace UserNewScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
// Registers the builder under "UserNew".
void Register();

}  // namespace UserNewScene
