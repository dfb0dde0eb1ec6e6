/*
 * Checks Outline at two levels: the items that RenderList::Collect() gathers, and the pixels an
 * offscreen renderer makes of them. Both tests attach the effect to a panel and set its colour and
 * distance before collecting or drawing. The first compares each copy with the panel's own item;
 * the second samples points inside the panel, in the border and beyond it.
 */
#include <gtest/gtest.h>

#include "OffscreenPicture.h"
#include "SdlTestScene.h"
#include "engine/sdl/RenderList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kNavy{16 / 255.0f, 49 / 255.0f, 130 / 255.0f, 1};

TEST(Outline, DrawsFourShiftedCopiesInItsColourBehindTheGraphic) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakePanel("Panel", canvas->transform(), {100, 100}, {}, {1, 1, 1, 0.5f});
    auto* outline = panel->gameObject()->AddComponent<Outline>();
    outline->effectColor = kNavy;
    outline->effectDistance = {16, 16};
    auto* label = MakeRect("Label", canvas->transform(), {100, 40})->AddComponent<Text>();
    label->text = "ㄅ";

    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 6u);
    // Items run back to front: the four copies take 0 to 3, the panel follows at 4 and the label
    // at 5.
    const RenderItem& own = list.items()[4];
    EXPECT_EQ(own.color, (Color{1, 1, 1, 0.5f}));
    // One pair of signs per copy, in list order, so a change in the order of the copies fails here
    // too.
    float dx[] = {16, 16, -16, -16}, dy[] = {16, -16, 16, -16};
    for (int i = 0; i < 4; ++i) {
        const RenderItem& copy = list.items()[i];
        EXPECT_EQ(copy.kind, RenderItem::Kind::Solid);
        // The effect's alpha times the graphic's.
        EXPECT_EQ(copy.color, (Color{kNavy.r, kNavy.g, kNavy.b, 0.5f}));
        EXPECT_NEAR(copy.corners[0].x, own.corners[0].x + dx[i], 1e-3);
        EXPECT_NEAR(copy.corners[2].y, own.corners[2].y + dy[i], 1e-3);
    }
    EXPECT_EQ(list.items()[5].kind, RenderItem::Kind::Text);

    // Switched off, or on a graphic that draws nothing, it adds nothing.
    outline->SetEnabled(false);
    EXPECT_EQ(RenderList::Collect().items().size(), 2u);
    outline->SetEnabled(true);
    // The panel has no sprite, so without its plain fill there is nothing to outline and only the
    // label's item remains.
    panel->fillWithoutSprite = false;
    EXPECT_EQ(RenderList::Collect().items().size(), 1u);
}

TEST(Outline, TheRendererDrawsABorderAroundAWhiteButton) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakePanel("Panel", canvas->transform(), {400, 400}, {}, kWhite);
    auto* outline = panel->gameObject()->AddComponent<Outline>();
    outline->effectColor = kNavy;
    outline->effectDistance = {16, 16};
    picture.Draw();
    // A quarter of the reference size: the panel spans 50 pixels either side of the centre, the border 4 more.
    EXPECT_TRUE(Near(picture.At(240, 135), {255, 255, 255}));
    // 188 lies between the border's outer edge at 186 and the panel's edge at 190; 297 in the last
    // check is past the right border's end at 294.
    EXPECT_TRUE(Near(picture.At(240 - 52, 135), {16, 49, 130}));
    EXPECT_TRUE(Near(picture.At(240, 135 + 52), {16, 49, 130}));
    EXPECT_TRUE(Near(picture.At(240 + 57, 135), {0, 0, 0}));
}

}  // namespace
