#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/UserInfo.h"
#include "app/game/DirectStart.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/SystemManager.h"

// Offline play on the built-in content, set up in the stores as a start
// finds them: two learners on the device, the built-in map and words, and a
// mini-game opened through the direct start (`--game CODE`).
namespace apptest {

inline constexpr const char* kBuiltInLearners = R"([{"name":"小華","password":"1234","sex":1,"birth":2019,
    "register_date":"2026.03.01","last_date":"2026.03.10","today_seconds":100,"total_seconds":1000,
    "shop_item_off":1,"maps":{},"items":[],"id":"u7","money":480},
    {"name":"小明","password":"5678","sex":0,"birth":2020,"register_date":"2026.03.02",
    "last_date":"2026.03.09","today_seconds":0,"total_seconds":10,"shop_item_off":1,"maps":{},"items":[],
    "id":"u8","money":0}])";

// The learners offline, the first one chosen; the home screen's scene.
inline std::string OfflineLearners() {
    UserInfo* learners = UserInfo::Instance();
    learners->SetUsers(JsonValue::Parse(kBuiltInLearners));
    learners->CurrentUserIndex(0);
    learners->Offline(1);
    return Define::SCENE_MAIN;
}

// The first learner on the built-in map and words; the stage map's scene.
inline std::string StageOfBuiltInMap() {
    OfflineLearners();
    SystemManager* content = SystemManager::Instance();
    content->maps = JsonValue::Parse(SystemManager::GetDefaultMaps());
    content->questions = content->maps.Get(0).Get("questions");
    content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    UserInfo::Instance()->currentMapIndex = 0;
    UserInfo::Instance()->InitUser();
    return Define::SCENE_STAGE;
}

// The host's scene on the built-in map's first entry of the mini-game `code`.
inline std::string BuiltInMiniGame(const std::string& code) {
    StageOfBuiltInMap();
    std::string error;
    std::string scene = DirectStart::Prepare(code, error);
    if (scene.empty()) ADD_FAILURE() << code << ": " << error;
    return scene;
}

// The codes of the 28 mini-games.
inline std::vector<std::string> MiniGameCodes() {
    std::vector<std::string> codes = {"E01", "W01", "W02"};
    for (int n = 1; n <= 15; ++n) codes.push_back((n < 10 ? "T0" : "T") + std::to_string(n));
    for (int n = 1; n <= 10; ++n) codes.push_back((n < 10 ? "D0" : "D") + std::to_string(n));
    return codes;
}

}  // namespace apptest
