/*
 * Runs the shared demonstration frame on the card parade, from opening an entry to the end menu
 * and out through replay, a tapped card, next, skip or exit. Results are read from the recorded
 * sound starts, the button states, the current room's question index and the stored lock seconds.
 * The tests clear the sound log before an action whose sounds they count, since it otherwise still
 * holds the earlier run. One test loads the scene without the host to show which parts depend on
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D01.h"
#include "app/scenes/MiniGameScene.h"
#include "app/utils/AudioManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Material.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// The demonstration frame on the card parade D01: the presentation in
// order, the end menu and its buttons, the skip rule, the play time, and
// leaving mid-presentation.

namespace {

// Level 1 of unit 1: D01 with seven known words, then a scored entry of the same level; level 2:
// D01 with three words, then D01 of unit 2 that names no known word, the map's last entry.
const char* const kEntries = R"([
    {"code":"D01","unit":1,"level":1,"intro":"intro_01","question":["貓","狗","牛","羊"],"other":["魚","花","瓜"]},
    {"code":"TST","unit":1,"level":1},
    {"code":"D01","unit":1,"level":2,"question":["貓","狗","牛"],"other":[]},
    {"code":"D01","unit":2,"level":2,"question":["沒有這個字"],"other":[]},
    {"code":"D01","unit":2,"level":3,"intro":"no_such_intro","question":["貓","狗"],"other":[]}])";
// The keys of "question" come first, then those of "other" until five cards are filled: 魚 is the
// fifth, while 花 and 瓜 get no card.
const Names kParade = {"mao1", "gou3", "niu2", "yang2", "yu2"};

class DemoFrameTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D01* d01() { return dynamic_cast<Game_D01*>(demo()); }
    // The size is read from the material of the blur image itself, so it follows the ramp at the
    // moment of the call.
    static float BlurSize() { return demo()->blurImage->material->GetFloat("_Size"); }
    static int LockSeconds() { return Store()->GetInt(kLockKey, 0); }
};

TEST_F(DemoFrameTest, TheIntroThenTheFirstFiveWordsTwoSecondsEachThenTheEndMenu) {
    Open(0);
    ASSERT_NE(d01(), nullptr);
    // Seven known words are cut to five cards.
    EXPECT_EQ(demo()->difficult, 5);
    // Every word is preloaded, also the two beyond the five cards.
    for (const char* word : {"mao1", "gou3", "niu2", "yang2", "yu2", "hua1", "gua1"})
        EXPECT_NE(AudioManager::Instance()->NamedSource(word), nullptr) << word;
    EXPECT_FALSE(Shown(demo()->skipButton));

    WaitForMenu();
    EXPECT_EQ(Sounds().front(), "intro_01");
    EXPECT_EQ(WordSounds(), kParade);
    for (size_t i = 1; i < kParade.size(); ++i)
        EXPECT_NEAR(StartOf(kParade[i]) - StartOf(kParade[i - 1]), 2.0, 0.02) << kParade[i];
    EXPECT_GT(StartOf("mao1"), StartOf("intro_01") + 0.5);

    EXPECT_TRUE(Shown(demo()->replayButton));
    EXPECT_TRUE(demo()->blurImage->gameObject()->activeSelf());
    EXPECT_EQ(TappableCards(), 5);
    h.Advance(1.1);
    // After 1.1 s the ramp has ended. Its target is 10 times the canvas's world scale, so a scale
    // of 0.5 would give 5.
    EXPECT_NEAR(BlurSize(), 10 * demo()->transform()->lossyScale().x, 1e-6);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(DemoFrameTest, ACardShowsItsHighlightedFrameWhileItSounds) {
    Open(0);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("gou3") >= 0; }));
    // The highlighted frame is at the number of symbols plus 2: two symbols give 4 and three give
    // 5. For two symbols the normal frame is at 1.
    const auto& sprites = demo()->cards.answerSprites;
    // 狗 ㄍㄡˇ has two symbols: highlighted sprite 4, then normal sprite 1 again.
    EXPECT_EQ(Frame(1)->sprite, sprites[4]);
    EXPECT_EQ(Frame(0)->sprite, sprites[1]);
    // One word's turn lasts two seconds, so now the highlight has passed from the second card to
    // the third.
    h.Advance(2.0);
    EXPECT_EQ(Frame(1)->sprite, sprites[1]);
    EXPECT_EQ(Frame(2)->sprite, sprites[5]);  // 牛 ㄋㄧㄡˊ has three
}

TEST_F(DemoFrameTest, ReplayHidesTheMenuAndStartsAgainWithTheIntroHalfASecondLater) {
    Open(0);
    WaitForMenu();
    engine::NullAudioBackend::Active()->Reset();
    Tap(demo()->replayButton);
    const double tapped = StartOf("click");
    EXPECT_FALSE(Shown(demo()->replayButton));
    EXPECT_FALSE(Shown(demo()->nextButton));
    EXPECT_FALSE(demo()->blurImage->gameObject()->activeSelf());
    EXPECT_EQ(TappableCards(), 0);
    WaitForMenu();
    EXPECT_EQ(Sounds().front(), "click");
    EXPECT_NEAR(StartOf("intro_01") - tapped, 0.5, 0.02);
    EXPECT_EQ(WordSounds(), kParade);
}

TEST_F(DemoFrameTest, ACardTappedAtTheEndSoundsAloneAndTheMenuReturnsWithTheBlurFromZero) {
    Open(0);
    WaitForMenu();
    // Lets the ramp reach full size first. The small size checked after the tapped word then
    // proves a new start from zero and not a ramp that was cut short.
    h.Advance(1.1);
    engine::NullAudioBackend::Active()->Reset();
    EXPECT_TRUE(TapSlot(2));
    EXPECT_FALSE(Shown(demo()->nextButton));
    EXPECT_TRUE(Frame(0)->gameObject()->activeInHierarchy());
    EXPECT_EQ(TappableCards(), 0);
    WaitForMenu(3);
    EXPECT_EQ(WordSounds(), Names{"niu2"});
    EXPECT_LT(BlurSize(), 10 * demo()->transform()->lossyScale().x * 0.2f);
    EXPECT_EQ(TappableCards(), 5);
}

// Where next leads from each entry, and the play time it accounts.
struct NextCase {
    // Names the case in the trace of a failed check.
    const char* name;
    int entry;
    bool nextGame;  // else back to the stage map
};

TEST_F(DemoFrameTest, NextGoesOnWithinTheLevelElseLeavesAndAccountsThePlayTime) {
    for (const NextCase& c : {NextCase{"same level", 0, true}, NextCase{"same level, other unit", 2, true},
                              NextCase{"last entry", 3, false}}) {
        SCOPED_TRACE(c.name);
        // Each round takes its play time off the stored seconds, so the value is put back before
        // the next one is opened.
        Store()->SetInt(kLockKey, 600);
        Open(c.entry);
        WaitForMenu();
        // Only the slots that hold a word take taps: five, three, none.
        EXPECT_EQ(TappableCards(), demo()->difficult);
        // Measured before the tap, because next may replace the running entry. Whole seconds
        // count: 12.7 s played takes 12 off 600 and leaves 588.
        double played = engine::Time::timeAsDouble() - host()->startTime;
        Tap(demo()->nextButton);
        EXPECT_EQ(LockSeconds(), 600 - static_cast<int>(played));
        // The level decides, not the unit or the game: entry 2 goes on to entry 3 of another unit
        // in the same level. Entry 3 is followed by another level, so next leaves and the index
        // stays.
        if (c.nextGame) {
            EXPECT_EQ(CurrentRoom().questionIndex, c.entry + 1);
        } else {
            ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
            EXPECT_EQ(CurrentRoom().questionIndex, c.entry);
        }
        h.Advance(2);
    }
}

// The skip button shows from a stored right ratio of "skip_percent" (0.6 without it) for this level.
struct SkipCase {
    const char* levels;
    const char* skipPercent;
    bool shown;
};

TEST_F(DemoFrameTest, SkipShowsOnceTheLevelWasPassedWell) {
    // The limit itself is enough: 0.6 shows the button and 0.59 does not. A stored "skip_percent"
    // of 0.8 replaces the default, so 0.7 falls short. In the last case the 0.9 does not make up
    // for the 0.3 before it.
    for (const SkipCase& c : {SkipCase{"[]", nullptr, false}, SkipCase{"[0.6]", nullptr, true},
                              SkipCase{"[0.59]", nullptr, false}, SkipCase{"[0.7]", "0.8", false},
                              SkipCase{"[0.3, 0.9]", nullptr, false}}) {
        SCOPED_TRACE(c.levels);
        SetMapRecord(std::string(R"({"levels":)") + c.levels + "}");
        // The manager is one shared instance; without clearing it, the 0.8 of the fourth case
        // would still apply to the fifth, which expects the default.
        SystemManager::Instance()->Clear();
        if (c.skipPercent) SystemManager::Instance()->SetValue("skip_percent", c.skipPercent);
        Open(0);
        EXPECT_EQ(Shown(demo()->skipButton), c.shown);
    }
}

TEST_F(DemoFrameTest, SkipStopsThePresentationAndGoesOnAsNext) {
    SetMapRecord(R"({"levels":[1]})");
    Open(0);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("gou3") >= 0; }));
    // Kept from before the tap, as demo() may no longer lead to this frame once the room has moved
    // on.
    DemoFrame* skipped = demo();
    Tap(demo()->skipButton);
    EXPECT_FALSE(skipped->enabled());
    EXPECT_EQ(CurrentRoom().questionIndex, 1);
    // Skipping accounts the play time too. More than one whole second has passed by the second
    // word, so the value must have dropped.
    EXPECT_LT(LockSeconds(), 600);
    engine::NullAudioBackend::Active()->Reset();
    // 牛 was due two seconds after 狗, so three seconds run past the moment at which it would have
    // sounded.
    h.Advance(3);
    EXPECT_EQ(StartOf("niu2"), -1);
}

TEST_F(DemoFrameTest, AnEntryWithoutAKnownWordShowsTheMenuAtOnce) {
    Open(3);
    EXPECT_EQ(demo()->difficult, 0);
    WaitForMenu(1);
    EXPECT_EQ(TappableCards(), 0);
    EXPECT_EQ(WordSounds(), Names{});
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "沒有這個字"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(DemoFrameTest, AMissingIntroLetsTheCardsBeginAtOnce) {
    Open(4);
    // With no intro to wait for, the first word has to start within half a second of opening.
    ASSERT_TRUE(h.RunUntil([] { return StartOf("mao1") >= 0; }, 0.5));
    WaitForMenu(5);
    EXPECT_EQ(WordSounds(), (Names{"mao1", "gou3"}));
}

TEST_F(DemoFrameTest, LeavingDuringTheBlurRampEndsIt) {
    Open(0);
    WaitForMenu();
    // Held by the test so that the size can still be read after leaving, without going through
    // demo().
    engine::MaterialRef material = demo()->blurImage->material;
    const float reached = material->GetFloat("_Size");
    host()->Exit();
    // Longer than the whole ramp, which ends within 1.1 s: a ramp still running would have changed
    // the size by now.
    h.Advance(1.5);
    EXPECT_FLOAT_EQ(material->GetFloat("_Size"), reached);
}

TEST_F(DemoFrameTest, LeavingMidPresentationLeavesNothingThatFiresLater) {
    Open(0);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("gou3") >= 0; }));
    host()->Exit();
    ExpectNothingFiresAfterLeaving();
}

TEST_F(DemoFrameTest, WithoutTheHostItPlaysToTheMenuWithoutBlurAndNextStays) {
    SetRoom(2, 2, 0);
    // Loaded directly, so there is no host to open an entry, account play time or lead on.
    h.LoadScene("Game_D01");
    DemoFrame* alone = nullptr;
    // The frame is looked up on the canvas again at each poll, since neither exists until the
    // scene has loaded.
    ASSERT_TRUE(h.RunUntil([&alone] {
        engine::GameObject* canvas = engine::GameObject::Find(MiniGameScene::kCanvasName);
        alone = canvas ? canvas->GetComponent<DemoFrame>() : nullptr;
        return alone && Shown(alone->nextButton);
    }, 15));
    EXPECT_FALSE(alone->blurImage->gameObject()->activeSelf());
    EXPECT_TRUE(h.Tap(alone->nextButton->gameObject()->Path()));
    h.Advance(1);
    EXPECT_TRUE(Shown(alone->nextButton));
    // The index is still that of the room set above: next had nowhere to go and changed nothing.
    EXPECT_EQ(CurrentRoom().questionIndex, 2);
}

}  // namespace
