#pragma once

namespace engine {
class Scene;
}

// The scene "LearnInfo", over the stage map or the learner manager: the
// title "Text_Title" and map name "Text_Map", the 42 symbol buttons in rows
// (initials, medials and the tones, finals), "Button_Back", "Button_Help",
// "Button_Left" and "Button_Right", "Button_Extra" opening the page
// "Panel_Extra" of the 22 medial-final buttons, a legend, and the inactive
// warning mark.
namespace LearnInfoScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
void Register();

}  // namespace LearnInfoScene
