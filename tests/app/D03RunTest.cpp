/*
 * Plays the puzzle demonstration on simulated time and follows it through sounds, positions and
 * visible parts. Each piece is pointed at, sounded and flown into its hole with a chopping sound;
 * after the last one the whole word sounds and the end menu opens. The helpers read whichever demo
 * is running, so they are of use only after Open has loaded one. Sounds add up over a test, which
 * is why the replay is compared from a remembered position in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D03.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// D03, the puzzle demonstration: the pieces of one word sounded and flown
// into their holes in slot order, the finished word, the end menu's final
// button, replay and next, and an entry with nothing to lay out.

namespace {

// Open takes an index into this list. Entry 0 is followed by the T11 puzzle that Next leads to,
// entry 2 mixes a word that cannot be drawn with one that can, and entry 3 has the drawable word
// only under "other".
const char* const kEntries = R"([
    {"code":"D03","unit":2,"level":3,"question":["跳"],"other":[],"intro":"intro_06"},
    {"code":"T11","unit":2,"level":3,"question":["跳"],"size":1},
    {"code":"D03","unit":2,"level":4,"question":["龘","書"],"other":[]},
    {"code":"D03","unit":2,"level":5,"question":["龘"],"other":["書"]}])";

class D03RunTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    void TearDown() override {
        // Takes back the scene's registration before the base fixture is torn down, so it does not
        // carry over into other tests.
        engine::SceneManager::Unregister(Game_D03::kScene);
        DemoRunTest::TearDown();
    }
    // Null when no demo runs or another game is open.
    static Game_D03* d03() { return dynamic_cast<Game_D03*>(demo()); }
    // The word sounds without the chopping of the pieces.
    static Names Spoken() {
        Names words;
        for (const std::string& clip : WordSounds())
            if (clip != "D03_T11_Chopping") words.push_back(clip);
        return words;
    }
    static int Choppings() {
        int n = 0;
        // Each comparison adds 1 or 0, so the sum is the number of pieces that have landed.
        for (const std::string& clip : Sounds()) n += clip == "D03_T11_Chopping";
        return n;
    }
    static engine::Vector3 PieceAt(int slot) { return d03()->puzzle.Movable(slot)->transform()->position(); }
    // The tip is a child of the hole, so its parent gives the hole's place. World positions are
    // compared because piece and hole have different parents.
    static engine::Vector3 HoleAt(int slot) { return d03()->puzzle.Tip(slot)->transform()->parent()->position(); }
};

TEST_F(D03RunTest, EachPieceSoundsAndFliesIntoItsHoleThenTheWholeWord) {
    Open(0);
    ASSERT_NE(d03(), nullptr);
    // One piece for each of three symbols and one for the tone.
    EXPECT_EQ(demo()->difficult, 4);
    // Kept to show later that a replay puts the piece back where it was and does not scatter it
    // anew.
    const engine::Vector3 scattered = d03()->puzzle.Holder(0)->transform()->localPosition;
    // The first piece: pointed at, sounded 0.8 s later, flown 1 s after that.
    ASSERT_TRUE(h.RunUntil([] { return d03()->puzzle.Tip(0)->gameObject()->activeSelf(); }, 10));
    // Just past the sound at 0.8 s and well before the flight, so exactly one piece has been
    // heard.
    h.Advance(0.85);
    EXPECT_EQ(Spoken(), (Names{"6"}));
    EXPECT_TRUE(d03()->puzzle.Board(0)->gameObject()->activeSelf());
    // The fourth chopping marks the last landing, so all four pieces must now lie on their holes.
    ASSERT_TRUE(h.RunUntil([] { return Choppings() == 4; }, 20));
    for (int slot : {0, 1, 2, 3}) {
        EXPECT_NEAR(PieceAt(slot).x, HoleAt(slot).x, 1e-3) << slot;
        EXPECT_NEAR(PieceAt(slot).y, HoleAt(slot).y, 1e-3) << slot;
    }
    WaitForMenu();
    EXPECT_EQ(Spoken(), (Names{"6", "22", "31", "symbol_4th", "tiao4"}));
    EXPECT_EQ(Choppings(), 4);
    for (int slot : {0, 1, 2, 3}) {
        EXPECT_TRUE(d03()->puzzle.Final(slot)->gameObject()->activeSelf()) << slot;
        EXPECT_FALSE(d03()->puzzle.Tip(slot)->gameObject()->activeSelf()) << slot;
    }
    EXPECT_FALSE(d03()->puzzle.Holder(4)->activeSelf()) << "no neutral tone";
    EXPECT_TRUE(d03()->puzzle.puzzleBoardImage->gameObject()->activeSelf());
    EXPECT_TRUE(d03()->finalButton->interactable);

    // The final button says the word again and the menu stays.
    Tap(d03()->finalButton);
    EXPECT_EQ(Spoken().back(), "tiao4");
    EXPECT_TRUE(Shown(demo()->nextButton));

    // Replay: the same word, picture and places, the pieces back at full opacity.
    const engine::SpriteRef picture = d03()->puzzle.puzzleImages[0]->sprite;
    Tap(demo()->replayButton);
    EXPECT_FALSE(d03()->finalButton->interactable);
    EXPECT_FALSE(d03()->puzzle.puzzleBoardImage->gameObject()->activeSelf());
    EXPECT_EQ(d03()->puzzle.Holder(0)->transform()->localPosition, scattered);
    EXPECT_EQ(d03()->puzzle.Movable(0)->transform()->localPosition, (engine::Vector3{}));
    EXPECT_FLOAT_EQ(d03()->puzzle.Holder(0)->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(d03()->puzzle.puzzleImages[0]->sprite, picture);
    // Sounds up to here belong to the first run. The tap on the sleeping button must add none, and
    // the replay's five are read from this position on.
    const size_t before = Spoken().size();
    Tap(d03()->finalButton);
    EXPECT_EQ(Spoken().size(), before) << "the final button sleeps during the replay";
    WaitForMenu();
    const Names spoken = Spoken();
    EXPECT_EQ(Names(spoken.begin() + static_cast<long>(before), spoken.end()),
              (Names{"6", "22", "31", "symbol_4th", "tiao4"}));
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(D03RunTest, NextAccountsThePlayTimeAndGoesOnToTheLevelsPuzzle) {
    // Seconds of play time left, from which the time spent in the demo is taken.
    Store()->SetInt(kLockKey, 600);
    Open(0);
    WaitForMenu();
    // Read before the tap leaves the demo. Whole seconds are charged: 12.7 s played would leave
    // 600 - 12 = 588.
    const double played = engine::Time::timeAsDouble() - host()->startTime;
    Tap(demo()->nextButton);
    EXPECT_EQ(Store()->GetInt(kLockKey, 0), 600 - static_cast<int>(played));
    EXPECT_EQ(CurrentRoom().questionIndex, 1);
}

TEST_F(D03RunTest, OnlyAKnownWordIsDrawnAndWithoutOneTheNoGameDataMessageLeaves) {
    Open(2);
    EXPECT_EQ(demo()->difficult, 2) << "書 of 龘 and 書";
    WaitForMenu();
    // Two symbols and the word, with no sound for a tone between them, which agrees with the count
    // of 2 above.
    EXPECT_EQ(Spoken(), (Names{"17", "23", "shu1"}));

    // The question word is unknown, and the known word under "other" does not stand in for it, so
    // no pieces are laid out.
    Open(3);
    EXPECT_EQ(demo()->difficult, 0);
    // Long enough for the first piece to have sounded if the demonstration had started.
    h.Advance(10);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_FALSE(Shown(demo()->nextButton));
    EXPECT_GT(h.CountLogged(engine::LogType::Warning, "nothing to show"), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(D03RunTest, LeavingMidFlightStopsEverythingOfTheRun) {
    Open(0);
    ASSERT_TRUE(h.RunUntil([] { return d03()->puzzle.Board(0)->gameObject()->activeSelf(); }, 10));
    // A piece takes off 1 s after its sound, so Escape comes while the first one is in the air.
    h.Advance(1.1);
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

}  // namespace
