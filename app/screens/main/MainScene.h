#pragma once

namespace engine {
class Scene;
}

// The scene "Main", the home screen: its canvas with the panel MainPanel and
// the panels it finds by name ("Panel_Home", "Panel_Menu", "Panel_Mask",
// "Panel_Exit"), the event system and the fader.
namespace MainScene {

void Build(engine::Scene& scene);
// Registers the builder under "Main".
void Register();

}  // namespace MainScene
