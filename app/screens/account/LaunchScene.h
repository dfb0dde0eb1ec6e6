#pragma once

namespace engine {
class Scene;
}

// The scene "Launch", the account screen loaded on top of the home screen:
// its canvas with the panel LaunchPanel and the three pages "Panel_Login",
// "Panel_Register" and "Panel_Privacy" (the log-in page showing), each with
// its page-slide clips, and the fader.
namespace LaunchScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
// Registers the builder under "Launch".
void Register();

}  // namespace LaunchScene
