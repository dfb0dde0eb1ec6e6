#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game/flow/DemoFrame.h"
#include "app/utils/AudioManager.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/utils/SystemManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/GameTestSupport.h"

namespace apptest {

// The host with the demonstrations' scenes on the built-in word table. Each
// test sets the map's entries with SetEntries and opens one with Open.
class DemoRunTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        MiniGameScenes::RegisterAll();
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    }
    void TearDown() override {
        for (const char* code : {"D01", "D02", "D04", "D05", "D06", "D07", "D08", "D09", "D10"}) engine::SceneManager::Unregister(std::string("Game_") + code);
        GameRunTest::TearDown();
    }

    // The map's question entries, in order (a JSON array).
    static void SetEntries(const std::string& entriesJson) {
        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName + R"(","questions":)" +
                                         entriesJson + "}]");
        content->questions = content->maps.Get(0).Get("questions");
    }
    // Loads the host on entry `index` and steps until the demonstration has started.
    void Open(int index, int starIndex = 0) {
        SetRoom(index, index, starIndex);
        if (auto* audio = engine::NullAudioBackend::Active()) audio->Reset();
        h.LoadScene(Define::SCENE_GAME);
        ASSERT_TRUE(h.RunUntil([] { return demo() != nullptr; }));
        h.Step();
    }
    static DemoFrame* demo() { return host() ? dynamic_cast<DemoFrame*>(host()->currentGame.Get()) : nullptr; }

    // The sounds started since Open, by clip name, and when.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) names.push_back(start.clip);
        return names;
    }
    // The word sounds started since Open: every sound but the click, the intros and the effects.
    static std::vector<std::string> WordSounds() {
        static const std::set<std::string> effects = {"click", "D07_T06_bubble", "D05_jump", "D05_dig",
                                                      "D04_T10_car_engine"};
        std::vector<std::string> words;
        for (const std::string& clip : Sounds())
            if (!effects.count(clip) && clip.rfind("intro_", 0) != 0) words.push_back(clip);
        return words;
    }
    static double StartOf(const std::string& clip) {
        for (const auto& start : engine::NullAudioBackend::Active()->starts())
            if (start.clip == clip) return start.time;
        return -1;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeInHierarchy();
    }
    static engine::Image* Frame(int slot) { return demo()->cards.Frame(slot); }
    static int TappableCards() {
        int n = 0;
        for (int slot = 0; slot < demo()->cards.Count(); ++slot)
            if (engine::Button* button = demo()->CardButton(slot)) n += button->interactable;
        return n;
    }
    // Taps the button of a card slot.
    bool TapSlot(int slot) { return h.Tap(demo()->CardButton(slot)->gameObject()->Path()); }
    // Steps until the end menu shows.
    void WaitForMenu(double limit = 30) {
        ASSERT_TRUE(h.RunUntil([] { return demo() && Shown(demo()->nextButton); }, limit));
    }
    void Tap(const engine::Ref<engine::Button>& button) { EXPECT_TRUE(h.Tap(button->gameObject()->Path())); }
    // After leaving mid-run: the stage map opens, and nothing of the run sounds or fails later.
    void ExpectNothingFiresAfterLeaving() {
        engine::NullAudioBackend::Active()->Reset();
        ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
        h.Advance(12);
        EXPECT_EQ(WordSounds(), std::vector<std::string>{});
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
        EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
    }
};

}  // namespace apptest
