#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A listening mini-game `G` (its scene G::kScene built by G::BuildScene)
// played through the host on the built-in words, over a map whose question
// entries each test sets; the run plays entry 0.
template <class G>
class ListeningRunTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        engine::SceneManager::Register(G::kScene, G::BuildScene);
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        engine::NullAudioBackend::Active()->Reset();
    }
    void TearDown() override {
        engine::SceneManager::Unregister(G::kScene);
        SystemManager::Instance()->valueDict.erase("timeout_seconds");
        GameRunTest::TearDown();
    }

    // The map's question entries (a JSON array).
    static void UseEntries(const std::string& entries) {
        SystemManager* content = SystemManager::Instance();
        content->maps = JsonValue::Parse(std::string(R"([{"id":"m1","name":")") + kMapName +
                                         R"(","questions":)" + entries + "}]");
        content->questions = content->maps.Get(0).Get("questions");
        SetRoom(0, 0, 0);
    }
    static void UseEntry(const std::string& entry) { UseEntries("[" + entry + "]"); }

    static G* game() { return host() ? dynamic_cast<G*>(host()->currentGame.Get()) : nullptr; }
    static bool InputOn() {
        engine::EventSystem* input = game() ? game()->eventSystem.Get() : nullptr;
        return input && input->enabled();
    }
    // How often the named sound has started since the fixture's start.
    static int StartsOfSound(const std::string& name) {
        engine::AudioSource* source = AudioManager::Instance()->NamedSource(name);
        if (!source || !source->clip()) return 0;
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == source->clip()->name();
        return n;
    }
    static bool Playing(engine::GameObject* object, const std::string& clip) {
        auto* animation = object ? object->GetComponent<engine::Animation>() : nullptr;
        return animation && animation->IsPlaying(clip);
    }
    static bool CardPlaying(int card, const std::string& clip) { return Playing(game()->cards.Holder(card), clip); }
    const JsonValue& Record(int i) const { return host()->answerJSONs.Get(i); }
    // After a run whose questions' first taps were right or wrong as given
    // (a wrong one then corrected), each question showing cards[q] cards:
    // the answer records, the host's counts and bars, and no error.
    void ExpectRunRecorded(const std::vector<bool>& firstTapRight, const std::vector<int>& cards) {
        int right = 0;
        const int total = static_cast<int>(firstTapRight.size());
        for (int q = 0; q < total; ++q) {
            const JsonValue& record = Record(q);
            right += firstTapRight[q];
            EXPECT_EQ(record.Get("difficult").ToInt(), cards[q]) << q;
            EXPECT_EQ(record.Get("count").ToInt(), firstTapRight[q] ? 1 : 0) << q;
            EXPECT_TRUE(record.Get("success").ToBool()) << q;
            EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
            EXPECT_EQ(record.Get("reaction").ToString() == record.Get("question").ToString(),
                      static_cast<bool>(firstTapRight[q]))
                << q;
        }
        EXPECT_EQ(host()->answerJSONs.Count(), total);
        EXPECT_EQ(host()->rightCount, right);
        EXPECT_EQ(host()->wrongCount, total - right);
        EXPECT_FLOAT_EQ(host()->progressBars[0]->transform()->sizeDelta.x, host()->progressUnitWidth * right);
        EXPECT_FLOAT_EQ(host()->progressBars[1]->transform()->sizeDelta.x,
                        host()->progressUnitWidth * (total - right));
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
    // Steps the clock past the feedback of every started sound and leave, and
    // checks that the old run starts nothing later.
    void ExpectNothingFiresAfterLeaving() {
        ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
        const size_t startsAtExit = engine::NullAudioBackend::Active()->starts().size();
        h.Advance(20);
        EXPECT_EQ(engine::NullAudioBackend::Active()->starts().size(), startsAtExit);
        EXPECT_EQ(Game::self, nullptr);
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
        EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
    }
};

// A whole run of an entry of size 5: the first tap of each question right or
// wrong (a wrong one then corrected on the target), with the card count each
// question shows by the adaptive count.
struct FirstTapRun {
    std::string name;
    std::vector<bool> firstTapRight;
    std::vector<int> cards;
};
inline std::vector<FirstTapRun> FirstTapRuns() {
    return {
        {"AllRight", {true, true, true, true, true}, {2, 2, 3, 3, 4}},
        {"AllWrong", {false, false, false, false, false}, {2, 2, 2, 2, 2}},
        {"WrongThenRight", {true, false, true, true, true}, {2, 2, 2, 2, 3}},
    };
}
// A wrong tap at three cards: the next question shows one card less.
inline FirstTapRun AWrongTapRemovesACard() {
    return {"AWrongTapRemovesACard", {true, true, false, true, true}, {2, 2, 3, 2, 2}};
}
// The shared runs and more, as test parameters.
inline std::vector<FirstTapRun> FirstTapRunsWith(std::vector<FirstTapRun> more) {
    std::vector<FirstTapRun> runs = FirstTapRuns();
    runs.insert(runs.end(), more.begin(), more.end());
    return runs;
}

// An entry the content should not hold, of a mini-game `code`: how many
// questions the run still asks, and the warning it logs ("" for none).
struct BadEntry {
    std::string name;
    std::string entry;
    int questions;
    std::string warning;
};
inline std::vector<BadEntry> BadEntries(const std::string& code) {
    const std::string head = R"({"code":")" + code + R"(",)";
    return {
        {"UnknownKeysAreLeftOut", head + R"("question":["ㄅ","沒有"],"other":["ㄆ","無"],"size":2})", 2,
         "the word table has no"},
        {"NoWordUnlikeTheTarget", head + R"("question":["ㄅ","ㄅ"],"size":2})", 2, "its card stands alone"},
        {"NoKnownQuestion", head + R"("question":["沒有"],"other":["ㄆ"],"size":3})", 0, "asks no known word"},
        {"AMissingIntro", head + R"("question":["ㄅ","ㄆ"],"size":1,"intro":"nowhere"})", 1, ""},
    };
}

}  // namespace apptest
