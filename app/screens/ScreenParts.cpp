/*
 * Copies templates into visible, numbered objects and opens further screens additively, checking
 * first that the screen exists.
 */
#include "app/screens/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace ScreenParts {

// The original must not be null, since its name is read. Template "Button_Unit" with number 1
// gives "Button_Unit_1".
engine::GameObject* Copy(const engine::Ref<engine::GameObject>& original, engine::Transform* parent, int number) {
    engine::GameObject* made = engine::GameObject::Instantiate(original.Get(), parent);
    made->SetName(original->name() + "_" + std::to_string(number));
    made->transform()->localScale = engine::Vector3::One();
    made->SetActive(true);
    return made;
}

// Loading is asynchronous, so the screen is not there yet on return.
void LoadOnTop(const std::string& scene, const std::string& who) {
    if (!engine::SceneManager::Exists(scene)) {
        engine::Log::Warning(who + ": the screen \"" + scene + "\" is not in this build");
        return;
    }
    engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

}  // namespace ScreenParts
