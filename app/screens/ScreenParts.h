#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Steps the screens share when they fill themselves from templates and open
// the screens that go on top of them.
namespace ScreenParts {

// A shown copy of the template under the parent at scale 1, named after it
// with a number ("Button_Unit_1").
engine::GameObject* Copy(const engine::Ref<engine::GameObject>& original, engine::Transform* parent, int number);
// Loads a screen on top; one missing from the build is logged (for `who`) and not opened.
void LoadOnTop(const std::string& scene, const std::string& who);

}  // namespace ScreenParts
