/*
 * Checks the life of game objects and components from creation to destruction, along with lookup,
 * transforms, sibling order, copying and the seeded generators. Each test makes its own harness
 * and builds a small tree in it. Counter, the component used throughout, carries what the checks
 * need: a value to recognise it by, a reference to another object, and a pointer to a destroy
 * count kept outside it.
 */
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

struct Counter : Component {
    ZG_CLONEABLE(Counter)
    int value = 0;
    GameObject* target = nullptr;
    // Points at a counter in the test, which can still be read after the component is destroyed;
    // null means nothing is counted.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
    // A copied component would otherwise keep pointing into the original tree. The map leads from
    // an original object to its copy.
    void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
};

// Compares with a tolerance, because rotation and scaling in floating point do not give exact
// coordinates.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(Object, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    Harness h;
    int destroyed = 0;
    GameObject* deferred = GameObject::Create("deferred");
    deferred->AddComponent<Counter>()->destroyed = &destroyed;
    GameObject* child = GameObject::Create("child", deferred->transform());
    Ref<GameObject> deferredRef(deferred), childRef(child);

    GameObject::Destroy(deferred);
    // Still alive after Destroy: the object goes only when the Step below finishes its frame, and
    // its child goes with it.
    EXPECT_TRUE(deferredRef);
    h.Step();
    EXPECT_FALSE(deferredRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(destroyed, 1);

    GameObject* now = GameObject::Create("now");
    now->AddComponent<Counter>()->destroyed = &destroyed;
    Ref<Counter> counter(now->GetComponent<Counter>());
    GameObject::DestroyImmediate(now);
    EXPECT_FALSE(counter);
    EXPECT_EQ(destroyed, 2);
    // Destroying what is already gone is harmless.
    GameObject::Destroy(nullptr);
    h.Step();
}

TEST(Object, DestroyingAComponentLeavesItsObject) {
    Harness h;
    GameObject* g = GameObject::Create("g");
    auto* c = g->AddComponent<Counter>();
    GameObject::DestroyImmediate(c);
    EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
    // The transform stands for the object here: removing a component must not take the object with
    // it.
    EXPECT_NE(g->transform(), nullptr);
}

TEST(Object, FindByNameOrPathSeesOnlyActiveObjects) {
    Harness h;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    GameObject* bar = GameObject::Create("Image_Bar", panel->transform());
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Image_Bar"), bar);
    // A bare name is found at any depth, here two levels down, while a path names the objects from
    // the root.
    EXPECT_EQ(GameObject::Find("Image_Bar"), bar);
    EXPECT_EQ(canvas->FindChild("Panel/Image_Bar"), bar);
    panel->SetActive(false);
    // The bar was never switched off itself; an inactive parent is enough to make it inactive in
    // the hierarchy and hide it from Find.
    EXPECT_FALSE(bar->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Image_Bar"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Image_Bar"), nullptr);
    EXPECT_EQ(canvas->FindChild("Panel/Image_Bar"), bar);  // relative finds include inactive ones
    EXPECT_EQ(bar->Path(), "Canvas/Panel/Image_Bar");
}

TEST(Object, WorldTransformsFollowTheParentChain) {
    Harness h;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->localPosition = {10, 20, 0};
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->localPosition = {5, 0, 0};
    // The local position is scaled and then moved by the parent: x is 10 + 5 * 2 = 20 and y is 20
    // + 0 * 2 = 20.
    ExpectNear(child->transform()->position(), {20, 20, 0});
    child->transform()->SetPosition({0, 0, 0});
    // The way back from world to local: x is (0 - 10) / 2 = -5 and y is (0 - 20) / 2 = -10.
    ExpectNear(child->transform()->localPosition, {-5, -10, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});

    // A half turn about y mirrors x.
    parent->transform()->localEulerAngles = {0, 180, 0};
    child->transform()->localPosition = {5, 0, 0};
    // The scaled offset of 10 now points the other way, so x is 10 - 10 = 0; y stays at 20.
    ExpectNear(child->transform()->position(), {0, 20, 0});

    // Re-parenting keeps the world position unless told not to.
    GameObject* other = GameObject::Create("o");
    other->transform()->localPosition = {100, 0, 0};
    Vector3 before = child->transform()->position();
    // The new parent sits at x 100, so the local position has to change for the world position to
    // stay the same.
    child->transform()->SetParent(other->transform());
    ExpectNear(child->transform()->position(), before);
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
}

TEST(Object, SiblingOrderCanBeChanged) {
    Harness h;
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform());
    GameObject* b = GameObject::Create("b", p->transform());
    // Moves b from index 1 to 0, which pushes a from 0 to 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // A null parent makes a a root object, so b is the only child left.
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(p->transform()->childCount(), 1);
}

TEST(Object, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Harness h;
    GameObject* original = GameObject::Create("Card");
    GameObject* face = GameObject::Create("Face", original->transform());
    face->transform()->localPosition = {3, 4, 0};
    auto* counter = original->AddComponent<Counter>();
    counter->value = 7;
    counter->target = face;
    // Switched off before the copy is made, to show that the copy keeps the inactive state of a
    // child.
    face->SetActive(false);

    GameObject* copy = GameObject::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Card");
    GameObject* copiedFace = copy->FindChild("Face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_FALSE(copiedFace->activeSelf());
    EXPECT_EQ(copiedFace->transform()->localPosition, (Vector3{3, 4, 0}));
    auto* copiedCounter = copy->GetComponent<Counter>();
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_EQ(copiedCounter->value, 7);
    // The copy must point at its own Face, not at the original's, which is what RemapReferences is
    // for.
    EXPECT_EQ(copiedCounter->target, copiedFace);
    EXPECT_NE(copiedCounter->GetInstanceID(), counter->GetInstanceID());
}

TEST(Object, GuidTextAndSeededSequences) {
    Harness h(7);
    std::string a = Guid::NewGuid().ToString();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    // The text is grouped 8-4-4-4-12, so index 14 is the first digit of the third group: the
    // version, 4 for random ones.
    EXPECT_EQ(a[14], '4');
    // The same seed as the harness was given starts the sequence again, so the first GUID repeats
    // and the second differs.
    Guid::SetSeed(7);
    EXPECT_EQ(Guid::NewGuid().ToString(), a);
    EXPECT_NE(Guid::NewGuid().ToString(), a);

    SystemRandom r1(42), r2(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r1.Next(0, 100), r2.Next(0, 100));
    // An empty range gives its lower bound.
    EXPECT_EQ(r1.Next(5, 5), 5);
    // The upper bound is excluded, so only 0, 1 and 2 may come up; a hundred draws make a stray 3
    // likely to show.
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
}

TEST(Object, FindObjectsOfTypeWalksEveryLoadedSceneInOrder) {
    Harness h;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Counter>()->value = 1;
    GameObject* hidden = GameObject::Create("hidden", a->transform());
    hidden->AddComponent<Counter>()->value = 2;
    hidden->SetActive(false);
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Counter>()->value = 3;
    // Takes the object out of the current scene but not out of the search, which lists it after
    // that scene's objects.
    GameObject::DontDestroyOnLoad(kept);
    auto values = [](const std::vector<Counter*>& found) {
        std::vector<int> out;
        for (auto* c : found) out.push_back(c->value);
        return out;
    };
    // Without the argument the component on the inactive object, value 2, is left out; with true
    // it appears in its place in the tree, right after its parent's.
    EXPECT_EQ(values(FindObjectsOfType<Counter>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(values(FindObjectsOfType<Counter>(true)), (std::vector<int>{1, 2, 3}));
}
