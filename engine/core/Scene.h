/*
 * Holds one scene's name, handle, load flag and root objects; outsiders can only read them, while
 * GameObject and Engine change them as friends.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects, in order.
class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    // Sole owner: erasing an entry destroys its object unless the pointer was moved out.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
