/*
 * Runs the two gopher games through the host and checks which holes show a card and a gopher, in
 * what order the words sound and which holes take taps. The list answerIndexList links the two
 * sides: its position is the order of the word, its value the hole. The random game is therefore
 * checked through that list, while the game with fixed holes is compared with exact hole numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D06.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// The gopher holes D06 (random holes) and D08 (question words in holes 0 to 3, other words in 4 to 7).

namespace {

const char* const kEntries = R"([
    {"code":"D06","unit":1,"level":1,"intro":"intro_09","question":["紅","黃","白","黑","綠","花"],"other":[]},
    {"code":"D06","unit":1,"level":2,"question":["沒有這個字"],"other":[]},
    {"code":"D08","unit":1,"level":3,"question":["衣","魚"],"other":["雨","椅","月"]},
    {"code":"D08","unit":1,"level":4,"question":["衣","沒有這個字","魚"],"other":["月"]},
    {"code":"D08","unit":1,"level":5,"question":["衣","魚","雨","椅","月"],"other":[]}])";

class DemoGopherTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    // The entries of both codes are read through this cast, so the D08 scene has to carry a
    // Game_D06 or a class derived from it.
    static Game_D06* holes() { return dynamic_cast<Game_D06*>(demo()); }
    // A card also counts as down when a parent object is switched off, while a gopher is judged by
    // its own switch alone.
    static bool CardUp(int hole) { return Frame(hole)->gameObject()->activeInHierarchy(); }
    static bool GopherUp(int hole) { return holes()->gopherAnims[hole]->gameObject()->activeSelf(); }
};

TEST_F(DemoGopherTest, FiveOfSixWordsComeUpInFiveRandomHolesEachWithItsGopher) {
    Open(0);
    ASSERT_NE(holes(), nullptr);
    const std::vector<int> holesUsed = holes()->answerIndexList;
    ASSERT_EQ(holesUsed.size(), 5u);
    // A set drops duplicates, so five entries left mean that no hole was drawn twice.
    EXPECT_EQ(std::set<int>(holesUsed.begin(), holesUsed.end()).size(), 5u);
    EXPECT_NE(AudioManager::Instance()->NamedSource("hua1"), nullptr);
    // In this loop h is the hole number and hides the fixture's h, so the harness can't be used
    // inside it.
    for (int h = 0; h < Game_D06::kHoles; ++h) EXPECT_FALSE(CardUp(h) || GopherUp(h)) << h;

    ASSERT_TRUE(h.RunUntil([] { return StartOf("hong2") >= 0; }));
    EXPECT_TRUE(CardUp(holesUsed[0]));
    EXPECT_TRUE(GopherUp(holesUsed[0]));
    EXPECT_FALSE(CardUp(holesUsed[1]));
    // 紅 ㄏㄨㄥˊ has three symbols: its card stands at 0.8; 白 ㄅㄞˊ has two.
    EXPECT_FLOAT_EQ(Frame(holesUsed[0])->transform()->localScale.x, 0.8f);
    // The third word's card has not had its turn yet; its scale is already set while the first
    // word sounds.
    EXPECT_FLOAT_EQ(Frame(holesUsed[2])->transform()->localScale.x, 1.0f);

    WaitForMenu();
    EXPECT_EQ(WordSounds(), (Names{"hong2", "huang2", "bai2", "hei1", "lv4"}));
    for (int used : holesUsed) EXPECT_TRUE(CardUp(used) && GopherUp(used)) << used;
    EXPECT_EQ(TappableCards(), 5);
    for (int h = 0; h < Game_D06::kHoles; ++h)
        EXPECT_EQ(demo()->CardButton(h)->interactable, std::set<int>(holesUsed.begin(), holesUsed.end()).count(h) > 0)
            << h;
}

TEST_F(DemoGopherTest, ReplaySendsTheGophersDownAndBringsTheSameWordsUpInTheSameHoles) {
    Open(0);
    WaitForMenu();
    // A copy, so that a new draw during the replay would show up as a difference.
    const std::vector<int> before = holes()->answerIndexList;
    Tap(demo()->replayButton);
    // The cards vanish with the tap, but the gophers first play their way down and are switched
    // off within 0.45 s.
    for (int h = 0; h < Game_D06::kHoles; ++h) EXPECT_FALSE(CardUp(h)) << h;
    EXPECT_TRUE(holes()->gopherAnims[before[0]]->IsPlaying("gopher_down"));
    h.Advance(0.45);
    for (int h = 0; h < Game_D06::kHoles; ++h) EXPECT_FALSE(GopherUp(h)) << h;
    // Drops the five words of the first run. It has to happen before the replay's first word, or
    // that word would be missing from the list below.
    engine::NullAudioBackend::Active()->Reset();
    WaitForMenu();
    EXPECT_EQ(holes()->answerIndexList, before);
    EXPECT_EQ(WordSounds(), (Names{"hong2", "huang2", "bai2", "hei1", "lv4"}));
}

TEST_F(DemoGopherTest, AHoleTappedAtTheEndSoundsItsCardAndLeavesEveryCardUp) {
    Open(0);
    WaitForMenu();
    // Position 3 is the fourth word, 黑, whichever hole it was given; hence hei1 below.
    int hole = holes()->answerIndexList[3];
    engine::NullAudioBackend::Active()->Reset();
    EXPECT_TRUE(TapSlot(hole));
    for (int used : holes()->answerIndexList) EXPECT_TRUE(CardUp(used) && GopherUp(used)) << used;
    WaitForMenu(3);
    EXPECT_EQ(WordSounds(), Names{"hei1"});
}

TEST_F(DemoGopherTest, WithoutAKnownWordThreeToFiveRandomWordsComeUp) {
    // Words and their number are drawn anew at each opening, so several runs cover more of the
    // range.
    for (int run = 0; run < 4; ++run) {
        Open(1);
        int cards = demo()->difficult;
        EXPECT_GE(cards, 3);
        EXPECT_LE(cards, 5);
        EXPECT_EQ(static_cast<int>(holes()->answerIndexList.size()), cards);
        // No bare tone mark or empty symbol among them.
        for (const std::string& name : demo()->optionList)
            EXPECT_EQ(std::set<std::string>({"38", "39", "40", "41", "42"}).count(name), 0u) << name;
        // Words of the table are not preloaded: they sound only where a downloaded sound has their name.
        WaitForMenu();
        EXPECT_EQ(TappableCards(), cards);
    }
}

// D08's holes: the known words of "question" from hole 0, those of "other" from hole 4.
struct HoleCase {
    int entry;
    std::vector<int> holes;
    Names sounds;
};

TEST_F(DemoGopherTest, FixedHolesFollowTheKnownWordsOfEachList) {
    // Unknown keys leave no gap: in entry 3 the second key is skipped and 魚 moves up to hole 1.
    // The lists don't spill into each other either: entry 4 has five question words for holes 0 to
    // 3, so 月 is dropped and not put in hole 4.
    for (const HoleCase& c : {HoleCase{2, {0, 1, 4, 5, 6}, {"yi1", "yu2", "yu3", "yi3", "yue4"}},
                              HoleCase{3, {0, 1, 4}, {"yi1", "yu2", "yue4"}},
                              HoleCase{4, {0, 1, 2, 3}, {"yi1", "yu2", "yu3", "yi3"}}}) {
        SCOPED_TRACE(c.entry);
        Open(c.entry);
        EXPECT_EQ(holes()->answerIndexList, c.holes);
        WaitForMenu();
        EXPECT_EQ(WordSounds(), c.sounds);
        EXPECT_EQ(TappableCards(), static_cast<int>(c.holes.size()));
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
}

}  // namespace
