#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D09.h"
#include "engine/ui/Image.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// D09, blending on one card: the parts sounded three times before the whole
// word, the lighting of the parts, the card tap, and the "no_gamedata" stop.

namespace {

const char* const kEntries = R"([
    {"code":"D09","unit":1,"level":1,"question":["八"],"other":[]},
    {"code":"D09","unit":1,"level":2,"question":["大"],"other":[]},
    {"code":"D09","unit":1,"level":3,"question":["吃"],"other":[]}])";

class DemoBlendOneCardTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D09* d09() { return dynamic_cast<Game_D09*>(demo()); }
    static bool Lit(int part) {
        for (const auto& image : d09()->answerCardImages[part])
            if (image->color != d09()->answerColors[1]) return false;
        return !d09()->answerCardImages[part].empty();
    }
};

TEST_F(DemoBlendOneCardTest, ThreePassesOfTopThenBottomThenTheWholeWordThenTheEndMenu) {
    Open(0);
    ASSERT_NE(d09(), nullptr);
    EXPECT_EQ(d09()->topSymbol, "ㄅ");
    EXPECT_EQ(d09()->bottomSymbol, "ㄚ");
    h.Advance(0.1);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1));
    h.Advance(0.8);  // 0.9 s: the top part's light is out
    EXPECT_FALSE(Lit(0));
    WaitForMenu();
    EXPECT_EQ(WordSounds(), (Names{"1", "25", "1", "25", "1", "25", "ba1"}));
    const auto& starts = engine::NullAudioBackend::Active()->starts();
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i].time - starts[i - 1].time, 1.0, 0.02) << i;
    EXPECT_TRUE(Lit(0));
    EXPECT_TRUE(Lit(1));
    EXPECT_EQ(TappableCards(), 1);

    // The card tapped: the whole word alone, then the menu again, still lit.
    ASSERT_TRUE(TapSlot(0));
    EXPECT_FALSE(Shown(demo()->nextButton));
    WaitForMenu(2);
    EXPECT_EQ(WordSounds().back(), "ba1");
    EXPECT_TRUE(Lit(1));

    // A replay clears the lighting and starts the passes again.
    Tap(demo()->replayButton);
    EXPECT_FALSE(Lit(0));
    EXPECT_FALSE(Lit(1));
    WaitForMenu();
    EXPECT_EQ(WordSounds().size(), 15u);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(DemoBlendOneCardTest, AWordThatCannotBeSplitStopsAtTheNoGameDataMessage) {
    for (int entry : {1, 2}) {  // 大: no word ㄚˋ; 吃: one symbol
        SCOPED_TRACE(entry);
        Open(entry);
        ASSERT_NE(d09(), nullptr);
        EXPECT_EQ(demo()->difficult, 0);
        h.Advance(10);
        EXPECT_TRUE(WordSounds().empty());
        EXPECT_FALSE(Shown(demo()->nextButton));
        EXPECT_GT(h.CountLogged(engine::LogType::Warning), 0);
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
}

}  // namespace
