/*
 * Keeps a registry of scene builders by name and passes scene requests on to the current engine.
 * Registering needs no engine, as the builders live in a map of their own; the other calls look up
 * Engine::Current() each time and give an empty answer when there is none. Loads and unloads are
 * only queued here.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

std::map<std::string, SceneManager::Builder>& Builders() {
    // Built on first use, so a static initializer in another file can register a scene whatever
    // the initialization order.
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

}  // namespace

namespace scene_registry {
// The pointer stays valid while other names come and go, until this name is unregistered.
const SceneManager::Builder* Find(const std::string& name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}
}  // namespace scene_registry

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
void SceneManager::Unregister(const std::string& name) { Builders().erase(name); }
bool SceneManager::Exists(const std::string& name) { return Builders().count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Engine* engine = Engine::Current();
    // With no engine the caller still gets an operation, not null, but one with isDone false.
    if (!engine) return std::make_shared<AsyncOperation>();
    return engine->QueueLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return std::make_shared<AsyncOperation>();
    return engine->QueueUnload(name);
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Searched from the back: of two loaded scenes with the same name, the later in the list is
    // found.
    for (auto it = engine->scenes().rbegin(); it != engine->scenes().rend(); ++it)
        if ((*it)->name() == name) return it->get();
    return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) { return GetSceneByName(name) != nullptr; }

Scene* SceneManager::GetActiveScene() {
    Engine* engine = Engine::Current();
    return engine ? engine->activeScene() : nullptr;
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (Engine* engine = Engine::Current()) engine->SetActiveScene(scene);
}

int SceneManager::sceneCount() {
    Engine* engine = Engine::Current();
    return engine ? static_cast<int>(engine->scenes().size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    Engine* engine = Engine::Current();
    if (!engine || index < 0 || index >= sceneCount()) return nullptr;
    return engine->scenes()[index].get();
}

}  // namespace engine
