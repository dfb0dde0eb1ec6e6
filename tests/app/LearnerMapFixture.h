#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OverlayTestScene.h"
#include "app/client/UserInfo.h"
#include "app/utils/JsonValue.h"
#include "app/utils/SystemManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

namespace apptest {

// A headless app on the plain screen "Screen" (see OverlayTestScene) with one
// learner, 小華 (id "u7", 480 coins), on the content map "晴天小花園" whose
// questions the test sets; the screens under test open on top of "Screen".
class LearnerMapTest : public ::testing::Test {
protected:
    static constexpr const char* kMapName = "晴天小花園";

    void SetUp() override {
        engine::NullAudioBackend::Active()->Reset();
        SetQuestions(R"([{"code":"T01","unit":1,"level":1}])");
        UserInfo* learners = UserInfo::Instance();
        learners->SetUsers(JsonValue::Parse(R"([{"name":"小華","password":"1234","sex":1,"birth":2019,
            "register_date":"2026.03.01","last_date":"2026.03.10","today_seconds":100,"total_seconds":1000,
            "shop_item_off":1,"maps":{},"items":[],"id":"u7","money":480}])"));
        learners->CurrentUserIndex(0);
        learners->currentMapIndex = 0;
        learners->room.Clear();
        learners->isFinish = false;
        learners->InitUser();
        h.LoadScene("Screen");
    }

    static void SetQuestions(const std::string& questionsJson, const std::string& extraMapFields = "") {
        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName + "\"" +
                                         extraMapFields + R"(,"questions":)" + questionsJson + "}]");
        content->questions = content->maps.Get(0).Get("questions");
    }
    // Sets fields of the map record (the rest as InitUser made them).
    static void SetMapRecord(const std::string& fieldsJson) {
        JsonValue fields = JsonValue::Parse(fieldsJson);
        for (const std::string& key : fields.Keys()) MapRecord()[key] = fields.Get(key);
    }
    static JsonValue& Learner() { return *UserInfo::Instance()->User(); }
    static JsonValue& MapRecord() { return *UserInfo::Instance()->UserMap(); }
    static std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }
    // The learner as saved.
    static JsonValue SavedLearner() { return JsonValue::Parse(Store()->GetString("users")).Get(0); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == clip;
        return n;
    }

    engine::testing::Harness h;
    OverlayTestScene screen;
};

}  // namespace apptest
