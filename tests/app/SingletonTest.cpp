/*
 * Checks how Singleton's Instance finds, makes and retires a manager. Instance takes one already
 * placed in a scene, or makes a persistent one on first use; once a persistent one has been
 * destroyed, it returns null for the rest of that engine's life. The fixture registers three small
 * scenes that place one, two or no managers, and the tests read the log to tell the paths apart.
 */
#include <gtest/gtest.h>

#include "UtilsTestSupport.h"
#include "app/utils/Singleton.h"
#include "app/utils/Utils.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

struct PlacedManager : Singleton<PlacedManager> {};

class SingletonTest : public AppManagerTest {
protected:
    void SetUp() override {
        SceneManager::Register("WithManager", [](Scene&) { GameObject::Create("Manager")->AddComponent<PlacedManager>(); });
        SceneManager::Register("WithTwo", [](Scene&) {
            GameObject::Create("First")->AddComponent<PlacedManager>();
            GameObject::Create("Second")->AddComponent<PlacedManager>();
        });
        SceneManager::Register("Empty", [](Scene&) {});
    }
    // Scene registrations are static and would otherwise stay for the tests that follow.
    void TearDown() override {
        for (const char* name : {"WithManager", "WithTwo", "Empty"}) SceneManager::Unregister(name);
    }
};

}  // namespace

TEST_F(SingletonTest, FirstUseMakesOnePersistentManagerThatOutlivesSceneChanges) {
    Utils* first = Utils::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "(singleton) Utils");
    // Living in the persistent scene is what lets the manager survive the scene change below.
    EXPECT_EQ(first->gameObject()->scene(), h.engine().persistentScene());
    EXPECT_EQ(Utils::Instance(), first);

    h.LoadScene("Empty");
    EXPECT_EQ(Utils::Instance(), first);
    EXPECT_EQ(h.CountLogged(LogType::Log, "[Singleton]"), 2);  // Utils and the cache it takes
}

TEST_F(SingletonTest, AfterThePersistentManagerIsDestroyedInstanceWarnsAndReturnsNothing) {
    Utils* utils = Utils::Instance();
    GameObject::DestroyImmediate(utils->gameObject());
    // Two rounds show that the warning is logged on each call: the count equals the call number.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(Utils::Instance(), nullptr);
        EXPECT_EQ(h.CountLogged(LogType::Warning,
                                "[Singleton] Instance 'Utils' already destroyed on application quit. Won't create "
                                "again - returning null."),
                  call);
    }
}

// A plain TEST, since the fixture would bring a harness of its own. The inner block ends the first
// engine before the second one starts.
TEST(SingletonRuns, TheDestroyedStateLastsOnlyForTheEngineItHappenedIn) {
    {
        engine::testing::Harness first;
        Utils* utils = Utils::Instance();
        GameObject::DestroyImmediate(utils->gameObject());
        EXPECT_EQ(Utils::Instance(), nullptr);
    }
    // A new engine, as a new run of the app.
    engine::testing::Harness second;
    Utils* utils = Utils::Instance();
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(second.CountLogged(LogType::Warning, "already destroyed"), 0);
}

TEST_F(SingletonTest, AManagerPlacedInASceneIsUsedUnchanged) {
    h.LoadScene("WithManager");
    PlacedManager* placed = PlacedManager::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name(), "Manager");
    EXPECT_EQ(placed->gameObject()->scene()->name(), "WithManager");
    EXPECT_EQ(h.CountLogged(LogType::Log, "[Singleton] Using instance already created: Manager"), 1);
    EXPECT_EQ(PlacedManager::Instance(), placed);
}

// Losing a placed manager with its scene does not count as the type's end, unlike destroying a
// persistent one; the next call makes a persistent manager instead.
TEST_F(SingletonTest, UnloadingTheSceneOfAPlacedManagerDoesNotEndItsType) {
    h.LoadScene("WithManager");
    ASSERT_NE(PlacedManager::Instance(), nullptr);
    h.LoadScene("Empty");
    PlacedManager* made = PlacedManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) PlacedManager");
    EXPECT_EQ(h.CountLogged(LogType::Warning, "already destroyed"), 0);
}

TEST_F(SingletonTest, TwoPlacedManagersLogAnErrorAndTheFirstIsUsed) {
    h.LoadScene("WithTwo");
    PlacedManager* found = PlacedManager::Instance();
    ASSERT_NE(found, nullptr);
    // The first one created wins, and the call still returns a manager despite the error.
    EXPECT_EQ(found->gameObject()->name(), "First");
    EXPECT_EQ(h.CountLogged(LogType::Error,
                            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                            "Reopenning the scene might fix it."),
              1);
}
