#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/flow/BlendingDemo.h"
#include "app/scenes/MessageScene.h"
#include "app/screens/MessagePanel.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// What the blending demonstrations share, run through the host on each of
// them: three passes of the top and bottom parts before the whole word, the
// whole card tapped and the replay, leaving mid-pass, the play time counted
// by next, unknown keys skipped, and the "no_gamedata" stop whose OK leaves.

namespace {

class DemoBlendingTest : public DemoRunTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        MessageScene::Register();
        const std::string code = GetParam();
        SetEntries(R"([
            {"code":")" + code + R"(","unit":1,"level":1,"intro":"intro_02","question":["八"],"other":[]},
            {"code":")" + code + R"(","unit":1,"level":2,"question":["沒有這個字","挖"],"other":["也沒有"]},
            {"code":")" + code + R"(","unit":1,"level":3,"question":["沒有這個字"],"other":[]}])");
    }
    void TearDown() override {
        MessagePanel::CloseAll();
        engine::SceneManager::Unregister(Define::SCENE_MESSAGE);
        DemoRunTest::TearDown();
    }
    static BlendingDemo* blend() { return dynamic_cast<BlendingDemo*>(demo()); }
    // The one slot that takes taps in the end menu: the whole word's card.
    static int WholeSlot() {
        for (int slot = 0; slot < demo()->cards.Count(); ++slot)
            if (engine::Button* button = demo()->CardButton(slot); button && button->interactable) return slot;
        return -1;
    }
};

const Names kBa = {"1", "25", "1", "25", "1", "25", "ba1"};

TEST_P(DemoBlendingTest, ThreePassesOfTheTwoPartsThenTheWholeWordThenTheMenu) {
    Open(0);
    ASSERT_NE(blend(), nullptr);
    EXPECT_EQ(blend()->topSymbol, "ㄅ");
    EXPECT_EQ(blend()->bottomSymbol, "ㄚ");
    // The preload chain readied the two part words and the whole word only.
    for (const char* name : {"1", "25", "ba1"}) EXPECT_NE(AudioManager::Instance()->NamedSource(name), nullptr) << name;
    WaitForMenu();
    EXPECT_EQ(Sounds().front(), "intro_02");
    EXPECT_EQ(WordSounds(), kBa);
    EXPECT_EQ(TappableCards(), 1);

    // The whole card tapped: the whole word alone, then the menu again.
    engine::NullAudioBackend::Active()->Reset();
    ASSERT_TRUE(TapSlot(WholeSlot()));
    EXPECT_FALSE(Shown(demo()->nextButton));
    WaitForMenu(2);
    EXPECT_EQ(WordSounds(), Names{"ba1"});

    // A replay: the intro again, then the passes from the first.
    engine::NullAudioBackend::Active()->Reset();
    Tap(demo()->replayButton);
    EXPECT_EQ(TappableCards(), 0);
    WaitForMenu();
    EXPECT_EQ(Sounds()[1], "intro_02");
    EXPECT_EQ(WordSounds(), kBa);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_P(DemoBlendingTest, LeavingMidPassLeavesNothingThatFiresLater) {
    for (bool bySkip : {false, true}) {
        SCOPED_TRACE(bySkip ? "skip" : "exit");
        SetMapRecord(R"({"levels":[1]})");
        Open(0);
        ASSERT_TRUE(h.RunUntil([] { return WordSounds().size() == 4; }, 15));
        if (bySkip)
            Tap(demo()->skipButton);
        else
            host()->Exit();
        ExpectNothingFiresAfterLeaving();
    }
}

TEST_P(DemoBlendingTest, NextCountsThePlayTime) {
    Open(0);
    WaitForMenu();
    const double played = engine::Time::timeAsDouble() - host()->startTime;
    ASSERT_GT(played, 5);
    Tap(demo()->nextButton);
    EXPECT_EQ(Store()->GetInt(kLockKey, 0), 600 - static_cast<int>(played));
    EXPECT_GE(Learner().Get("total_seconds").ToFloat(), 1000 + static_cast<int>(played));
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
}

TEST_P(DemoBlendingTest, UnknownKeysAreSkippedWithAWarning) {
    Open(1);
    WaitForMenu();
    EXPECT_EQ(WordSounds(), (Names{"wu1", "25", "wu1", "25", "wu1", "25", "wa1"}));
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "沒有這個字"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_P(DemoBlendingTest, NoKnownWordStopsAtTheNoGameDataMessageWhoseOkLeaves) {
    Open(2);
    const char* ok = "MessagePanel/Panel_Message/Button_Enter";
    ASSERT_TRUE(h.RunUntil([ok] { return MessagePanel::isShow() && engine::GameObject::Find(ok); }, 2));
    h.Advance(8);
    EXPECT_EQ(WordSounds(), Names{});
    EXPECT_FALSE(Shown(demo()->nextButton));
    EXPECT_FALSE(Shown(demo()->skipButton));
    ASSERT_TRUE(h.Tap(ok));
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Blending, DemoBlendingTest, ::testing::Values("D09", "D02", "D10"));

}  // namespace
