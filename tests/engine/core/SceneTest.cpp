/*
 * Registers scene builders by name, queues loads and unloads, and steps frames to see when the
 * changes take hold. A load request only queues the work: the builder runs at the end of the
 * frame, and components it made get their Start in the frame after. Single loads replace what is
 * loaded, additive ones stack on it, and objects marked persistent stay through both.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Tells an object that has been built from one whose first frame has come.
struct Started : Component {
    bool started = false;
    void Start() override { started = true; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder is stored here and runs only when a load is carried out.
        SceneManager::Register("A", [](Scene&) { GameObject::Create("InA")->AddComponent<Started>(); });
        SceneManager::Register("B", [](Scene&) { GameObject::Create("InB"); });
    }
    void TearDown() override {
        SceneManager::Unregister("A");
        SceneManager::Unregister("B");
    }
    // A fixture member is built before SetUp and destroyed after TearDown, so the engine exists
    // while scenes are registered and unregistered.
    Harness h;
};

}  // namespace

TEST_F(SceneTest, SingleLoadReplacesAtTheEndOfTheFrameAndStartsNextFrame) {
    auto op = SceneManager::LoadSceneAsync("A");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    // This frame ends with the load, too late for Start, which the next step brings.
    h.Step();
    EXPECT_TRUE(op->isDone);
    GameObject* inA = GameObject::Find("InA");
    ASSERT_NE(inA, nullptr);
    EXPECT_FALSE(inA->GetComponent<Started>()->started);
    h.Step();
    EXPECT_TRUE(inA->GetComponent<Started>()->started);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");

    // inA dangles after the next load; the Ref can still be asked and then reads false.
    Ref<GameObject> ref(inA);
    h.LoadScene("B");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(SceneManager::IsLoaded("B"));
    EXPECT_FALSE(SceneManager::IsLoaded("A"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadsStackAndUnloadRemovesOne) {
    h.LoadScene("A");
    h.LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
    auto op = SceneManager::UnloadSceneAsync("B");
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("InB"), nullptr);
    EXPECT_NE(GameObject::Find("InA"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneChanges) {
    h.LoadScene("A");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    h.LoadScene("B");
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    // The keeper has moved out of A into the engine's persistent scene, so replacing A does not
    // take it along.
    EXPECT_EQ(keeper->scene(), h.engine().persistentScene());
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndNothingChanges) {
    h.LoadScene("A");
    EXPECT_FALSE(SceneManager::Exists("Nope"));
    auto op = SceneManager::LoadSceneAsync("Nope");
    h.Step();
    // The operation does not report done for a failed load, so the logged error is the sign to
    // look for.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(h.CountLogged(LogType::Error, "Nope"), 1);
    EXPECT_TRUE(SceneManager::IsLoaded("A"));
}

TEST_F(SceneTest, ObjectsMadeWhileBuildingGoToTheNewScene) {
    // While a builder runs, Create puts new objects into the scene being built, not into the
    // active one.
    SceneManager::Register("C", [](Scene& scene) {
        GameObject* root = GameObject::Create("Root");
        GameObject::Create("Leaf", root->transform());
        EXPECT_EQ(root->scene(), &scene);
    });
    h.LoadScene("C", LoadSceneMode::Additive);
    Scene* c = SceneManager::GetSceneByName("C");
    ASSERT_NE(c, nullptr);
    // Leaf hangs under Root, so only Root counts as a root object.
    ASSERT_EQ(c->GetRootGameObjects().size(), 1u);
    EXPECT_EQ(GameObject::Find("Root/Leaf")->scene(), c);
    SceneManager::Unregister("C");
}

// The app's first scene is built before the first frame, which then starts it.
TEST_F(SceneTest, QueuedLoadsRunBeforeTheFirstFrameWhenAsked) {
    SceneManager::LoadSceneAsync("A");
    // Builds the queued scene without running a frame, so the step below is still frame 1.
    h.engine().LoadQueuedScenes();
    ASSERT_TRUE(SceneManager::IsLoaded("A"));
    auto* started = GameObject::Find("InA")->GetComponent<Started>();
    EXPECT_FALSE(started->started);
    h.Step();
    EXPECT_TRUE(started->started);
    EXPECT_EQ(Time::frameCount(), 1);
}
