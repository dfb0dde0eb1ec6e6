#pragma once

namespace engine {
class Scene;
}

// The scene "Avatar", over the stage map: the avatar "Panel_Avatar" on its
// stage with "Button_OK" and "Button_Cancel" below it, "Button_Back", the
// part buttons "Panel_Menu/Button_1" … "Button_10", the skin colours
// "Panel_Menu_Color/Button_1" … "Button_4" with the marker
// "Panel_Menu_Color/Image", and the item list "Scroll View".
namespace AvatarScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
void Register();

}  // namespace AvatarScene
