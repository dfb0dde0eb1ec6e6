#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// The state of a scene load or unload; done at the end of the frame that runs it.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;
};

// Scenes are built in code: a builder registered under a name creates the
// scene's objects when the scene loads. Loads and unloads run at the end of
// the frame in which they are asked for.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static void Unregister(const std::string& name);
    static bool Exists(const std::string& name);

    // Single replaces every loaded scene (persistent objects stay); Additive adds on top.
    // An unknown name logs an error and gives an operation that never completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static bool IsLoaded(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
};

}  // namespace engine
