/*
 * Opens the bubble demonstration through the host and compares its cards, dolphin sprites and
 * recorded sound starts with what each map entry should give. A test usually runs to the end menu,
 * clears the sound log, acts, and then waits for a clip or the menu again, so the start times it
 * reads belong to that action alone. Distances and delays are checked with tolerances because the
 * state is sampled while the flights move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/components/Tween.h"
#include "app/game/minigames/demo/Game_D07.h"
#include "engine/core/Transform.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// The dolphin bubbles D07: the blow, the flights out of the mouth, the rows, the replay without a wait.

namespace {

const char* const kEntries = R"([
    {"code":"D07","unit":1,"level":1,"intro":"intro_09","question":["手","腳","口"],"other":[]},
    {"code":"D07","unit":1,"level":2,"intro":"intro_09","question":["手","腳","口","耳","牙"],"other":["花"]},
    {"code":"D07","unit":1,"level":3,"question":[],"other":[]}])";
const char* const kBubble = "D07_T06_bubble";

class DemoDolphinTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D07* d07() { return dynamic_cast<Game_D07*>(demo()); }
};

struct RowCase {
    int entry;
    int cards;
    bool secondRow;
};

TEST_F(DemoDolphinTest, TheSecondRowShowsForMoreThanThreeCards) {
    for (const RowCase& c : {RowCase{0, 3, false}, RowCase{1, 5, true}}) {
        SCOPED_TRACE(c.entry);
        Open(c.entry);
        EXPECT_EQ(demo()->difficult, c.cards);
        // The limit is three cards in one row: entry 0 fills it exactly, and entry 1 with five
        // needs the second panel.
        EXPECT_EQ(d07()->answer2Panel->activeSelf(), c.secondRow);
        for (int i = 0; i < c.cards; ++i) EXPECT_FALSE(Frame(i)->gameObject()->activeSelf()) << i;
    }
    // All six words are preloaded.
    EXPECT_NE(AudioManager::Instance()->NamedSource("hua1"), nullptr);
}

TEST_F(DemoDolphinTest, ReplayBlowsTheBubblesOutOfTheMouthAtOnceAndTheIntroFollowsAtOnePointTwoSeconds) {
    Open(1);
    WaitForMenu();
    // The first presentation already played the intro; without clearing, that old start would
    // satisfy the wait for intro_09 below at once.
    engine::NullAudioBackend::Active()->Reset();
    // Read at the menu, when the bubble is at rest, so that the end of the replayed flight can be
    // compared with it.
    const engine::Vector3 place = Frame(4)->transform()->position();
    const engine::Vector3 mouth = d07()->dolphin.mouthObj->transform()->position();
    Tap(demo()->replayButton);
    const double tapped = StartOf("click");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame(i)->gameObject()->activeSelf()) << i;

    ASSERT_TRUE(h.RunUntil([] { return StartOf(kBubble) >= 0; }));
    EXPECT_NEAR(StartOf(kBubble) - tapped, 0.2, 0.02);
    EXPECT_EQ(d07()->dolphin.dolphinImage->sprite, d07()->dolphin.dolphinSprites[1]);
    EXPECT_TRUE(Frame(4)->gameObject()->activeSelf());
    EXPECT_NEAR(Frame(4)->transform()->localScale.x, 0.2f, 0.05f);
    EXPECT_LT(engine::Vector3::Distance(Frame(4)->transform()->position(), mouth),
              engine::Vector3::Distance(place, mouth) * 0.2f);

    // This is about 0.85 s after the tap (0.2 + 0.65): the blow is over and the card has its full
    // size, well before the intro at 1.2 s.
    h.Advance(0.65);
    EXPECT_EQ(d07()->dolphin.dolphinImage->sprite, d07()->dolphin.dolphinSprites[0]);
    EXPECT_FLOAT_EQ(Frame(4)->transform()->localScale.x, 1.0f);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("intro_09") >= 0; }));
    EXPECT_NEAR(StartOf("intro_09") - tapped, 1.2, 0.02);
    WaitForMenu();
    EXPECT_LT(engine::Vector3::Distance(Frame(4)->transform()->position(), place), 0.01f);
    EXPECT_EQ(WordSounds(), (Names{"shou3", "jiao3", "kou3", "er3", "ya2"}));
}

TEST_F(DemoDolphinTest, ACardTappedAtTheEndLeavesTheOthersVisible) {
    Open(0);
    WaitForMenu();
    engine::NullAudioBackend::Active()->Reset();
    EXPECT_TRUE(TapSlot(1));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Frame(i)->gameObject()->activeInHierarchy()) << i;
    WaitForMenu(3);
    EXPECT_EQ(WordSounds(), Names{"jiao3"});
}

TEST_F(DemoDolphinTest, WithoutAKnownWordTwoToFiveRandomWordsAreBlownOut) {
    Open(2);
    // The number of words is drawn at random, so only its bounds can be checked.
    EXPECT_GE(demo()->difficult, 2);
    EXPECT_LE(demo()->difficult, 5);
    WaitForMenu();
    EXPECT_EQ(static_cast<int>(demo()->optionList.size()), demo()->difficult);
}

}  // namespace
