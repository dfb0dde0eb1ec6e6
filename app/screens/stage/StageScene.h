#pragma once

namespace engine {
class Scene;
}

// The scene "Stage": the stage map's canvas "Canvas" (with its fader and the
// StagePanel) over the scene's "Main Camera" and input event system: the
// learner's bar, the paging stage view "Canvas/Scroll View", the level panel
// "Canvas/Panel_Level", the menu "Canvas/Panel_Menu", the news panel
// "Canvas/Panel_News" and the templates the panel builds the map from.
namespace StageScene {

void Build(engine::Scene& scene);
void Register();

}  // namespace StageScene
