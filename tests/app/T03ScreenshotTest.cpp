// T03 as a child sees it, drawn offscreen at the reference size: the cards
// in their lanes, a dog's wrong look, a dog's step, the race past the goal
// with the rank flags, and the podium. With ZG_SCREENSHOT_DIR set, each
// moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ScreenshotRunTest.h"
#include "tests/app/T03TestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class T03ScreenshotTest : public T03RunTest {
protected:
    void Shoot(const std::string& moment) { ShootPicture(picture, "T03", moment); }
    engine::Vector2 PointOf(const std::string& path) { return PicturePointOf(h, path); }
    bool Near(engine::Vector2 point, int radius, bool (*matches)(Rgb)) {
        for (int dy = -radius; dy <= radius; dy += 2)
            for (int dx = -radius; dx <= radius; dx += 2)
                if (matches(picture.At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy))) return true;
        return false;
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(T03ScreenshotTest, LanesCardsDogsAndPodiumAsSeen) {
    UseEntry(R"({"code":"T03","question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":3,"intro":"T03"})");
    h.LoadScene(Define::SCENE_GAME);
    h.Advance(0.8);
    Shoot("intro");
    for (int lane = 0; lane < Game_T03::kLanes; ++lane)
        ExpectOnScreen(PointOf("Canvas_Game/Dog_" + std::to_string(lane)), 100, "dog");

    WaitForQuestion(0);
    h.Advance(0.5);  // the cards' appearance is over
    Shoot("question");
    for (int card = 0; card < 2; ++card) {
        const engine::Vector2 at = PointOf(CardPath(card));
        ExpectOnScreen(at, 100, "card");
        // The card's paper beside its letter.
        EXPECT_GT(picture.At(static_cast<int>(at.x) - 60, static_cast<int>(at.y)).r, 220) << card;
    }

    const int wrong = WrongCard();
    Tap(wrong);
    h.Advance(0.2);
    Shoot("wrong");
    EXPECT_TRUE(Near(PointOf(CardPath(wrong)), 50, [](Rgb p) { return p.r > 200 && p.g < 80 && p.b < 80; }))
        << "the wrong card's letter is red";
    ASSERT_TRUE(h.RunUntil(InputOn, 2));

    Tap(game()->answerIndex);
    h.Advance(1.3);  // the dog is on its way
    Shoot("step");
    for (int q = 1; q < 3; ++q) {
        WaitForQuestion(q);
        Tap(game()->answerIndex);
    }
    ASSERT_TRUE(h.RunUntil([] { return game()->flagObjs[0]->activeSelf(); }, 10));
    h.Advance(0.3);
    Shoot("race");
    ExpectOnScreen(PointOf("Canvas_Game/Image_Flag_0"), 50, "flag");

    WaitForPodium();
    h.Advance(0.5);  // uncovered
    Shoot("podium");
    for (int rank = 0; rank < Game_T03::kLanes; ++rank)
        ExpectOnScreen(PointOf("Canvas_Game/Dog_" + std::to_string(game()->Ranks()[rank])), 100, "podium dog");
    // The winner stands highest.
    EXPECT_LT(PointOf("Canvas_Game/Dog_" + std::to_string(game()->Ranks()[0])).y,
              PointOf("Canvas_Game/Dog_" + std::to_string(game()->Ranks()[1])).y);
}

}  // namespace
