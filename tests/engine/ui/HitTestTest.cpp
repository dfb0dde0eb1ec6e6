/*
 * Builds small canvases and asks GraphicRaycaster::Raycast which object is on top at a screen
 * point, without sending events. The tests cover the order of siblings and canvases, settings that
 * let a point through, hit areas shaped by colliders and masks, and canvases seen through a
 * camera. Only the last test steps frames; in the others a change to the scene has to count in the
 * very next raycast.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

// Gives nullptr where nothing is hit, so a check that goes on to call name() needs something under
// the point.
GameObject* HitAt(Vector2 screen) { return GraphicRaycaster::Raycast(screen).gameObject.Get(); }

// An image whose hit area is its circle collider.
struct RoundImage : Image {
    // Without a circle collider the image cannot be hit at all. The camera is ignored, which fits
    // the canvas without a camera used here.
    bool IsRaycastLocationValid(Vector2 screen, const Camera*) const override {
        auto* collider = GetComponent<CircleCollider2D>();
        return collider && collider->OverlapPoint(screen);
    }
};

}  // namespace

TEST(HitTest, LaterSiblingsAndHigherSortingOrdersAreOnTop) {
    Harness h;
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", 0);  // made later, still below
    MakeImage("A", low->transform(), {200, 200});
    MakeImage("B", low->transform(), {200, 200});
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "B");
    MakeImage("Top", high->transform(), {50, 50});
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Top");
    // Top reaches only 25 to either side, so at 80 the point falls through to B on the lower
    // canvas.
    EXPECT_EQ(HitAt(ScreenAt({80, 0}))->name(), "B");
    // Now below Low's order of 0, so B wins even where Top overlaps it.
    high->sortingOrder = -1;
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "B");
    EXPECT_EQ(HitAt(ScreenAt({500, 0})), nullptr);
}

TEST(HitTest, NestedCanvasWithOverrideSortingLiftsItsSubtree) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* card = MakeImage("Card", canvas->transform(), {200, 200});
    MakeImage("Cover", canvas->transform(), {200, 200});
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Cover");
    auto* own = card->gameObject()->AddComponent<Canvas>();
    // Lifts the card to order 20, over Cover, although Cover is the later sibling.
    own->overrideSorting = true;
    own->sortingOrder = 20;
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Card");
    own->overrideSorting = false;  // without overriding it draws with its parent
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Cover");
}

TEST(HitTest, PassesOverWhatTakesNoTaps) {
    struct Case {
        const char* name;
        // Receives the top image; the case that changes the parent group gets to Holder through
        // parent().
        void (*change)(GameObject* top);
    };
    const Case cases[] = {
        {"hidden", [](GameObject* top) { top->SetActive(false); }},
        {"not a raycast target", [](GameObject* top) { top->GetComponent<Image>()->raycastTarget = false; }},
        {"disabled image", [](GameObject* top) { top->GetComponent<Image>()->SetEnabled(false); }},
        {"group blocks nothing", [](GameObject* top) { top->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"parent group blocks nothing",
         [](GameObject* top) { top->parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no change carries over to the next.
        Harness h;
        Canvas* canvas = MakeCanvas("Canvas");
        MakeImage("Under", canvas->transform(), {300, 300});
        GameObject* holder = MakeRect("Holder", canvas->transform(), {300, 300});
        GameObject* top = MakeImage("Top", holder->transform(), {300, 300})->gameObject();
        // Shows that Top is hit before the change, so finding Under afterwards is due to the
        // change alone. Holder has no graphic and cannot be hit itself.
        ASSERT_EQ(HitAt(ScreenAt({0, 0})), top) << c.name;
        c.change(top);
        EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Under") << c.name;
    }
}

TEST(HitTest, GroupThatIgnoresItsParentsBlocksAgain) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas->transform(), {300, 300});
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Image* button = MakeImage("Button", panel->transform(), {100, 100});
    EXPECT_EQ(HitAt(ScreenAt({0, 0})), nullptr);
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    // The button's own group then counts alone, and it blocks raycasts unless told otherwise, so
    // the panel's setting no longer reaches the button.
    own->ignoreParentGroups = true;
    EXPECT_EQ(HitAt(ScreenAt({0, 0})), button->gameObject());
}

TEST(HitTest, CustomHitTestsAndCollidersShapeTheHitArea) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* round = MakeRect("Round", canvas->transform(), {200, 200}, {100, 0});
    round->AddComponent<RoundImage>();
    round->AddComponent<CircleCollider2D>()->radius = 100;
    EXPECT_EQ(HitAt(ScreenAt({100, 0})), round);
    // The point is 90 from the centre on both axes, about 127 away, which is more than the radius
    // of 100.
    EXPECT_EQ(HitAt(ScreenAt({190, 90})), nullptr);  // inside the rectangle, outside the circle

    GameObject* shape = MakeRect("Shape", canvas->transform(), {10, 10}, {-300, 0});
    auto* box = shape->AddComponent<BoxCollider2D>();
    // With the scale of 10 set below, the box reaches 20 to either side and 10 up and down: {19,
    // 9} is inside and {21, 0} is not.
    box->size = {4, 2};
    shape->transform()->localScale = {10, 10, 1};  // colliders live in local space
    auto* polygon = shape->AddComponent<PolygonCollider2D>();
    // Divide the offsets tested below by the scale of 10 to place them here. {5, 5} is (0.5, 0.5),
    // under the notch; {20, 30} is (2, 3), above the notch's lowest point (2, 1); {38, 30} is
    // (3.8, 3), inside the right spike, which at that height runs from about 3.33 to 4.
    polygon->points = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};  // concave: a notch at the top
    Vector2 centre = ScreenAt({-300, 0});
    EXPECT_TRUE(box->OverlapPoint(centre + Vector2{19, 9}));
    EXPECT_FALSE(box->OverlapPoint(centre + Vector2{21, 0}));
    EXPECT_TRUE(polygon->OverlapPoint(centre + Vector2{5, 5}));
    EXPECT_FALSE(polygon->OverlapPoint(centre + Vector2{20, 30}));  // in the notch
    EXPECT_TRUE(polygon->OverlapPoint(centre + Vector2{38, 30}));
}

TEST(HitTest, MasksClipHitsToTheViewport) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", canvas->transform(), {200, 200});
    viewport->AddComponent<RectMask2D>();
    // The item covers y from 70 to 170 while the viewport ends at 100, so 80 hits it and 150 is
    // cut off.
    GameObject* item = MakeImage("Item", viewport->transform(), {100, 100}, {0, 120})->gameObject();
    EXPECT_EQ(HitAt(ScreenAt({0, 80})), item);
    EXPECT_EQ(HitAt(ScreenAt({0, 150})), nullptr);  // drawn outside the viewport: clipped
}

TEST(HitTest, ScreenSpaceCanvasesAreOverCameraCanvasesAndCamerasMapThePoint) {
    Harness h;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera);

    Canvas* game = MakeCanvas("Canvas_Game", 100);
    game->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    game->worldCamera = camera;
    // Comes after the render mode and camera are set, as the layout depends on both.
    game->ApplyScreenLayout();
    // One canvas unit is 10/1080 of a world unit, so 1080 of them span a view 10 units high.
    EXPECT_NEAR(game->transform()->lossyScale().x, 10.0 / 1080, 1e-6);
    GameObject* piece = MakeImage("Piece", game->transform(), {200, 200}, {400, 0})->gameObject();
    EXPECT_EQ(HitAt(ScreenAt({400, 0})), piece);
    EXPECT_EQ(HitAt(ScreenAt({0, 0})), nullptr);

    Canvas* overlay = MakeCanvas("Canvas", 0);
    // Reaches 500 to either side, so it covers the piece's centre at 400.
    GameObject* panel = MakeImage("Panel", overlay->transform(), {1000, 100})->gameObject();
    EXPECT_EQ(HitAt(ScreenAt({400, 0})), panel);  // order 0 on screen beats order 100 through the camera

    panel->SetActive(false);
    camera->orthographic = false;
    // The view changed with the projection, so the canvas is laid out again; the same screen point
    // then hits the same piece. The point 150 up misses because the piece ends at 100.
    game->ApplyScreenLayout();
    EXPECT_EQ(HitAt(ScreenAt({400, 0})), piece);
    EXPECT_EQ(HitAt(ScreenAt({400, 150})), nullptr);
}

TEST(HitTest, CanvasAddedAtRunTimeTakesPartAtOnce) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Base", canvas->transform(), {500, 500});
    h.Step();
    Canvas* popup = MakeCanvas("Popup", 10);
    GameObject* dialog = MakeImage("Dialog", popup->transform(), {100, 100})->gameObject();
    // Asked before a frame has run with the new canvas.
    EXPECT_EQ(HitAt(ScreenAt({0, 0})), dialog);
    GameObject::Destroy(popup->gameObject());
    // The removal is checked only after a frame, so the test promises nothing about the moment
    // right after Destroy.
    h.Step();
    EXPECT_EQ(HitAt(ScreenAt({0, 0}))->name(), "Base");
}
