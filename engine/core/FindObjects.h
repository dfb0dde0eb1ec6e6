#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Every component of type T on the objects of the loaded scenes (the
// persistent one last), in hierarchy order; inactive objects only when asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    for (Scene* scene : engine->AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* t : root->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace engine
