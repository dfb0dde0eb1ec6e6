/*
 * Runs whole frames on the stepped harness and compares what ran, and in which order, with an
 * expected list. Component hooks, frame hooks, a routine and a queued action add their labels to
 * one list shared by the file. That list outlives a test, so a test that uses it clears it before
 * it makes its objects. Other tests look at the queue, the clock and the GUI commands through
 * results of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Gui.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

std::vector<std::string> order;

struct Recorder : Component {
    void Awake() override { order.push_back("Awake"); }
    void OnEnable() override { order.push_back("OnEnable"); }
    void Start() override { order.push_back("Start"); }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    void OnGUI() override { order.push_back("OnGUI"); }
    void OnDisable() override { order.push_back("OnDisable"); }
    void OnDestroy() override { order.push_back("OnDestroy"); }
};

// Waits first, so starting the routine adds no label; the first one comes when the next frame
// resumes it.
Routine Step(const char* label) {
    while (true) {
        co_await NextFrame{};
        order.push_back(label);
    }
}

// Throws on every update, so the number of logged exceptions equals the number of frames it was
// updated in.
struct Thrower : Component {
    void Update() override { throw std::runtime_error("update failed"); }
};

}  // namespace

TEST(FrameLoop, RunsThePhasesInOrder) {
    Harness h;
    order.clear();
    h.engine().AddFrameHook(FramePhase::Input, [] { order.push_back("input"); });
    h.engine().AddFrameHook(FramePhase::Animation, [] { order.push_back("animation"); });
    h.engine().AddFrameHook(FramePhase::Render, [] { order.push_back("render"); });
    GameObject* g = GameObject::Create("g");
    auto* rec = g->AddComponent<Recorder>();
    EXPECT_EQ(order, (std::vector<std::string>{"Awake", "OnEnable"}));
    rec->StartRoutine(Step("routine"));
    MainThreadQueue::Enqueue([] { order.push_back("queued"); });
    // Destroy waits for the end of the frame, so the object still goes through each phase of the
    // Step below, and OnDisable and OnDestroy come last.
    GameObject::Destroy(g);
    // Drops Awake and OnEnable, already checked above, so that the list holds this one frame only.
    order.clear();
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "queued", "Start", "Update", "routine", "LateUpdate",
                                                "animation", "OnGUI", "render", "OnDisable", "OnDestroy"}));
}

TEST(FrameLoop, ComponentsStartInTheFrameAfterTheyAreMade) {
    Harness h;
    order.clear();
    struct Spawner : Component {
        void Update() override {
            if (!spawned) GameObject::Create("late")->AddComponent<Recorder>();
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    h.Step();  // the spawner starts and makes the recorder during Update
    // Awake and OnEnable ran inside AddComponent. Start and Update are left for the next frame,
    // although the recorder was made while updates were running.
    EXPECT_EQ(order, (std::vector<std::string>{"Awake", "OnEnable"}));
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnGUI"}));
}

TEST(FrameLoop, QueuedActionsRunInTheNextFrameNeverInsideTheCall) {
    Harness h;
    std::vector<int> ran;
    MainThreadQueue::Enqueue([&] {
        ran.push_back(1);
        // Queued while the queue is being run, so 3 waits for the second Step and comes after 4.
        MainThreadQueue::Enqueue([&] { ran.push_back(3); });
    });
    MainThreadQueue::Enqueue([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    std::thread worker([&] { MainThreadQueue::Enqueue([&] { ran.push_back(4); }); });
    // Joining before the Step fixes the place of 4 behind 2. The worker only queues the action;
    // the vector is changed on the test's own thread.
    worker.join();
    h.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    h.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 3}));
}

TEST(FrameLoop, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Harness h;
    order.clear();
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    h.Step();
    h.Step();
    // Two frames give two entries, so the thrower is still updated after its first failure. The
    // recorder's two updates show that the others were not cut off.
    EXPECT_EQ(h.CountLogged(LogType::Exception, "update failed"), 2);
    EXPECT_EQ(std::count(order.begin(), order.end(), "Update"), 2);
}

TEST(FrameLoop, ClockCountsScaledAndUnscaledTime) {
    Harness h;
    h.Step();
    EXPECT_GT(Time::deltaTime(), 0);
    Time::SetTimeScale(0.5);
    // A real step of 0.2 seconds at scale 0.5 gives 0.1 seconds of game time, while the unscaled
    // time stays at 0.2.
    h.Step(0.2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
    // The scale is shared state, so it is put back to normal speed.
    Time::SetTimeScale(1);
}

TEST(FrameLoop, GuiCommandsAreCollectedEachFrame) {
    Harness h;
    struct Drawer : Component {
        void OnGUI() override {
            Gui::color = Color(1, 1, 1, 0.5f);
            Gui::depth = -1000;
            Gui::DrawTexture({0, 0, 1920, 1080}, Color::Black());
        }
    };
    GameObject::Create("d")->AddComponent<Drawer>();
    h.Step();
    h.Step();
    // One command after two frames: the list is started afresh for each frame, otherwise it would
    // hold 2.
    ASSERT_EQ(Gui::Commands().size(), 1u);
    EXPECT_EQ(Gui::Commands()[0].depth, -1000);
    EXPECT_FLOAT_EQ(Gui::Commands()[0].color.a, 0.5f);
}
