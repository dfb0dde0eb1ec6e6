/*
 * Builds, finds, activates, moves, clones and destroys the objects of the scene tree. Ownership
 * runs downwards: a scene owns its roots, and an object owns its children and components, while
 * parent_ and scene_ only point back. Creation places an object first and calls hooks afterwards;
 * destruction calls the hooks first and frees the object last. A hook may destroy the very object
 * being worked on, so the code checks a life flag or a Ref after such calls before touching
 * members again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Drops empty parts: "A//B" gives "A" and "B", as do "/A/B" and "A/B/". An empty path gives no
// parts.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Searches depth first, a parent before its children. An inactive object ends the search of its
// branch, as nothing below it can be active.
GameObject* FindActiveByName(GameObject* g, const std::string& name) {
    if (!g->activeInHierarchy() || g->IsDestroying()) return nullptr;
    if (g->name() == name) return g;
    for (auto& child : g->children())
        if (GameObject* hit = FindActiveByName(child.get(), name)) return hit;
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // References must read as dead before the children and components are taken apart, since their
    // destructors may look this object up.
    MarkDead();
    destroying_ = true;
    while (!children_.empty()) children_.pop_back();
    // Components go last to first, so the transform outlives the others.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameObject::Create(\"" + name + "\") without a running engine");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(name));
    GameObject* g = owned.get();
    // The transform does not go through Attach: it is not registered for per-frame hooks, and
    // being marked awoken it gets no Awake. It is the first component, which the destructor relies
    // on to free it last.
    auto transform = std::make_unique<Transform>();
    g->transform_ = transform.get();
    transform->gameObject_ = g;
    transform->awoken_ = true;
    g->components_.push_back(std::move(transform));
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    // Set directly, as a new object has no hooks to call yet; components attached later read it to
    // decide whether to wake.
    g->activeInHierarchy_ = parentObject ? parentObject->activeInHierarchy_ : true;
    g->AdoptInto(std::move(owned), parentObject, parentObject ? parentObject->scene_ : engine->TargetScene());
    return g;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->createdFrame_ = Time::frameCount();
    components_.push_back(std::move(component));
    // Registered even on an inactive object, where Awake and OnEnable wait for
    // CallActivationHooks.
    if (Engine* engine = Engine::Current()) engine->RegisterComponent(c);
    if (activeInHierarchy_ && !destroying_) {
        // Awake may destroy the component, or its object with it.
        std::shared_ptr<bool> alive = c->Life();
        c->awoken_ = true;
        Engine::SafeCall([c] { c->Awake(); });
        // Awake may have disabled the component or deactivated the object, so the state is read
        // again before OnEnable.
        if (*alive && c->enabled_ && !c->destroying_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            Engine::SafeCall([c] { c->OnEnable(); });
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent this changes activeSelf_ alone; the object becomes active when the
    // parent does.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // If the combined state stays the same, it does so for the whole subtree too, and the walk can
    // stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The hooks may destroy this object, a child or a component: the walks go
    // over handles taken first and end once this object is gone.
    std::shared_ptr<bool> alive = Life();
    CallActivationHooks(now);
    if (!*alive) return;
    std::vector<Ref<GameObject>> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (!*alive) return;
        // A child may have been moved to another parent by a hook, hence the parent check. The
        // current state is passed rather than now, as a hook may have switched this object back.
        if (GameObject* child = ref.Get(); child && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
    }
}

// Calls the hooks for one object, without its children. enabledCalled_ pairs OnEnable with
// OnDisable, and Awake runs on the first activation only. Repeating calls are dropped with the
// routines, so they do not resume when the object is activated again.
void GameObject::CallActivationHooks(bool nowActive) {
    Engine* engine = Engine::Current();
    std::shared_ptr<bool> alive = Life();
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (auto& component : components_) components.emplace_back(component.get());
    for (auto& ref : components) {
        if (!*alive) return;
        Component* c = ref.Get();
        if (!c || c == transform_ || c->destroying_ || c->gameObject_ != this) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                Engine::SafeCall([c] { c->Awake(); });
                if (!ref) continue;
            }
            // Awake may have disabled the component or deactivated the object; in either case
            // OnEnable has to wait.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                Engine::SafeCall([c] { c->OnEnable(); });
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Engine::SafeCall([c] { c->OnDisable(); });
                if (!ref) continue;
            }
            // A deactivated object's routines end.
            c->invokes_.clear();
            if (engine && c->hasRoutines_) engine->routines().StopOwnedBy(c);
        }
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Hands the ownership to the caller, who must keep it or pass it to AdoptInto, as dropping the
// pointer frees the object. scene_ still names the old scene until then. Gives null if the owner's
// list does not hold the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

// Takes ownership into the list of the parent or, without one, of the scene. An index outside the
// list appends: with 3 entries, -1 and 5 both become 3. The active state is not touched, so a
// caller that changes the parent must see to it.
void GameObject::AdoptInto(std::unique_ptr<GameObject> self, GameObject* newParent, Scene* scene, int index) {
    auto& list = newParent ? newParent->children_ : scene->roots_;
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(self));
    parent_ = newParent;
    SetSceneRecursive(scene);
}

// Calls the farewell hooks for the whole subtree, parents before children, but frees nothing; that
// is left to the caller. Setting destroying_ first makes a second call from a hook return at once.
void GameObject::BeginDestroy() {
    if (destroying_) return;
    bool wasActive = activeInHierarchy_;
    destroying_ = true;
    // A hook may destroy an ancestor, and this object with it: the walk ends then.
    std::shared_ptr<bool> alive = Life();
    for (size_t i = 0; *alive && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c == transform_) continue;
        // From here on RemoveComponent refuses this component, so a hook cannot free it alone
        // while the loop still uses it.
        c->destroying_ = true;
        if (wasActive && c->enabledCalled_) {
            c->enabledCalled_ = false;
            Engine::SafeCall([c] { c->OnDisable(); });
        }
        // A component that was never awoken, on an object that was never active, gets no
        // OnDestroy.
        if (*alive && c->awoken_) Engine::SafeCall([c] { c->OnDestroy(); });
        // Its routines end while it is whole: their frames may still read it.
        if (*alive) c->StopAllRoutines();
    }
    for (size_t i = 0; *alive && i < children_.size(); ++i) children_[i]->BeginDestroy();
}

void GameObject::RemoveComponent(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    // A hook may destroy the whole object, and this component with it.
    Ref<Component> alive(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Engine::SafeCall([c] { c->OnDisable(); });
    }
    if (alive && c->awoken_) Engine::SafeCall([c] { c->OnDestroy(); });
    if (!alive) return;
    c->StopAllRoutines();
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    // Erasing frees the component, and its destructor gives up its slot in the engine.
    if (it != components_.end()) components_.erase(it);
}

// Only queues the object: it stays whole and usable until the end of the frame, when the engine
// calls DestroyImmediate. Without an engine nothing happens.
void GameObject::Destroy(Object* object) {
    if (!object) return;
    if (Engine* engine = Engine::Current()) engine->DeferDestroy(object);
}

void GameObject::DestroyImmediate(Object* object) {
    if (!object || !*object->Life()) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        // Already on its way (a hook of its own destruction asks again): whoever began it ends it.
        if (g->destroying_) return;
        std::shared_ptr<bool> alive = g->Life();
        g->BeginDestroy();
        if (!*alive) return;  // a hook destroyed an ancestor, and this object with it
        // Taken out of the owner's list before it is freed, so destructors that look at that list
        // find it in order.
        std::unique_ptr<GameObject> owned = g->DetachFromOwner();
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        // The object keeps a plain pointer to its transform and uses it for as long as it lives.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed apart from its object");
            return;
        }
        if (c->gameObject_) c->gameObject_->RemoveComponent(c);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    Engine* engine = Engine::Current();
    if (!object || !engine) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name_);
        return;
    }
    if (object->scene_ == engine->persistentScene()) return;
    // The persistent scene is not among those a single load destroys. The move takes the children
    // along and calls no hooks, since a root stays a root and its active state is unchanged.
    auto self = object->DetachFromOwner();
    object->AdoptInto(std::move(self), nullptr, engine->persistentScene());
}

// Finds active objects only, looking through the persistent scene last. A plain name matches at
// any depth. With a slash the first part must name a root and each further part a direct child, so
// "/Hud" finds only a root called Hud.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (Scene* scene : engine->AllScenes()) {
        for (auto& root : scene->roots_) {
            if (!isPath) {
                if (GameObject* hit = FindActiveByName(root.get(), parts[0])) return hit;
                continue;
            }
            if (root->name_ != parts[0] || root->destroying_) continue;
            GameObject* g = root.get();
            for (size_t i = 1; g && i < parts.size(); ++i) {
                GameObject* next = nullptr;
                // Follows the first child of that name and does not come back to try a later one;
                // if the path fails below it, the search goes on with the next root.
                for (auto& child : g->children_)
                    if (child->name_ == parts[i] && !child->destroying_) {
                        next = child.get();
                        break;
                    }
                g = next;
            }
            if (g && g->activeInHierarchy_) return g;
        }
    }
    return nullptr;
}

// Starts below this object and, unlike Find, also returns inactive ones. An empty path gives the
// object itself.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* g = this;
    for (const auto& part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (auto& child : g->children_)
            if (child->name_ == part && !child->destroying_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        g = next;
    }
    return const_cast<GameObject*>(g);
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Climbs to the root and puts each name in front: Hud below Canvas gives "Canvas/Hud".
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

// Copies the subtree without a scene, registration or hooks, and marks it inactive whatever the
// source was. The map pairs each source object and cloned component with its copy. References are
// not yet changed, since one may point to a part of the tree that is copied later. The caller
// takes ownership of the result.
GameObject* GameObject::CloneTree(const GameObject* src, CloneMap& map) {
    std::unique_ptr<GameObject> owned(new GameObject(src->name_));
    GameObject* g = owned.release();
    map.Add(src, g);
    g->activeSelf_ = src->activeSelf_;
    g->activeInHierarchy_ = false;
    for (auto& c : src->components_) {
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Warning("Instantiate: a component of \"" + src->name_ + "\" cannot be cloned and is left out");
            continue;
        }
        map.Add(c.get(), copy.get());
        copy->gameObject_ = g;
        copy->createdFrame_ = Time::frameCount();
        if (c.get() == src->transform_) {
            // The copy must point to its own transform, which like that of Create counts as
            // awoken.
            g->transform_ = static_cast<Transform*>(copy.get());
            copy->awoken_ = true;
        }
        g->components_.push_back(std::move(copy));
    }
    for (auto& child : src->children_) {
        GameObject* copy = CloneTree(child.get(), map);
        copy->parent_ = g;
        g->children_.emplace_back(copy);
    }
    return g;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!original || !engine || !*original->Life()) {
        Log::Error("Instantiate of a missing object");
        return nullptr;
    }
    CloneMap map;
    std::unique_ptr<GameObject> copy(CloneTree(original, map));
    GameObject* g = copy.get();
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    Scene* scene = parentObject ? parentObject->scene_ : engine->TargetScene();
    g->AdoptInto(std::move(copy), parentObject, scene);

    // Needs the finished map, so it runs after the whole tree is copied. Registration decides the
    // order of the per-frame hooks; the stack takes the last child first, so a root with children
    // A and B registers as root, B, A.
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            c->RemapReferences(map);
            if (c.get() != o->transform_) engine->RegisterComponent(c.get());
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    // Comes last, so that Awake and OnEnable see a complete tree whose references already point at
    // the copies. The clone is still marked inactive, so an active one counts as a change here and
    // gets its hooks; one with activeSelf_ off stays asleep.
    g->RefreshActive(parentObject ? parentObject->activeInHierarchy_ : true);
    return g;
}

}  // namespace engine
