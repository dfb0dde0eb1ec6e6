// T05 as a child sees it at the reference size: cards standing on planets
// above the plane, and the explosion of a shot planet. With
// ZG_SCREENSHOT_DIR set, each moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/game/minigames/listening/Game_T05.h"
#include "engine/core/Transform.h"
#include "tests/app/ScreenshotRunTest.h"

using namespace apptest;
using engine::sdltest::Rgb;

namespace {

using T05ScreenshotTest = ScreenshotRunTest<Game_T05>;

TEST_F(T05ScreenshotTest, CardsStandOnPlanetsAboveThePlaneAndAShotPlanetBlowsUp) {
    UseEntry(R"({"code":"T05","question":["ㄅ","ㄆ","ㄇ"],"size":1})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty(); }, 30));
    h.Advance(0.5);
    Shoot("question");
    auto plane = h.ScreenPointOf("Canvas_Game/Image_Airplane");
    ASSERT_TRUE(plane);
    for (int card = 0; card < 2; ++card) {
        const std::string path = "Canvas_Game/Panel_Answer/Card_" + std::to_string(card) + "/Image_Frame";
        auto point = h.ScreenPointOf(path);
        ASSERT_TRUE(point) << card;
        EXPECT_GT(point->x, 150) << card;
        EXPECT_LT(point->x, 1770) << card;
        EXPECT_GT(point->y, plane->y + 250) << card;
        EXPECT_LT(point->y, 850) << card;
        // The card's paper beside its letter, and its planet below it.
        EXPECT_GT(At({point->x - 55, point->y}).r, 220) << card;
        auto planet = h.ScreenPointOf("Canvas_Game/Panel_Answer/Card_" + std::to_string(card) + "/Image_Planet");
        ASSERT_TRUE(planet) << card;
        EXPECT_LT(planet->y, point->y - 100) << card;
    }
    EXPECT_TRUE(h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(game()->answerIndex) + "/Image_Frame"));
    ASSERT_TRUE(h.RunUntil([] { return game()->boomParticle->activeSelf(); }, 3));
    h.Advance(0.2);
    Shoot("explosion");
    auto boom = h.ScreenPointOf("Canvas_Game/Boom/Image_Boom");
    ASSERT_TRUE(boom);
    const Rgb bang = At(*boom);
    EXPECT_GT(bang.r, 150) << "the bang shows where the planet was";
}

}  // namespace
