/*
 * Builds small scenes and checks the flat list of items that RenderList::Collect() makes of them,
 * without drawing anything. The tests cover the order of items, their colours, corners, text and
 * blur, and the signature that tells whether the picture changed. Positions are in a 1920 by 1080
 * reference space with y pointing up, so an object centred on its canvas lies at (960, 540). Each
 * test sets up its scene first and collects afterwards, since a list shows the scene as it was at
 * that call.
 */
#include <gtest/gtest.h>

#include "SdlTestScene.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Gui.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/sdl/RenderList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Corner positions come out of transform arithmetic in floats, so they are compared within a
// thousandth of a unit.
void ExpectCorner(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

}  // namespace

TEST(RenderList, CanvasesDrawBySortingOrderAndChildrenInHierarchyOrder) {
    Harness h;
    // The higher sorting order is created first, so creation order alone would put A in front of
    // the list and fail.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    MakePanel("A", top->transform(), {10, 10}, {}, kRed);
    MakePanel("B", bottom->transform(), {10, 10}, {}, kBlue);
    MakePanel("C", bottom->transform(), {10, 10}, {}, kRed);
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(list.items()[0].color, kBlue);
    EXPECT_EQ(list.items()[1].color, kRed);
    EXPECT_EQ(list.items()[2].color, kRed);
    // Corner 0 is the bottom left: half of 10 off the centre (960, 540) gives (955, 535). Corners
    // 1 and 2, used further down, are the bottom right and top right.
    ExpectCorner(list.items()[2].corners[0], {955, 535});
}

TEST(RenderList, ColourIsTintTimesGroupAlphaAndHiddenThingsDrawNothing) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* group = MakeRect("Group", canvas->transform(), {100, 100});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* panel = MakePanel("Panel", group->transform(), {10, 10}, {}, {1, 1, 1, 0.8f});
    // A duration of 0 applies the tint at once, so no step is needed before collecting.
    panel->CrossFadeColor({0.5f, 1, 1, 1}, 0, true, true);
    MakePanel("Hidden", canvas->transform(), {10, 10}, {}, kRed)->gameObject()->SetActive(false);
    // An Image with neither a sprite nor a plain fill adds no item, just like the inactive panel
    // above.
    MakeRect("NoSprite", canvas->transform(), {10, 10})->AddComponent<Image>();
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_FLOAT_EQ(list.items()[0].color.r, 0.5f);
    // The panel's 0.8 times the group's 0.5 gives 0.4; the tint's own alpha of 1 changes nothing.
    // Red is 1 times the tint's 0.5.
    EXPECT_FLOAT_EQ(list.items()[0].color.a, 0.4f);
}

TEST(RenderList, MirroredObjectsKeepTheirCornersRoles) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeRect("Picture", canvas->transform(), {100, 50}, {100, 0})->AddComponent<Image>();
    image->sprite = PlaceholderArt::Make("camel");
    // Half a turn about the vertical axis mirrors the picture. It spans x from 1010 to 1110, and
    // corner 0 moves from the left end to the right while its height stays 515.
    image->transform()->localEulerAngles = {0, 180, 0};
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 1u);
    const RenderItem& item = list.items()[0];
    EXPECT_EQ(item.kind, RenderItem::Kind::Picture);
    // The local left edge lies on the screen's right.
    ExpectCorner(item.corners[0], {1110, 515});
    ExpectCorner(item.corners[1], {1010, 515});
}

TEST(RenderList, FilledImagesDrawTheirShareAndAspectKeepingOnesFitTheirSprite) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeRect("Bar", canvas->transform(), {200, 20})->AddComponent<Image>();
    bar->sprite = PlaceholderArt::Make("bar");
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Image* fitted = MakeRect("Fitted", canvas->transform(), {200, 100})->AddComponent<Image>();
    fitted->sprite = PlaceholderArt::Make("camel", {50, 50});
    fitted->preserveAspect = true;
    Image* empty = MakeRect("Empty", canvas->transform(), {200, 20})->AddComponent<Image>();
    empty->sprite = bar->sprite;
    empty->type = Image::Type::Filled;
    empty->fillAmount = 0;
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 2u);
    // The bar spans 860 to 1060, and a quarter of its 200 units ends at 910. The uv width shrinks
    // by the same share, so the picture is cut off rather than squeezed.
    ExpectCorner(list.items()[0].corners[0], {860, 530});
    ExpectCorner(list.items()[0].corners[2], {910, 550});
    EXPECT_FLOAT_EQ(list.items()[0].uv.width, 0.25f);
    // A square sprite in a 200 by 100 rectangle is limited by the height: it becomes 100 by 100
    // and stays centred, from 910 to 1010. The image with a fill of 0 adds no item at all.
    ExpectCorner(list.items()[1].corners[0], {910, 490});
    ExpectCorner(list.items()[1].corners[2], {1010, 590});
}

TEST(RenderList, TextsCarryTheirLinesAndTheScaleOfTheirUnits) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* holder = MakeRect("Holder", canvas->transform(), {10, 10});
    holder->transform()->localScale = {2, 2, 1};
    auto* text = MakeRect("Label", holder->transform(), {200, 100})->AddComponent<Text>();
    text->text = "注音\n符號";
    text->fontSize = 40;
    text->alignment = TextAnchor::LowerRight;
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 1u);
    const RenderItem& item = list.items()[0];
    EXPECT_EQ(item.kind, RenderItem::Kind::Text);
    EXPECT_EQ(item.text.lines, (std::vector<std::string>{"注音", "符號"}));
    // The holder's scale of 2 is carried beside the font size and not multiplied into it, so
    // whoever draws the text has to apply both.
    EXPECT_FLOAT_EQ(item.unitScale, 2);
    EXPECT_FLOAT_EQ(item.text.fontSize, 40);
    EXPECT_FLOAT_EQ(item.text.alignX, 1);
    // LowerRight becomes 1 across and 0 up: alignY counts from the bottom, as the corners do.
    EXPECT_FLOAT_EQ(item.text.alignY, 0);
    EXPECT_TRUE(item.text.truncate);
}

TEST(RenderList, ABlurRadiusIsInWorldUnitsSoACameraCanvasScalesIt) {
    Harness h;
    GameObject* eye = GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform()->localPosition = {0, 0, -10};
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // Laid out before the scale is read below, because the blur size is built from the canvas's
    // scale under this camera.
    canvas->ApplyScreenLayout();
    Image* blur = MakeRect("Blur", root->transform(), {1920, 1080})->AddComponent<Image>();
    blur->material = std::make_shared<Material>("Custom/Blur");
    // Ten times the canvas's world scale: ten reference pixels.
    blur->material->SetFloat("_Size", 10 * root->transform()->lossyScale().x);
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].kind, RenderItem::Kind::Blur);
    // The canvas's scale divides out again: 10 times the scale in world units comes back as 10
    // reference units.
    EXPECT_NEAR(list.items()[0].blur, 10, 1e-3);
}

TEST(RenderList, ParticlesDrawOneSpotEach) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    auto* particles = MakeRect("Sparks", canvas->transform(), {10, 10})->AddComponent<ParticleSystem>();
    particles->Stop(true);
    // Set between Stop() and Play(), so that the burst started by Play() has 7 particles; the step
    // then lets them appear.
    particles->burstCount = 7;
    particles->Play();
    h.Step();
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 7u);
    EXPECT_EQ(list.items()[0].kind, RenderItem::Kind::Dot);
}

TEST(RenderList, GuiCommandsDrawLastInScreenSpaceLowerDepthInFront) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    MakePanel("Panel", canvas->transform(), {10, 10}, {}, kRed);
    Gui::BeginFrame();
    // Depth is static state that applies to the commands after it. The black rectangle is issued
    // first, yet its lower depth puts it last in the list, in front of the label.
    Gui::depth = -1000;
    Gui::DrawTexture({0, 0, 1920, 1080}, Color::Black());
    Gui::depth = 0;
    // Gui rectangles measure y down from the top, so the label's bottom edge lies at 1080 - 20 -
    // 40 = 1020 in the list's upward coordinates.
    Gui::Label({10, 20, 300, 40}, "FPS: 60");
    RenderList list = RenderList::Collect();
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(list.items()[1].kind, RenderItem::Kind::Text);
    EXPECT_EQ(list.items()[1].text.lines, (std::vector<std::string>{"FPS: 60"}));
    // 20 px from the top is 1040 from the bottom; the label's bottom is 40 below that.
    ExpectCorner(list.items()[1].corners[0], {10, 1020});
    EXPECT_EQ(list.items()[2].kind, RenderItem::Kind::Solid);
    EXPECT_EQ(list.items()[2].color, Color::Black());
    Gui::BeginFrame();
}

TEST(RenderList, TheSignatureChangesWithWhatIsDrawnOnly) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakePanel("Panel", canvas->transform(), {10, 10}, {}, kRed);
    h.Step();
    auto first = RenderList::Collect().signature();
    h.Step();
    // Time alone must not change the signature: another step passes with nothing altered in the
    // scene.
    EXPECT_EQ(RenderList::Collect().signature(), first);
    panel->transform()->localPosition.x += 1;
    auto moved = RenderList::Collect().signature();
    EXPECT_NE(moved, first);
    panel->color = kBlue;
    // Compared with the signature after the move, not the first one, so the colour must count by
    // itself.
    EXPECT_NE(RenderList::Collect().signature(), moved);
}
