#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/utils/PlayDate.h"
#include "app/scenes/GameScene.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/utils/Define.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/SystemManager.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/GameTestMiniGame.h"

namespace apptest {

// ㄅㄚ, ㄆㄚ, ㄇㄚ and ㄅㄚˊ, the words of most runs.
inline const SingleWord kBa = Word("ㄅㄚ", "1", "", "25");
inline const SingleWord kPa = Word("ㄆㄚ", "2", "", "25");
inline const SingleWord kMa = Word("ㄇㄚ", "3", "", "25");
inline const SingleWord kBa2 = Word("ㄅㄚ", "1", "", "25", "ˊ");

// The day the tests play on.
inline const PlayDate kToday = *PlayDate::ParseDashed("2026-03-10");

// A headless app with the host's scene "Game", the test mini-game as
// "Game_TST", stand-ins for the screens "Stage", "Card" and "Finish", one
// learner on a content map of five entries, and a scripted server.
//
// The map's entries: 0 and 1 are level 1 of unit 1 (ordinal 0), 2 is level 2
// (ordinal 1), 3 a card level (ordinal 2), 4 level 1 of unit 2 (ordinal 3);
// three of its levels are not card levels.
class GameRunTest : public ::testing::Test {
protected:
    static constexpr const char* kMapName = "晴天小花園";
    static constexpr const char* kMedalFlag = "pp_medal_new_小華_晴天小花園";
    static constexpr const char* kLockKey = "pp_lock_seconds_u7";

    void SetUp() override {
        engine::MainThreadQueue::Clear();
        engine::HttpClient::SetCurrent(http);
        http->SetDefault(engine::FakeHttpClient::Reply::Ok("{}"));
        PlayDate::SetToday(kToday);
        Game_TST::Reset();
        Game_TST::script = {{kBa, {kBa, kPa, kMa}}, {kPa, {kBa, kPa, kMa}}, {kMa, {kBa, kPa, kMa}},
                            {kBa, {kBa, kPa, kMa}}, {kPa, {kBa, kPa, kMa}}};
        engine::SceneManager::Register(Define::SCENE_GAME, GameScene::Build);
        engine::SceneManager::Register("Game_TST", Game_TST::Build);
        for (const std::string& screen : {Define::SCENE_STAGE, Define::SCENE_CARD, Define::SCENE_FINISH})
            engine::SceneManager::Register(screen, [screen](engine::Scene&) {
                engine::GameObject::Create(screen + " stand-in");
                if (!engine::EventSystem::current())
                    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            });

        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName + R"(","questions":[
            {"code":"TST","unit":1,"level":1,"unit_text":"第一單元"},
            {"code":"TST","unit":1,"level":1,"unit_text":"第一單元"},
            {"code":"TST","unit":1,"level":2,"unit_text":"第一單元"},
            {"code":"Card","unit":1,"level":3},
            {"code":"TST","unit":2,"level":1}]}])");
        content->questions = content->maps.Get(0).Get("questions");

        UserInfo* learners = UserInfo::Instance();
        learners->SetUsers(JsonValue::Parse(R"([{"name":"小華","password":"1234","sex":1,"birth":2019,
            "register_date":"2026.03.01","last_date":"2026.03.10","today_seconds":100,"total_seconds":1000,
            "shop_item_off":1,"maps":{},"items":[],"id":"u7","money":0,"game_days":0,
            "game_last_date":"2026-03-10"}])"));
        learners->CurrentUserIndex(0);
        learners->currentMapIndex = 0;
        learners->levelCount = 3;
        SetRoom(0, 0, 0);
        Store()->SetInt(kLockKey, 600);
    }

    void TearDown() override {
        for (const std::string& scene : {Define::SCENE_GAME, std::string("Game_TST"), Define::SCENE_STAGE,
                                         Define::SCENE_CARD, Define::SCENE_FINISH})
            engine::SceneManager::Unregister(scene);
        ScreenHooks::hasLiveGame = nullptr;
        ScreenHooks::stopCountDown = nullptr;
        ScreenHooks::exitGame = nullptr;
        UtilsHooks::handleLog = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
        CardPanel::finalCB = nullptr;
        FinishPanel::finalCB = nullptr;
        PlayDate::SetToday(std::nullopt);
        engine::HttpClient::SetCurrent(nullptr);
        engine::MainThreadQueue::Clear();
    }

    static std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }
    static UserInfo& Learners() { return *UserInfo::Instance(); }
    static JsonValue& Learner() { return *UserInfo::Instance()->User(); }
    static JsonValue& MapRecord() { return *UserInfo::Instance()->UserMap(); }
    static Room& CurrentRoom() { return UserInfo::Instance()->room; }
    // The learners as saved.
    static JsonValue SavedLearner() { return JsonValue::Parse(Store()->GetString("users")).Get(0); }

    // Sets the map record's fields before a run (the rest as a new record gets them).
    static void SetMapRecord(const std::string& fieldsJson) {
        UserInfo::Instance()->InitUser();
        JsonValue fields = JsonValue::Parse(fieldsJson);
        for (const std::string& key : fields.Keys()) MapRecord()[key] = fields.Get(key);
    }

    static void SetRoom(int questionIndex, int questionStartIndex, int starIndex) {
        Room& room = CurrentRoom();
        room.gameCode = SystemManager::Instance()->questions.Get(questionIndex).Get("code").ToString();
        room.questionIndex = questionIndex;
        room.questionStartIndex = questionStartIndex;
        room.starIndex = starIndex;
    }

    // Loads "Game" and waits until the mini-game has asked its first question.
    void StartRun() {
        h.LoadScene(Define::SCENE_GAME);
        ASSERT_TRUE(h.RunUntil([this] { return miniGame() && !miniGame()->questionTimes.empty(); }));
    }
    static Game* host() { return Game::self; }
    static Game_TST* miniGame() { return host() ? dynamic_cast<Game_TST*>(host()->currentGame.Get()) : nullptr; }

    void TapCard(int index) { EXPECT_TRUE(h.Tap("Game_TST/Card_" + std::to_string(index))) << index; }
    // Answers the current question: that many wrong taps first, then the target.
    void Answer(int wrongTaps) {
        const TestQuestion& q = Game_TST::script[miniGame()->current];
        int target = 0;
        while (q.cards[target].symbol != q.target.symbol) ++target;
        for (int i = 0; i < wrongTaps; ++i) TapCard((target + 1 + i % 2) % static_cast<int>(q.cards.size()));
        TapCard(target);
    }
    // Plays a run of ㄅㄚ questions whose first taps are right or wrong as given (a wrong ㄆㄚ is then
    // corrected).
    void PlayRun(const std::vector<bool>& firstTapRight) {
        Game_TST::script.assign(firstTapRight.size(), {kBa, {kBa, kPa, kMa}});
        StartRun();
        for (bool right : firstTapRight) Answer(right ? 0 : 1);
        ASSERT_EQ(Game_TST::finishes, 1);
    }
    // Steps until the result buttons have come up (within `limit` seconds).
    void WaitForResult(double limit = 20) {
        ASSERT_TRUE(
            h.RunUntil([] { return engine::GameObject::Find("Canvas/Panel_Result/Panel/Panel/Button_Main"); }, limit));
    }
    bool Loaded(const std::string& scene) const { return engine::SceneManager::IsLoaded(scene); }
    std::vector<engine::HttpRequest> Reports() const { return http->RequestsTo("/" + Define::API_Statistic_Create); }

    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
};

}  // namespace apptest
