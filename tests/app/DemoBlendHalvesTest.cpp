#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D02.h"
#include "app/scenes/MiniGameScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;

// D02, the moving halves: the spread at the start, the slides of each pass,
// the lit frame of the half that sounds, the meeting with the burst and the
// whole card, and the replay from the spread positions.

namespace {

const char* const kEntries = R"([
    {"code":"D02","unit":1,"level":1,"question":["八"],"other":[]},
    {"code":"D02","unit":1,"level":2,"question":["邊"],"other":[]}])";

// One reference pixel in world units: the camera shows 1080 of them in 10 units.
constexpr float kPixel = 10.0f / 1080;
// The scene's holders before the spread.
constexpr float kHalfY = 140;

class DemoBlendHalvesTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D02* d02() { return dynamic_cast<Game_D02*>(demo()); }
    static float HolderY(int card) { return demo()->cards.Holder(card)->transform()->position().y / kPixel; }
    static float FrameY(int card) { return Frame(card)->transform()->position().y / kPixel; }
    static bool Up(int card) { return Frame(card)->gameObject()->activeInHierarchy(); }
    static bool Lit(int card) {
        return Frame(card)->sprite == demo()->cards.answerSprites[WordCards::FrameIndex(demo()->wordSizeList[card], true)];
    }
};

struct SpreadCase {
    int entry;
    float topHolder;  // reference pixels
};

TEST_F(DemoBlendHalvesTest, TheStartSpreadsTheHalvesAndLiftsTheTopOneOverATallBottomPart) {
    // 八: ㄅ over ㄚ; 邊: ㄅ over ㄧㄢ, a two-symbol bottom part, so the top half stands 100 px higher.
    for (const SpreadCase& c : {SpreadCase{0, 2 * kHalfY}, SpreadCase{1, 2 * kHalfY + 100}}) {
        SCOPED_TRACE(c.entry);
        Open(c.entry);
        ASSERT_NE(d02(), nullptr);
        EXPECT_NEAR(HolderY(0), c.topHolder, 0.01);
        EXPECT_NEAR(HolderY(1), -2 * kHalfY, 0.01);
        EXPECT_NEAR(d02()->moveDistance / kPixel, kHalfY / 2, 0.01);
        EXPECT_FALSE(demo()->cards.Holder(Game_D02::kWholeCard)->activeSelf());
    }
}

TEST_F(DemoBlendHalvesTest, EachPassSlidesTheSoundingHalfOneStepWithItsFrameLitThenTheHalvesMeet) {
    Open(0);
    const float step = kHalfY / 2;
    // Pass 0: the top half sounds, lit, and slides down one step; the bottom half waits hidden.
    ASSERT_TRUE(h.RunUntil([] { return StartOf("1") >= 0; }, 2));
    EXPECT_TRUE(Up(0) && Lit(0));
    EXPECT_FALSE(Up(1));
    ASSERT_TRUE(h.RunUntil([] { return StartOf("25") >= 0; }, 3));
    EXPECT_NEAR(FrameY(0), 2 * kHalfY - step, 0.5);
    EXPECT_FALSE(Lit(0));
    EXPECT_TRUE(Up(1) && Lit(1));
    h.Advance(0.5);
    EXPECT_NEAR(FrameY(1), -2 * kHalfY + step, 0.5);
    EXPECT_TRUE(Lit(1));
    h.Advance(0.7);
    EXPECT_FALSE(Lit(1)) << "1 s after its slide the bottom half is back to normal";

    // After the third pass both slide the last step and meet; the whole card takes their place.
    ASSERT_TRUE(h.RunUntil([] { return StartOf("ba1") >= 0; }, 10));
    EXPECT_NEAR(FrameY(0), 0, 0.5);
    EXPECT_NEAR(FrameY(1), 0, 0.5);
    EXPECT_FALSE(Up(0) || Up(1));
    EXPECT_TRUE(demo()->cards.Holder(Game_D02::kWholeCard)->activeInHierarchy());
    EXPECT_TRUE(Lit(Game_D02::kWholeCard));
    h.Advance(0.3);
    EXPECT_TRUE(d02()->boomParticle->activeSelf()) << "the burst comes 0.3 s after the last slides set off";
    WaitForMenu(2);
    EXPECT_FALSE(Lit(Game_D02::kWholeCard));

    // The whole card tapped: lit for its 1 s.
    ASSERT_TRUE(TapSlot(Game_D02::kWholeCard));
    EXPECT_TRUE(Lit(Game_D02::kWholeCard));
    WaitForMenu(2);
    EXPECT_FALSE(Lit(Game_D02::kWholeCard));

    // A replay hides the whole card and starts again from the spread positions.
    Tap(demo()->replayButton);
    EXPECT_FALSE(demo()->cards.Holder(Game_D02::kWholeCard)->activeSelf());
    engine::NullAudioBackend::Active()->Reset();
    ASSERT_TRUE(h.RunUntil([] { return StartOf("1") >= 0; }, 2));
    EXPECT_NEAR(HolderY(0), 2 * kHalfY, 0.01);
    EXPECT_NEAR(FrameY(0), 2 * kHalfY, 0.5 + step);
    EXPECT_FALSE(Up(1));
    EXPECT_FALSE(d02()->boomParticle->activeSelf());
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
