// The race cars of T10 and D04 as a child sees them at the reference size:
// a lit card glowing, then fading out together with its glow while the glow
// is still on. With ZG_SCREENSHOT_DIR set, each moment is also written there
// as a PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/game/minigames/demo/Game_D04.h"
#include "app/game/minigames/tone/Game_T10.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "tests/app/DemoTestSupport.h"
#include "tests/app/ScreenshotRunTest.h"
#include "tests/app/ToneRunTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

// A point just below a card, in the band where its glow fades out.
constexpr float kBelowCard = 250;

// The sky's colour there before anything glows, then the glow lights it and
// is gone with the card once the card has faded, although it is still shown.
class GlowPictures {
public:
    GlowPictures(engine::testing::Harness& h, const std::string& code, const std::string& cardPath)
        : h_(h), code_(code) {
        const engine::Vector2 card = PicturePointOf(h, cardPath);
        x_ = static_cast<int>(card.x);
        y_ = static_cast<int>(card.y + kBelowCard);
    }
    Rgb Shoot(const std::string& moment) {
        ShootPicture(picture_, code_, moment);
        return picture_.At(x_, y_);
    }
    void ExpectGlowThenFaded(const Rgb& sky, const engine::Animation* glow, double fadedAfter) {
        const Rgb lit = Shoot("glow");
        EXPECT_LT(lit.b, sky.b - 60) << "the warm glow shows beside the card";
        EXPECT_GT(lit.r, lit.b);
        h_.Advance(fadedAfter);
        ASSERT_TRUE(glow->gameObject()->activeSelf()) << "the glow is still on";
        EXPECT_TRUE(engine::sdltest::Near(Shoot("faded"), sky)) << "the glow has faded with the card";
    }

private:
    engine::testing::Harness& h_;
    std::string code_;
    OffscreenPicture picture_{1920, 1080};
    int x_ = 0, y_ = 0;
};

class T10ScreenshotTest : public ToneRunTest<Game_T10> {};

TEST_F(T10ScreenshotTest, TheRightCardGlowsAndItsGlowFadesWithIt) {
    UseEntry(R"({"code":"T10","question":["八","拔","把","爸"],"size":1,"intro":"T10"})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    GlowPictures pictures(h, "T10", CardPath(target));
    const Rgb sky = pictures.Shoot("question");
    TapCardOf(target);
    // After the card's success bounce; then its fade, while the car drives to the centre.
    h.Advance(0.6);
    pictures.ExpectGlowThenFaded(sky, game()->answerBoardGlowAnims[target].Get(), 0.6);
}

class D04ScreenshotTest : public DemoRunTest {
protected:
    static Game_D04* cars() { return dynamic_cast<Game_D04*>(demo()); }
};

TEST_F(D04ScreenshotTest, TheRunningCarsCardGlowsAndItsGlowFadesWithIt) {
    SetEntries(R"([{"code":"D04","unit":2,"level":4,"question":["湯","糖","躺","燙"]}])");
    Open(0);
    // The car pass begins with car 0; car 1 comes next.
    const auto glowing = [](int car) { return cars()->answerBoardGlowAnims[car]->gameObject()->activeSelf(); };
    ASSERT_TRUE(h.RunUntil([&] { return glowing(0); }, 30));
    GlowPictures pictures(h, "D04", "Canvas_Game/Board_1/Card/Image_Frame");
    const Rgb sky = pictures.Shoot("cars");
    ASSERT_TRUE(h.RunUntil([&] { return glowing(1); }, 30));
    const engine::Animation* glow = cars()->answerBoardGlowAnims[1].Get();
    h.Advance(0.6);
    pictures.ExpectGlowThenFaded(sky, glow, 0.6);
}

}  // namespace
