#pragma once
#include <gtest/gtest.h>

#include <string>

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

// A listening-choice mini-game G played through the host as a child plays it:
// the built-in words, one map whose entry 0 the run plays (the fixture's
// `entry`, changed with UseEntries), and what the tests read of the run.
template <class G>
class AnsweringRunTest : public GameRunTest {
protected:
    explicit AnsweringRunTest(std::string entry) : entry_(std::move(entry)) {}

    void SetUp() override {
        GameRunTest::SetUp();
        engine::SceneManager::Register(G::kScene, G::BuildScene);
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        UseEntries("[" + entry_ + "]");
        engine::NullAudioBackend::Active()->Reset();
    }
    void TearDown() override {
        engine::SceneManager::Unregister(G::kScene);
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

    static G* game() { return host() ? dynamic_cast<G*>(host()->currentGame.Get()) : nullptr; }
    static bool InputOn() {
        engine::EventSystem* input = game() ? game()->eventSystem.Get() : nullptr;
        return input && input->enabled();
    }
    static int WrongCard() { return (game()->answerIndex + 1) % static_cast<int>(game()->optionList.size()); }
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

private:
    std::string entry_;
};

}  // namespace apptest
