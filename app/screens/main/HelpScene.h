#pragma once

namespace engine {
class Scene;
}

// The scene "Help", the picture help loaded on top of the screen that opens
// it: its canvas with the panel HelpPanel on a dim cover, the paging view
// "Scroll View" with its page dots, the text under the pages, "Button_Start"
// and "Button_Back", and the templates of a help page and a page dot.
namespace HelpScene {

// Above the screens it opens over (home screen, stage map, learning record).
constexpr int kSortingOrder = 200;
// The size of a help page; the pictures are drawn to fill it.
constexpr float kPageWidth = 1440;
constexpr float kPageHeight = 810;

void Build(engine::Scene& scene);
// Registers the builder under "Help".
void Register();

}  // namespace HelpScene
