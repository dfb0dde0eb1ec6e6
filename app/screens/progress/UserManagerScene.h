#pragma once

class UserManagerPanel;
namespace engine {
class Scene;
class Transform;
}  // namespace engine

// The scene "UserManager", over the home screen: the learner list "Scroll
// View" of learner rows, "Button_Back", the information page "Panel_Info"
// and the statistics page "Panel_Statistic" (each with its title "Text",
// its list "Scroll View" and "Button_Back"), the code pad "Panel_Password",
// and the inactive row templates.
namespace UserManagerScene {

constexpr int kSortingOrder = 100;

void Build(engine::Scene& scene);
void Register();

// The two pages with their map, unit and confusion row templates (UserManagerPagesScene.cpp).
void BuildPages(engine::Transform* root, UserManagerPanel& panel);

}  // namespace UserManagerScene
