// Costs of the content and learner stores at their real sizes: rebuilding the
// word tables from the built-in word data, and saving a full device's learners.
#include <benchmark/benchmark.h>

#include <string>

#include "app/client/UserInfo.h"
#include "app/utils/SystemManager.h"
#include "engine/testing/Harness.h"

namespace {

void BM_SetWords(benchmark::State& state) {
    engine::testing::Harness h;
    SystemManager* content = SystemManager::Instance();
    const JsonValue data = JsonValue::Parse(SystemManager::GetDefaultWordData());
    for (auto _ : state) content->SetWords(data);
    state.counters["singles"] = static_cast<double>(content->singleWordDict.size());
    state.counters["formings"] = static_cast<double>(content->wordFormingDict.size());
}
BENCHMARK(BM_SetWords)->Unit(benchmark::kMicrosecond);

// The start-up path: the stored text read and parsed, then the tables built.
void BM_ParseAndSetWords(benchmark::State& state) {
    engine::testing::Harness h;
    SystemManager* content = SystemManager::Instance();
    const std::string text = SystemManager::GetDefaultWordData();
    for (auto _ : state) content->SetWords(JsonValue::Parse(text));
}
BENCHMARK(BM_ParseAndSetWords)->Unit(benchmark::kMicrosecond);

// 8 learners, each with full records of 3 maps: every progress field, 30
// levels played, and a 42 × 42 confusion matrix of two-digit counts.
void FillDevice(UserInfo& learners) {
    constexpr int kLearners = 8;
    constexpr int kMaps = 3;
    JsonValue users = JsonValue::Array();
    for (int i = 0; i < kLearners; ++i)
        users.Add(JsonValue::Parse(R"({"name": "小朋友", "password": "1234", "sex": 1, "birth": 2018,
            "register_date": "2024.09.01", "last_date": "2024.10.01", "today_seconds": 600, "total_seconds": 36000,
            "shop_item_off": 1.0, "maps": {}, "items": ["hair_1_2", "cloth_1", "pants_1"], "id": "6512bd43d9caa6e02c990b0a",
            "money": 250})"));
    learners.SetUsers(std::move(users));

    SystemManager* content = SystemManager::Instance();
    content->maps = JsonValue::Array();
    for (int m = 0; m < kMaps; ++m) {
        JsonValue map = JsonValue::Object();
        map["id"] = "map" + std::to_string(m);
        content->maps.Add(std::move(map));
    }
    for (int i = 0; i < kLearners; ++i) {
        learners.CurrentUserIndex(i);
        for (int m = 0; m < kMaps; ++m) {
            learners.currentMapIndex = m;
            learners.InitUser();
            JsonValue& record = *learners.UserMap();
            for (int level = 0; level < 30; ++level) {
                record["stars"].Add(level % 4);
                record["levels"].Add(0.5 + level / 100.0);
            }
            for (int unit = 0; unit < 6; ++unit) record["units"].Add(JsonValue::Parse("[40, 7]"));
            for (int a = 0; a < UserInfo::kSymbolCount; ++a) {
                record["symbols"][a] = JsonValue::Parse("[120, 17]");
                for (int b = 0; b < UserInfo::kSymbolCount; ++b) record["confuses"][a][b] = (a * 7 + b * 3) % 100;
            }
            record["finish_date"] = "2024年10月01日";
        }
    }
}

void BM_UpdateUsersJSON(benchmark::State& state) {
    engine::testing::Harness h;
    UserInfo* learners = UserInfo::Instance();
    FillDevice(*learners);
    for (auto _ : state) learners->UpdateUsersJSON();
    state.counters["bytes"] = static_cast<double>(learners->users.ToJson().size());
}
BENCHMARK(BM_UpdateUsersJSON)->Unit(benchmark::kMillisecond);

// The serialization alone, apart from the durable write and checkpoint.
void BM_UsersToJson(benchmark::State& state) {
    engine::testing::Harness h;
    UserInfo* learners = UserInfo::Instance();
    FillDevice(*learners);
    for (auto _ : state) benchmark::DoNotOptimize(learners->users.ToJson());
}
BENCHMARK(BM_UsersToJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
