#pragma once

namespace engine {
class Scene;
}

// The scene "Game": the mini-game host's screen-space canvas "Canvas" (with
// its fader and the Game component) over the mini-game's own scene: the exit
// and question-sound buttons, the progress bars, the result panel and the
// medal template, and the scene's input event system.
namespace GameScene {

void Build(engine::Scene& scene);
// Registers the builder under "Game" unless one is registered already.
void Register();

}  // namespace GameScene
