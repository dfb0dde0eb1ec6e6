#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OverlayTestScene.h"
#include "app/client/UserInfo.h"
#include "app/utils/JsonValue.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "engine/net/FakeHttpClient.h"
#include "screens/ScreenTestSupport.h"

namespace apptest {

// Every scene registered, the plain screen "Screen" (see OverlayTestScene)
// loaded, the day 2026-03-10, a scripted server answering "{}", and one learner, 小華 (id "u7", 480 coins), on the content map
// "晴天小花園" whose questions the test sets; the screens under test open on
// top of "Screen" or in its place.
class LearnerMapTest : public ScreenTest {
protected:
    static constexpr const char* kMapName = "晴天小花園";

    void SetUp() override {
        ScreenTest::SetUp();
        PlayDate::SetToday(*PlayDate::ParseDashed("2026-03-10"));
        engine::HttpClient::SetCurrent(http);
        http->SetDefault(engine::FakeHttpClient::Reply::Ok("{}"));
        SetQuestions(R"([{"code":"T01","unit":1,"level":1}])");
        UseLearners(R"([{"name":"小華","password":"1234","sex":1,"birth":2019,
            "register_date":"2026.03.01","last_date":"2026.03.10","today_seconds":100,"total_seconds":1000,
            "shop_item_off":1,"maps":{},"items":[],"id":"u7","money":480}])");
        Learners().currentMapIndex = 0;
        Learners().room.Clear();
        Learners().isFinish = false;
        Learners().InitUser();
        h.LoadScene("Screen");
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        engine::HttpClient::SetCurrent(nullptr);
        ScreenTest::TearDown();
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
    // The current learner as saved.
    static JsonValue SavedLearner() { return Saved().Get(0); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == clip;
        return n;
    }

    OverlayTestScene screen;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
};

}  // namespace apptest
