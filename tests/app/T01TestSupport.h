#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game/minigames/listening/Game_T01.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/GameTestSupport.h"

namespace apptest {

// T01 played through the host as a child plays it: the built-in words, one
// map of T01 entries, taps on the cards "Canvas_Game/Panel_Answer/Card_" + k.
class T01RunTest : public GameRunTest {
protected:
    // Entry 0: three symbols asked and one other, five questions, the spoken intro.
    static constexpr const char* kEntry =
        R"({"code":"T01","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T01"})";

    void SetUp() override {
        GameRunTest::SetUp();
        engine::SceneManager::Register(Game_T01::kScene, Game_T01::BuildScene);
        SystemManager* content = SystemManager::Instance();
        content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        UseEntries(std::string("[") + kEntry + "]");
        engine::NullAudioBackend::Active()->Reset();
    }
    void TearDown() override {
        engine::SceneManager::Unregister(Game_T01::kScene);
        SystemManager::Instance()->valueDict.erase("timeout_seconds");
        GameRunTest::TearDown();
    }

    // The map's question entries (a JSON array); the run plays entry 0.
    static void UseEntries(const std::string& entries) {
        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName +
                                         R"(","questions":)" + entries + "}]");
        content->questions = content->maps.Get(0).Get("questions");
        SetRoom(0, 0, 0);
    }

    static Game_T01* game() { return host() ? dynamic_cast<Game_T01*>(host()->currentGame.Get()) : nullptr; }
    static bool InputOn() {
        engine::EventSystem* input = game() ? game()->eventSystem.Get() : nullptr;
        return input && input->enabled();
    }
    // Steps until question `index` (from 0) shows its cards and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       engine::GameObject::Find(CardPath(game()->answerIndex));
            },
            limit))
            << "question " << index;
    }
    static std::string CardPath(int card) { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card); }
    void TapCardOf(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    int WrongCard() const { return (game()->answerIndex + 1) % static_cast<int>(game()->optionList.size()); }
    // Answers the current question: a wrong card first when asked, then (input on again) the target.
    void AnswerCurrent(bool wrongFirst) {
        if (wrongFirst) {
            TapCardOf(WrongCard());
            ASSERT_TRUE(h.RunUntil(InputOn, 5));
        }
        TapCardOf(game()->answerIndex);
    }
    // How often the named sound has started since the fixture's start.
    static int StartsOfSound(const std::string& name) {
        engine::AudioSource* source = AudioManager::Instance()->NamedSource(name);
        if (!source || !source->clip()) return 0;
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == source->clip()->name();
        return n;
    }
    static bool CardPlaying(int card, const std::string& clip) {
        engine::GameObject* holder = game()->cards.Holder(card);
        auto* animation = holder ? holder->GetComponent<engine::Animation>() : nullptr;
        return animation && animation->IsPlaying(clip);
    }
    const JsonValue& Record(int i) const { return host()->answerJSONs.Get(i); }
};

}  // namespace apptest
