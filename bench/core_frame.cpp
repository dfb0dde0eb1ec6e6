// One frame of a scene of 2,000 objects with 500 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

struct Spinner : Component {
    void Update() override { transform()->localEulerAngles.z += 1; }
};

// The loop never ends by itself, so the transform must outlive the routine. It waits by turns for
// the next frame and for 0.02 seconds, so a measured frame can meet both kinds of wait.
Routine Wander(Transform* t) {
    while (true) {
        t->localPosition.x += 0.5f;
        co_await NextFrame{};
        co_await Seconds{0.02};
    }
}

void BM_FrameWith2000ObjectsAnd500Routines(benchmark::State& state) {
    testing::Harness h;
    std::vector<GameObject*> roots;
    // 200 roots with 9 children each make the 2,000 objects; children 0, 3 and 6 of each root
    // spin, 600 in all.
    for (int i = 0; i < 200; ++i) {
        GameObject* root = GameObject::Create("root" + std::to_string(i));
        for (int k = 0; k < 9; ++k) {
            GameObject* child = GameObject::Create("child" + std::to_string(k), root->transform());
            if (k % 3 == 0) child->AddComponent<Spinner>();
        }
        roots.push_back(root);
    }
    for (int i = 0; i < 500; ++i) {
        // The pair i % 200 and i % 9 repeats only after 1,800 steps, so the 500 routines sit on
        // 500 different children.
        GameObject* g = roots[i % roots.size()]->transform()->GetChild(i % 9)->gameObject();
        g->AddComponent<Spinner>()->StartRoutine(Wander(g->transform()));
    }
    h.Step();
    for (auto _ : state) h.Step();
    state.counters["objects"] = 2000;
    state.counters["routines"] = static_cast<double>(h.engine().routines().Count());
}
BENCHMARK(BM_FrameWith2000ObjectsAnd500Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
