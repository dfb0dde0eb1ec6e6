// T04 as a child sees it at the reference size: the miner on the grass above
// the blocks, the cards around him, the right card's glow, a cracked block and a found diamond.
// With ZG_SCREENSHOT_DIR set, each moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/game/minigames/listening/Game_T04.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/ScreenshotRunTest.h"

using namespace apptest;
using engine::sdltest::Rgb;

namespace {

using T04ScreenshotTest = ScreenshotRunTest<Game_T04>;

TEST_F(T04ScreenshotTest, TheCardsStandAroundTheMinerAndADigShowsItsCracksAndDiamond) {
    UseEntry(R"({"code":"T04","question":["ㄅ","八","鳥"],"size":2})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 30));
    h.Advance(1.5);  // the screen's fade-in is over
    Shoot("question");
    auto miner = h.ScreenPointOf("Canvas_Game/Viewer/Miner");
    ASSERT_TRUE(miner);
    for (int card = 0; card < 2; ++card) {
        auto point = h.ScreenPointOf("Canvas_Game/Panel_Answer/Card_" + std::to_string(card));
        ASSERT_TRUE(point) << card;
        EXPECT_GT(point->x, 150) << card;
        EXPECT_LT(point->x, 1770) << card;
        EXPECT_GT(point->y, 150) << card;
        EXPECT_LT(point->y, 950) << card;
        EXPECT_GT(At({point->x - 60, point->y}).r, 220) << card;
    }
    // The earth lies under the grass across the whole screen.
    const Rgb earthLeft = At({20, miner->y - 500});
    const Rgb earthRight = At({1900, miner->y - 500});
    EXPECT_LT(earthLeft.b, 150);
    EXPECT_LT(earthRight.b, 150);

    EXPECT_TRUE(h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(game()->answerIndex)));
    h.Step();
    Shoot("glow");
    ASSERT_TRUE(h.RunUntil([] { return game()->rockObjs[2]->activeSelf(); }, 3));
    Shoot("second_crack");
    ASSERT_TRUE(h.RunUntil([] { return game()->daimondAnima->isPlaying(); }, 3));
    h.Advance(0.4);
    Shoot("diamond");
    auto gem = h.ScreenPointOf("Canvas_Game/Viewer/Diamond/Image_Diamond");
    ASSERT_TRUE(gem);
    const Rgb shine = At(*gem);
    EXPECT_GT(shine.b, 150) << "the diamond shows in the dug cell";
}

}  // namespace
