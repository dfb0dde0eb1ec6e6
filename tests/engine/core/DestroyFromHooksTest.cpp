// Hooks that destroy or remove what the engine is walking at that moment:
// the object being destroyed, activated or deactivated, the component being
// added, a parent, or persistent objects while the engine shuts down.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

enum class Hook { Awake, OnEnable, OnDisable, OnDestroy };

// Runs an action in one of its hooks.
struct ActsIn : Component {
    Hook hook = Hook::OnDestroy;
    std::function<void(ActsIn*)> action;
    // Nothing here may touch the component after the call, since the action may have destroyed it.
    void Run(Hook h) {
        if (h == hook && action) action(this);
    }
    void Awake() override { Run(Hook::Awake); }
    void OnEnable() override { Run(Hook::OnEnable); }
    void OnDisable() override { Run(Hook::OnDisable); }
    void OnDestroy() override { Run(Hook::OnDestroy); }
};

// Counts its hooks and keeps a routine running while its object is active.
struct Tally : Component {
    int awakes = 0, enables = 0, disables = 0, destroys = 0, steps = 0;
    // Shared with the test, which can read it after the component is gone; the plain counters
    // above go with the component.
    std::shared_ptr<int> seenDestroys;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override {
        ++destroys;
        if (seenDestroys) ++*seenDestroys;
    }
};

// Waits before it counts, so a routine ended before its next frame leaves steps at 0.
Routine CountSteps(Tally* tally) {
    while (true) {
        co_await NextFrame{};
        ++tally->steps;
    }
}

// Run from OnDestroy or OnDisable during a destruction, this asks again for the end of an object
// that is already on its way out.
void DestroyOwnObject(ActsIn* self) { GameObject::DestroyImmediate(self->gameObject()); }

}  // namespace

TEST(DestroyFromHooks, AnObjectThatDestroysItselfWhileBeingDestroyedIsDestroyedOnce) {
    struct Case {
        const char* name;
        Hook hook;
        bool destroyParent;  // destruction begins at the parent instead of the object itself
    };
    for (const Case& c : {Case{"OnDestroy, object itself", Hook::OnDestroy, false},
                          Case{"OnDisable, object itself", Hook::OnDisable, false},
                          Case{"OnDestroy, through the parent", Hook::OnDestroy, true},
                          Case{"OnDisable, through the parent", Hook::OnDisable, true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* parent = GameObject::Create("parent");
        GameObject* g = GameObject::Create("g", parent->transform());
        // ActsIn goes on before Tally, so Tally's hooks are still to come when the action asks for
        // the second destruction.
        auto* acts = g->AddComponent<ActsIn>();
        acts->hook = c.hook;
        acts->action = DestroyOwnObject;
        auto destroys = std::make_shared<int>(0);
        g->AddComponent<Tally>()->seenDestroys = destroys;
        // A Ref turns false when its object is gone, so the test can ask about g afterwards
        // without following a dead pointer.
        Ref<GameObject> ref(g);

        GameObject::DestroyImmediate(c.destroyParent ? parent : g);
        EXPECT_FALSE(ref);
        // The component after the one that asked still hears OnDestroy, once.
        EXPECT_EQ(*destroys, 1);
    }
}

// Covers the two ways into destruction that wait for the frame: unloading a scene and Destroy. One
// Step must complete either of them, although the object destroys itself at once in the middle of
// it.
TEST(DestroyFromHooks, DeferredDestroyAndSceneUnloadSurviveAnObjectDestroyingItself) {
    SceneManager::Register("Doomed", [](Scene&) {
        auto* acts = GameObject::Create("g")->AddComponent<ActsIn>();
        acts->action = DestroyOwnObject;
    });
    Harness h;
    h.LoadScene("Doomed");
    // The scene's builder makes the object during the load and hands out no pointer, so it is
    // looked up by name. The assertion after it keeps the later check from passing on an object
    // that was never there.
    Ref<GameObject> inScene(GameObject::Find("g"));
    ASSERT_TRUE(inScene);
    SceneManager::UnloadSceneAsync("Doomed");
    h.Step();
    EXPECT_FALSE(inScene);

    auto* acts = GameObject::Create("deferred")->AddComponent<ActsIn>();
    acts->action = DestroyOwnObject;
    Ref<GameObject> deferred(acts->gameObject());
    GameObject::Destroy(acts->gameObject());
    h.Step();
    EXPECT_FALSE(deferred);
    SceneManager::Unregister("Doomed");
}

TEST(DestroyFromHooks, AChildThatDestroysItsParentFromOnDestroy) {
    Harness h;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* acts = child->AddComponent<ActsIn>();
    // Destruction climbs here from the child to its parent, whose own destruction comes down to
    // the same child again while that child is still in its OnDestroy.
    acts->action = [parent](ActsIn*) { GameObject::DestroyImmediate(parent); };
    child->AddComponent<Tally>();
    Ref<GameObject> parentRef(parent), childRef(child);

    GameObject::DestroyImmediate(child);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // One more frame runs over whatever the nested destruction left in the engine's lists.
    h.Step();
}

namespace {

// Destroys itself, or its whole object, in Awake: inside AddComponent.
struct DestroysInAwake : Component {
    explicit DestroysInAwake(bool whole) : wholeObject(whole) {}
    bool wholeObject;
    void Awake() override {
        if (wholeObject)
            GameObject::DestroyImmediate(gameObject());
        else
            GameObject::DestroyImmediate(this);
    }
    // Reaching this means AddComponent went on with a component that Awake had already destroyed.
    void OnEnable() override { ADD_FAILURE() << "OnEnable after destruction in Awake"; }
};

}  // namespace

TEST(DestroyFromHooks, AwakeThatDestroysItsComponentOrObjectInsideAddComponent) {
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        Harness h;
        GameObject* g = GameObject::Create("g");
        Ref<GameObject> ref(g);
        // The result is not kept: the component is already destroyed when AddComponent returns.
        g->AddComponent<DestroysInAwake>(wholeObject);
        // With wholeObject false only the component goes and ref must stay true; with wholeObject
        // true ref must be false.
        EXPECT_EQ(static_cast<bool>(ref), !wholeObject);
        if (ref) {
            EXPECT_EQ(ref->GetComponent<DestroysInAwake>(), nullptr);
        }
        h.Step();
    }
}

TEST(DestroyFromHooks, AComponentThatRemovesItselfOnActivationLeavesTheOthersTheirHooks) {
    for (Hook hook : {Hook::OnEnable, Hook::OnDisable}) {
        SCOPED_TRACE(hook == Hook::OnEnable ? "OnEnable" : "OnDisable");
        Harness h;
        GameObject* g = GameObject::Create("g");
        // The activation has to be a real change to call OnEnable, so in that case the object is
        // made inactive before its components are added. For OnDisable it stays active until the
        // SetActive call below.
        if (hook == Hook::OnEnable) g->SetActive(false);
        auto* acts = g->AddComponent<ActsIn>();
        acts->hook = hook;
        // Removes only the component, which takes it out of the object's components while they are
        // being walked. Tally comes after it and shows whether the walk still reaches the next
        // one.
        acts->action = [](ActsIn* self) { GameObject::DestroyImmediate(self); };
        auto* tally = g->AddComponent<Tally>();
        if (hook == Hook::OnDisable) tally->StartRoutine(CountSteps(tally));

        // True for the OnEnable case and false for the OnDisable case, the opposite of the
        // object's state so far.
        g->SetActive(hook == Hook::OnEnable);
        EXPECT_EQ(g->GetComponent<ActsIn>(), nullptr);
        if (hook == Hook::OnEnable) {
            EXPECT_EQ(tally->awakes, 1);
            EXPECT_EQ(tally->enables, 1);
        } else {
            EXPECT_EQ(tally->disables, 1);
            h.Step();
            EXPECT_EQ(tally->steps, 0);  // its routine ended with the deactivation
        }
    }
}

// The first of two children vanishes while the parent passes its deactivation down. A walk by bare
// index would go from 0 to 1 and miss the second child, which has meanwhile moved to 0.
TEST(DestroyFromHooks, AChildThatDestroysItsObjectWhenDeactivated) {
    Harness h;
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = GameObject::Create("first", parent->transform());
    GameObject* second = GameObject::Create("second", parent->transform());
    auto* acts = first->AddComponent<ActsIn>();
    acts->hook = Hook::OnDisable;
    acts->action = DestroyOwnObject;
    auto* tally = second->AddComponent<Tally>();
    // The routine shows that deactivation also ends routines on a child that was never switched
    // off itself.
    tally->StartRoutine(CountSteps(tally));
    Ref<GameObject> firstRef(first);

    parent->SetActive(false);
    EXPECT_FALSE(firstRef);
    // The sibling after it is still walked: inactive, disabled, its routine ended.
    EXPECT_FALSE(second->activeInHierarchy());
    EXPECT_EQ(tally->disables, 1);
    h.Step();
    EXPECT_EQ(tally->steps, 0);
}

TEST(DestroyFromHooks, PersistentObjectsThatMakeOrDestroyOthersWhileTheEngineShutsDown) {
    // Held by pointer so that the reset below shuts the engine down in the middle of the test,
    // with the Refs still there to be checked.
    auto h = std::make_unique<Harness>();
    GameObject* maker = GameObject::Create("maker");
    GameObject::DontDestroyOnLoad(maker);
    std::vector<Ref<GameObject>> made;
    auto* acts = maker->AddComponent<ActsIn>();
    // Captures the vector by reference, so the vector must outlive the shutdown that calls this.
    // The objects appear while the engine is destroying its own and have to go in the same
    // shutdown.
    acts->action = [&made](ActsIn*) {
        // A manager that looks up another one on its way out and so makes it.
        for (int i = 0; i < 8; ++i) made.emplace_back(GameObject::Create("made"));
    };
    GameObject* victim = GameObject::Create("victim");
    GameObject::DontDestroyOnLoad(victim);
    auto* killer = GameObject::Create("killer")->AddComponent<ActsIn>();
    GameObject::DontDestroyOnLoad(killer->gameObject());
    killer->action = [victim](ActsIn*) { GameObject::DestroyImmediate(victim); };
    Ref<GameObject> victimRef(victim);

    h.reset();
    EXPECT_FALSE(victimRef);
    // Exactly 8 means the maker's OnDestroy ran once; 16 would mean twice. With 0 the loop below
    // would check nothing.
    ASSERT_EQ(made.size(), 8u);
    for (auto& ref : made) EXPECT_FALSE(ref);
}

namespace {

// Reads its owner when the routine's frame goes, as a scope guard would.
struct ReadsOwnerOnExit {
    const std::string* label;
    std::string* seen;
    // Runs when the routine's frame is destroyed and follows both pointers, so the owner's label
    // and the test's string must still exist at that moment.
    ~ReadsOwnerOnExit() { *seen = *label; }
};

struct Labelled : Component {
    std::string label = std::string(64, 'L');  // long enough to live on the heap
};

// The loop has no exit of its own, so the guard, which lives in the routine's frame across the
// waits, goes only when the routine is ended from outside.
Routine GuardedWait(Labelled* owner, std::string* seen) {
    ReadsOwnerOnExit guard{&owner->label, seen};
    while (true) co_await NextFrame{};
}

}  // namespace

TEST(DestroyFromHooks, RoutinesEndBeforeTheirComponentIsTakenApart) {
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object" : "component");
        Harness h;
        auto* owner = GameObject::Create("g")->AddComponent<Labelled>();
        // Declared after the harness and so destroyed before it: the routine, which writes here as
        // it ends, must be over before this scope is left. The DestroyImmediate below sees to
        // that.
        std::string seen;
        owner->StartRoutine(GuardedWait(owner, &seen));
        // Lets the routine resume once, so that it is ended while waiting inside its loop and not
        // just after its start.
        h.Step();
        if (wholeObject)
            GameObject::DestroyImmediate(owner->gameObject());
        else
            GameObject::DestroyImmediate(owner);
        // The full 64 letters show that the guard ran, since seen began empty, and that it read
        // the label before the component was taken apart.
        EXPECT_EQ(seen, std::string(64, 'L'));
    }
}
