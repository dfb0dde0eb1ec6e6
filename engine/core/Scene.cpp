/*
 * Sets up a scene with its name and handle, and lists its roots as non-owning pointers, skipping
 * those already being destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->IsDestroying()) out.push_back(r.get());
    return out;
}

}  // namespace engine
