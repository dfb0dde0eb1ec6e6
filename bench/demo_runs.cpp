// The demonstrations D01, D06, D07, D08, the blending D09, D02 and D10, the
// puzzle D03, the tone cars D04 and the groundhogs D05 played headless
// through the host: one frame of steady play (cards sounding one after
// another, the dolphin's bubbles flying, a word's parts lit in turn or sliding
// together, a puzzle piece flying into its hole, a car driving to the middle,
// a burrow coming to the middle and its groundhog digging), and the heap
// allocations such a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/scenes/AppScenes.h"
#include "app/utils/Define.h"
#include "app/utils/SystemManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The words of the benchmark's entry ("question", then "other"); the
// blending demonstrations take words that split into known part words.
const char* const kParadeWords = R"("question":["紅","黃","白","黑"],"other":["綠","花"])";
const char* const kBlendWords = R"("question":["八","拜","邊","挖"],"other":[])";
// The tone cars take a word of each tone.
const char* const kToneWords = R"("question":["湯","糖","躺","燙"],"other":[])";

// A map of one entry of the demonstration, one learner, and the host's scene.
void OpenDemo(engine::testing::Harness& h, const std::string& code, const char* words) {
    AppScenes::RegisterAll();
    if (!engine::SceneManager::Exists(Define::SCENE_STAGE))
        engine::SceneManager::Register(Define::SCENE_STAGE, [](engine::Scene&) {});
    SystemManager* content = SystemManager::Instance();
    content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    content->maps = JsonValue::Parse(R"([{"id":"m1","name":"bench","questions":[{"code":")" + code +
                                     R"(","unit":1,"level":1,)" + words + "}]}]");
    content->questions = content->maps.Get(0).Get("questions");
    UserInfo* learners = UserInfo::Instance();
    learners->SetUsers(JsonValue::Parse(R"([{"name":"b","password":"1234","id":"u1","maps":{}}])"));
    learners->CurrentUserIndex(0);
    learners->currentMapIndex = 0;
    learners->room.gameCode = code;
    learners->room.questionIndex = learners->room.questionStartIndex = learners->room.starIndex = 0;
    h.LoadScene(Define::SCENE_GAME);
    h.RunUntil([] { return Game::self && Game::self->currentGame; });
}

void BM_DemoFrame(benchmark::State& state, const std::string& code, const char* words) {
    engine::testing::Harness h;
    OpenDemo(h, code, words);
    // Into the presentation: past the start (and D07's blow), while cards sound.
    h.Advance(1.5);
    long frames = 0;
    const size_t soundsBefore = engine::NullAudioBackend::Active()->starts().size();
    long before = allocations.load();
    // 600 frames: the ten seconds of five cards sounding one after another
    // (of a blending demonstration, its three passes and the whole word).
    for (auto _ : state) {
        h.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    // The sounds started while measured: the cards did sound one after another.
    state.counters["sounds"] =
        static_cast<double>(engine::NullAudioBackend::Active()->starts().size() - soundsBefore);
}

BENCHMARK_CAPTURE(BM_DemoFrame, D01, std::string("D01"), kParadeWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D06, std::string("D06"), kParadeWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D07, std::string("D07"), kParadeWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D08, std::string("D08"), kParadeWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D09, std::string("D09"), kBlendWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D02, std::string("D02"), kBlendWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D03, std::string("D03"), kBlendWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D10, std::string("D10"), kBlendWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_DemoFrame, D04, std::string("D04"), kToneWords)->Unit(benchmark::kMicrosecond)->Iterations(600);
// D05's 25 seconds: the sound pass and the four digs.
BENCHMARK_CAPTURE(BM_DemoFrame, D05, std::string("D05"), kParadeWords)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
