/*
 * Follows the burrows through both passes of the demonstration: first the cards sound one after
 * another, then each burrow with a word moves to the middle, digs and returns. The counted starts
 * of the jump and dig clips serve as the clock, since the n-th jump marks the turn of the n-th
 * burrow that has a word. Scale, sorting canvas and animation state are then checked at those
 * moments. Counts run from the last clearing of the sound log, so tests clear it before a replay
 * or a tapped card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D05.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// D05: up to four burrows, their cards sounded in turn, then each groundhog
// jumping into its hole and digging its tunnel in the middle of the screen.

namespace {

// Level 5: the built-in entry, then one whose third key names no word;
// levels 7 to 10: three words, six words, no known word, no key at all.
const char* const kEntries = R"([
    {"code":"D05","unit":2,"level":5,"intro":"intro_08","question":["鳥","兔","鵝","蛇"],"other":[]},
    {"code":"D05","unit":2,"level":5,"question":["鳥","兔","沒有這個字","蛇"],"other":[]},
    {"code":"D05","unit":2,"level":7,"question":["鳥","兔","鵝"],"other":[]},
    {"code":"D05","unit":2,"level":8,"question":["鳥","兔","鵝","蛇"],"other":["貓","狗"]},
    {"code":"D05","unit":2,"level":9,"question":["沒有這個字","也沒有"],"other":[]},
    {"code":"D05","unit":2,"level":10,"question":[],"other":[]}])";
// Also the result for the entry with six words, whose last two get no burrow.
const Names kBuiltIn = {"niao3", "tu4", "e2", "she2"};

class DemoGroundhogsTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D05* burrows() { return dynamic_cast<Game_D05*>(demo()); }
    // Counts how often a clip was started, not how long it ran: the looping dig noise counts once
    // per burrow.
    static int Starts(const std::string& clip) {
        int n = 0;
        for (const std::string& name : Sounds()) n += name == clip;
        return n;
    }
    static engine::Transform* Panel(int burrow) { return burrows()->panelObjs[burrow]->transform(); }
    // Looks for a child of the panel whose name begins with Image_Asleep; rfind with position 0
    // matches only at the start, so a suffix after it does no harm.
    static bool Asleep(int burrow) {
        for (int i = 0; i < Panel(burrow)->childCount(); ++i)
            if (Panel(burrow)->GetChild(i)->gameObject()->name().rfind("Image_Asleep", 0) == 0) return true;
        return false;
    }
    // Reads the switch of the groundhog's parent object, which is off for a burrow without a word.
    static bool HolderShown(int burrow) {
        return burrows()->groundhogAnims[burrow]->transform()->parent()->gameObject()->activeSelf();
    }
};

// What one entry should give: the words of a single pass, one sleeping flag per burrow and the
// number of burrows that dig.
struct BurrowCase {
    int entry;
    Names words;
    std::vector<bool> asleep;
    int digs;
};

TEST_F(DemoGroundhogsTest, TheCardsSoundInTurnThenEachGroundhogDigsAndAWordlessBurrowSleeps) {
    const std::vector<bool> awake(Game_D05::kBurrows, false);
    // A burrow sleeps if its key names no word, not if it has no key. Entry 1 has an unknown third
    // key, so burrow 2 sleeps and burrow 3 still digs; entry 2 has three keys, and burrow 3 is
    // just empty. Entry 4 has two unknown keys and so two sleepers, entry 5 no keys and none.
    for (const BurrowCase& c :
         {BurrowCase{0, kBuiltIn, awake, 4}, BurrowCase{1, {"niao3", "tu4", "she2"}, {false, false, true, false}, 3},
          BurrowCase{2, {"niao3", "tu4", "e2"}, awake, 3}, BurrowCase{3, kBuiltIn, awake, 4},
          BurrowCase{4, {}, {true, true, false, false}, 0}, BurrowCase{5, {}, awake, 0}}) {
        SCOPED_TRACE(c.entry);
        Open(c.entry);
        ASSERT_NE(burrows(), nullptr);
        for (int k = 0; k < Game_D05::kBurrows; ++k) {
            EXPECT_EQ(Asleep(k), c.asleep[k]) << k;
            // An unknown key keeps its place in optionList as an empty name. The bound is tested
            // first, because the list need not reach up to the fourth burrow.
            const bool word = k < burrows()->difficult && !burrows()->optionList[k].empty();
            EXPECT_EQ(HolderShown(k), word) << k;
            EXPECT_EQ(Frame(k)->gameObject()->activeInHierarchy(), word) << k;
        }
        WaitForMenu(90);
        // The sound pass, then the same words again as each burrow digs.
        Names twice = c.words;
        // For entry 1 this gives niao3, tu4, she2, niao3, tu4, she2.
        twice.insert(twice.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(WordSounds(), twice);
        EXPECT_EQ(Starts("D05_jump"), c.digs);
        EXPECT_EQ(Starts("D05_dig"), c.digs);
        EXPECT_EQ(TappableCards(), c.digs);
        for (int k = 0; k < Game_D05::kBurrows; ++k) {
            // No burrow may stay enlarged or keep its sorting canvas once the menu is up.
            EXPECT_FLOAT_EQ(Panel(k)->localScale.x, Game_D05::kHomeScale) << k;
            EXPECT_EQ(Panel(k)->GetComponent<engine::Canvas>(), nullptr) << k;
        }
        // The black cover fades out over the menu, then goes.
        EXPECT_TRUE(burrows()->blackAnim->IsPlaying("car_black_2"));
        h.Advance(0.45);
        EXPECT_FALSE(burrows()->blackAnim->gameObject()->activeSelf());
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
    // Six words: four shown, all six readied.
    Open(3);
    // The limit on burrows does not limit the preloading: 狗 is the sixth word and has a source all
    // the same.
    EXPECT_EQ(burrows()->difficult, 4);
    EXPECT_NE(AudioManager::Instance()->NamedSource("gou3"), nullptr);
}

TEST_F(DemoGroundhogsTest, ABurrowDigsInTheMiddleAtFullSizeOverTheOthersAndGoesBackToHalfSize) {
    Open(0);
    engine::Transform* panel = Panel(1);
    // A copy of the resting place, needed after the dig to show that the panel came back.
    const engine::Vector3 home = panel->position();
    // Burrow 0 jumps first, so the second jump belongs to burrow 1.
    ASSERT_TRUE(h.RunUntil([] { return Starts("D05_jump") == 2; }, 60));
    EXPECT_TRUE(burrows()->frameAnims[1]->gameObject()->activeSelf());
    EXPECT_TRUE(burrows()->groundhogAnims[1]->IsPlaying("groundhog_jump"));
    EXPECT_EQ(burrows()->groundhogAnimators[1]->currentState(), "groundhog_tuck");

    // The move to the middle takes half a second.
    ASSERT_TRUE(h.RunUntil([panel] { return panel->localScale.x > Game_D05::kHomeScale; }, 3));
    // The first growth above the home scale marks the start of the move; both delays below are
    // measured from here.
    const double left = engine::Time::timeAsDouble();
    ASSERT_NE(panel->GetComponent<engine::Canvas>(), nullptr);
    // The canvas with its own sorting order lifts the burrow over its neighbours. It exists only
    // for the trip: it is gone again when the next burrow jumps.
    EXPECT_TRUE(panel->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_EQ(panel->GetComponent<engine::Canvas>()->sortingOrder, Game_D05::kFullscreenOrder);
    ASSERT_TRUE(h.RunUntil([panel] { return panel->localScale.x >= 1; }, 3));
    EXPECT_NEAR(engine::Time::timeAsDouble() - left, 0.5, 0.05);
    EXPECT_NEAR(panel->position().x, burrows()->transform()->position().x, 1e-3);
    EXPECT_NEAR(panel->position().y, burrows()->transform()->position().y, 1e-3);
    // On the report that ends the move, the word sounds and the dig begins.
    ASSERT_TRUE(h.RunUntil([] { return Starts("tu4") == 2; }, 0.05));
    // 兔 has two symbols, so its highlighted frame is the one for 2. The normal frame is back once
    // the burrow has finished.
    EXPECT_TRUE(Frame(1)->sprite == burrows()->cards.answerSprites[WordCards::FrameIndex(2, true)]);
    EXPECT_TRUE(burrows()->tunnelPanels[1]->activeSelf());

    // Half a second later the groundhog digs with its looping noise.
    ASSERT_TRUE(h.RunUntil([] { return Starts("D05_dig") == 2; }, 1));
    // Half a second for the move and half a second more before the dig make 1.0 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - left, 1.0, 0.05);
    EXPECT_EQ(burrows()->groundhogDiggingAnimators[1]->currentState(), "groundhog_digging");
    EXPECT_TRUE(burrows()->groundhogDiggingAnims[1]->isPlaying());
    // The pointer is kept so that the same source can be checked for silence after the dig; a
    // looping clip does not end by itself.
    engine::AudioSource* noise = AudioManager::Instance()->NamedSource(Game_D05::kDigSound);
    ASSERT_NE(noise, nullptr);
    EXPECT_TRUE(noise->loop());

    // The next burrow's jump is the sign that this one is done, so everything it changed must be
    // restored by now.
    ASSERT_TRUE(h.RunUntil([] { return Starts("D05_jump") == 3; }, 10));
    EXPECT_NEAR(panel->position().x, home.x, 1e-3);
    EXPECT_FLOAT_EQ(panel->localScale.x, Game_D05::kHomeScale);
    EXPECT_EQ(panel->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(burrows()->groundhogDiggingAnimators[1]->currentState(), "groundhog_still");
    EXPECT_FALSE(noise->isPlaying());
    EXPECT_TRUE(Frame(1)->sprite == burrows()->cards.answerSprites[WordCards::FrameIndex(2, false)]);
}

TEST_F(DemoGroundhogsTest, ACardTappedAtTheEndDigsAgainAndTheMenuReturnsWithItsBlurFromNothing) {
    Open(0);
    WaitForMenu(90);
    EXPECT_TRUE(burrows()->blurImage->gameObject()->activeSelf());
    // The card holders sort on their own while the menu is up and give that up as soon as a card
    // is tapped.
    EXPECT_TRUE(burrows()->cards.Holder(2)->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_EQ(burrows()->groundhogAnimators[2]->currentState(), "groundhog_idle");
    EXPECT_FALSE(burrows()->groundhogDiggingAnims[2]->gameObject()->activeSelf());
    engine::NullAudioBackend::Active()->Reset();
    EXPECT_TRUE(TapSlot(2));
    EXPECT_FALSE(burrows()->blurImage->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(demo()->replayButton));
    EXPECT_FALSE(burrows()->cards.Holder(2)->GetComponent<engine::Canvas>()->overrideSorting);
    EXPECT_EQ(TappableCards(), 0);
    WaitForMenu(20);
    // A tapped card sounds twice, as in the full run: once for the card and once for the dig.
    EXPECT_EQ(WordSounds(), (Names{"e2", "e2"}));
    EXPECT_EQ(Starts("D05_jump"), 1);
    // The blur is read as the menu returns, so it must be close to zero and not at the size it had
    // before the tap.
    EXPECT_LT(burrows()->blurImage->material->GetFloat("_Size"), 0.01f);
    EXPECT_EQ(TappableCards(), 4);
}

TEST_F(DemoGroundhogsTest, ReplayRunsTheIntroAndBothPassesAgain) {
    Open(0);
    WaitForMenu(90);
    engine::NullAudioBackend::Active()->Reset();
    Tap(demo()->replayButton);
    // The replay does not begin at once: 0.45 s after the tap the intro has not started yet.
    h.Advance(0.45);
    EXPECT_EQ(Starts("intro_08"), 0);
    WaitForMenu(90);
    EXPECT_EQ(Starts("intro_08"), 1);
    EXPECT_EQ(WordSounds(), (Names{"niao3", "tu4", "e2", "she2", "niao3", "tu4", "e2", "she2"}));
    EXPECT_EQ(Starts("D05_dig"), 4);
}

TEST_F(DemoGroundhogsTest, NextGoesOnWithinTheLevelElseLeaves) {
    // Entry 1 shares level 5 with entry 0, so next goes on there. Entry 5 is alone in level 10 and
    // the last one, so next leaves and the index stays.
    for (const auto& [entry, nextGame] : {std::pair{0, true}, std::pair{5, false}}) {
        SCOPED_TRACE(entry);
        Open(entry);
        WaitForMenu(90);
        Tap(demo()->nextButton);
        if (nextGame) {
            EXPECT_EQ(CurrentRoom().questionIndex, entry + 1);
        } else {
            ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
            EXPECT_EQ(CurrentRoom().questionIndex, entry);
        }
        h.Advance(2);
    }
}

TEST_F(DemoGroundhogsTest, ACardWithoutItsSoundIsLeftUnlitAndTheRunGoesOn) {
    // A word of the table whose sound is nowhere: its sound step ends as soon as it starts.
    std::string words = SystemManager::GetDefaultWordData();
    // Puts the record right behind the first bracket of the default data; its trailing comma joins
    // it to the records that follow. It has a single symbol, in "tail", which is why the frame
    // index below is asked for 1.
    words.insert(words.find('[') + 1, R"({"word":"㗊","pinyin":"nosound1","head":"","mid":"","tail":"26","tone":""},)");
    SystemManager::Instance()->SetWords(JsonValue::Parse(words));
    // Replaces the fixture's entries for this test, with the soundless word between two that can
    // be heard.
    SetEntries(R"([{"code":"D05","unit":2,"level":5,"question":["鳥","㗊","蛇"],"other":[]}])");
    Open(0);
    // Compares with the highlighted frame for one symbol and reads the card anew at each call.
    const auto lit = [] { return Frame(1)->sprite == burrows()->cards.answerSprites[WordCards::FrameIndex(1, true)]; };
    // The silent card is never left lit while the pass goes on to the next card.
    ASSERT_TRUE(h.RunUntil([] { return StartOf("she2") >= 0; }, 10));
    EXPECT_FALSE(lit());
    EXPECT_TRUE(Frame(2)->sprite == burrows()->cards.answerSprites[WordCards::FrameIndex(2, true)]);
    WaitForMenu(40);
    EXPECT_FALSE(lit());
    // The missing sound costs the burrow nothing else: it still jumps, and its card still takes
    // taps at the end.
    EXPECT_EQ(Starts("D05_jump"), 3);
    EXPECT_EQ(TappableCards(), 3);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(DemoGroundhogsTest, LeavingWhileABurrowIsOnItsWayToTheMiddleSoundsNothingMore) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "exit");
        // The skip button shows only with a good enough stored ratio, and without it there would
        // be nothing to tap.
        if (skip) SetMapRecord(R"({"levels":[1.0]})");
        // Entry 1 is the last of its level: skip leaves as next does.
        Open(1);
        ASSERT_TRUE(h.RunUntil([] { return Starts("D05_jump") == 1; }, 30));
        // A little above the home scale and far from 1, so the panel has left its place but has
        // not arrived. The word and the dig that would follow the arrival are still to come.
        ASSERT_TRUE(h.RunUntil([] { return Panel(0)->localScale.x > 0.55f; }, 3));
        if (skip)
            Tap(demo()->skipButton);
        else
            host()->Exit();
        ExpectNothingFiresAfterLeaving();
        EXPECT_EQ(Starts("D05_dig"), 0);
        // One jump was heard before leaving, so zero here means that the log has been cleared
        // since and no other burrow took its turn.
        EXPECT_EQ(Starts("D05_jump"), 0);
    }
}

}  // namespace
