#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D10.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;

// D10, two cards and hands: the start's spread and lifts, the bottom card's
// boxes by the word's symbols, the three slides of each card, the burst with
// the hands fading and the combined card around both, the intro with no card
// shown, and the replay from the spread positions.

namespace {

const char* const kEntries = R"([
    {"code":"D10","unit":1,"level":1,"question":["八"],"other":[]},
    {"code":"D10","unit":1,"level":2,"question":["邊"],"other":[]},
    {"code":"D10","unit":1,"level":3,"question":["拜"],"other":[]},
    {"code":"D10","unit":1,"level":4,"question":["比"],"other":[]},
    {"code":"D10","unit":1,"level":5,"intro":"intro_04","question":["八"],"other":[]}])";

constexpr float kPixel = 10.0f / 1080;
// The scene's card places before the spread.
constexpr float kTopY = 84;
constexpr float kBottomY = -216;
constexpr float kStep = (kTopY - kBottomY) / 4;

class DemoBlendTwoCardsTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D10* d10() { return dynamic_cast<Game_D10*>(demo()); }
    static float Y(const engine::Transform* t) { return t->position().y / kPixel; }
    static float HolderY(int card) { return Y(demo()->cards.Holder(card)->transform()); }
    static float CardY(int card) { return Y(Frame(card)->transform()); }
    static bool Up(int card) { return Frame(card)->gameObject()->activeInHierarchy(); }
    static bool Shown(int symbolImage) {
        return demo()->cards.answerSymbolImages[symbolImage]->gameObject()->activeSelf();
    }
    static bool BoxShown(int symbolImage) { return d10()->SlotHolder(symbolImage)->activeSelf(); }
    static bool WholeUp() { return demo()->cards.Holder(Game_D10::kWholeCard)->activeInHierarchy(); }
};

struct LineUpCase {
    int entry;
    const char* word;
    float bottomLift;
    bool medialBox;
    bool finalBox;
    float toneAboveCard;  // the bottom card's tone mark over the card's origin; NAN: no mark
};

TEST_F(DemoBlendTwoCardsTest, TheStartSpreadsAndLiftsTheCardsAndKeepsTheBoxesTheBottomPartFills) {
    const LineUpCase cases[] = {
        {0, "八 ㄅ|ㄚ", Game_D10::kTwoSymbolLift, false, true, NAN},
        {1, "邊 ㄅ|ㄧㄢ", Game_D10::kThreeSymbolLift, true, true, NAN},
        {2, "拜 ㄅ|ㄞˋ", Game_D10::kTwoSymbolLift, false, true, 78},
        {3, "比 ㄅ|ㄧˇ", Game_D10::kTwoSymbolLift, true, false, 78},
    };
    for (const LineUpCase& c : cases) {
        SCOPED_TRACE(c.word);
        Open(c.entry);
        ASSERT_NE(d10(), nullptr);
        EXPECT_NEAR(HolderY(0), kTopY + 2 * kStep + Game_D10::kTopLift, 0.01);
        EXPECT_NEAR(HolderY(1), kBottomY - 2 * kStep + c.bottomLift, 0.01);
        EXPECT_NEAR(d10()->moveDistance / kPixel, kStep, 0.01);
        EXPECT_EQ(BoxShown(4), c.medialBox);
        EXPECT_EQ(BoxShown(5), c.finalBox);
        EXPECT_EQ(Shown(4), c.medialBox);
        // One box left of two takes the final box's look.
        if (c.medialBox && !c.finalBox) {
            EXPECT_EQ(d10()->SlotHolder(4)->GetComponent<engine::Image>()->sprite,
                      d10()->SlotHolder(5)->GetComponent<engine::Image>()->sprite);
        }
        const engine::Image* tone = demo()->cards.answerToneImages[2].Get();
        EXPECT_EQ(tone->gameObject()->activeSelf(), !std::isnan(c.toneAboveCard));
        if (!std::isnan(c.toneAboveCard)) { EXPECT_NEAR(Y(tone->transform()) - CardY(1), c.toneAboveCard, 0.01); }
        // The top card holds the initial; the neutral-tone and tone images of the top card stay hidden.
        EXPECT_TRUE(Shown(0));
        EXPECT_FALSE(demo()->cards.answerToneImages[0]->gameObject()->activeSelf());
    }
}

TEST_F(DemoBlendTwoCardsTest, ThreeSlidesEachThenTheBurstTheHandsFadeAndTheCombinedCardShowsAroundBoth) {
    Open(0);
    const float top = HolderY(0);
    const float bottom = HolderY(1);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("1") >= 0; }, 2));
    EXPECT_TRUE(Up(0));
    EXPECT_FALSE(Up(1));
    EXPECT_TRUE(d10()->handAnims[0]->IsPlaying("")) << "the hands push while the cards slide";
    ASSERT_TRUE(h.RunUntil([] { return StartOf("ba1") >= 0; }, 12));
    EXPECT_NEAR(CardY(0), top - 3 * kStep, 0.5);
    EXPECT_NEAR(CardY(1), bottom + 3 * kStep, 0.5);
    EXPECT_TRUE(Up(0) && Up(1) && WholeUp());
    EXPECT_TRUE(d10()->boomParticle->activeSelf());
    EXPECT_TRUE(d10()->handAnims[1]->IsPlaying("fadeout") ||
                d10()->handAnims[1]->gameObject()->GetComponent<engine::Image>()->color.a < 0.01f);
    WaitForMenu(2);
    EXPECT_EQ(TappableCards(), 1);

    // A replay hides the combined card and starts again from the spread, the hands back in view.
    Tap(demo()->replayButton);
    EXPECT_FALSE(WholeUp());
    engine::NullAudioBackend::Active()->Reset();
    ASSERT_TRUE(h.RunUntil([] { return StartOf("1") >= 0; }, 2));
    EXPECT_NEAR(HolderY(0), top, 0.01);
    EXPECT_NEAR(CardY(0), top, kStep);
    EXPECT_FALSE(Up(1));
    EXPECT_FALSE(d10()->boomParticle->activeSelf());
    for (const auto& hand : d10()->handAnims)
        EXPECT_FLOAT_EQ(hand->gameObject()->GetComponent<engine::Image>()->color.a, 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(DemoBlendTwoCardsTest, NeitherCardShowsWhileTheIntroPlays) {
    Open(4);
    EXPECT_FALSE(Up(0) || Up(1));
    ASSERT_GE(StartOf("intro_04"), 0);
    h.Advance(3);
    EXPECT_FALSE(Up(0) || Up(1));
    ASSERT_TRUE(h.RunUntil([] { return StartOf("1") >= 0; }, 10));
    EXPECT_TRUE(Up(0));
}

}  // namespace
