// Frames of the app's timed operations: 1,000 concurrent moves and 1,000
// keyed delayed callbacks, and the cost of replacing 1,000 keyed delays.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

constexpr int kCount = 1000;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kCount; ++i) keys.push_back("delay " + std::to_string(i));
    return keys;
}

// One frame with 1,000 moves at speed (far from their targets, so none ends)
// and 1,000 delayed callbacks under their own keys, waiting.
void BM_FrameWith1000MovesAnd1000KeyedDelays(benchmark::State& state) {
    testing::Harness h;
    Utils* utils = Utils::Instance();
    for (int i = 0; i < kCount; ++i) {
        GameObject* moved = GameObject::Create("moved");
        utils->MoveOverSpeed(moved, {1e6f, static_cast<float>(i), 0}, 1);
    }
    for (const std::string& key : Keys()) utils->StartDelayProcess(1e6f, [] {}, key);
    h.Step();
    for (auto _ : state) h.Step();
    state.counters["routines"] = static_cast<double>(h.engine().routines().Count());
}
BENCHMARK(BM_FrameWith1000MovesAnd1000KeyedDelays)->Unit(benchmark::kMicrosecond);

// A frame in which each of 1,000 keyed delays is started again, cancelling the
// one waiting under its key.
void BM_FrameReplacing1000KeyedDelays(benchmark::State& state) {
    testing::Harness h;
    Utils* utils = Utils::Instance();
    std::vector<std::string> keys = Keys();
    for (const std::string& key : keys) utils->StartDelayProcess(1e6f, [] {}, key);
    h.Step();
    for (auto _ : state) {
        for (const std::string& key : keys) utils->StartDelayProcess(1e6f, [] {}, key);
        h.Step();
    }
    state.counters["routines"] = static_cast<double>(h.engine().routines().Count());
}
BENCHMARK(BM_FrameReplacing1000KeyedDelays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
