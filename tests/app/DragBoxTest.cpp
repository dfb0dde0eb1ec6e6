/*
 * Builds a small UI scene with two boxes and a draggable card, moves the card with simulated
 * pointer input and checks where it lands, which box it remembers and what was announced. The
 * listeners attached in MakeBox and MakeCard append text to one shared list, so a single
 * comparison covers both who was told and in what order. h.Drag performs a whole gesture where the
 * outcome is enough; tests that care about the middle of a drag or its path post the pointer
 * events themselves and step a frame after each. The final test builds its own scene, because it
 * needs a canvas drawn through a camera.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Harness;

namespace {

// Sorting order of a card at rest. Tests compare against it after a drop to see that the lift to
// Drag::kDragSortingOrder was undone.
constexpr int kCardOrder = 5;

// A screen-space canvas at the reference size: local (x, y) is screen point (960 + x, 540 + y).
class DragBoxTest : public ::testing::Test {
protected:
    Harness h;
    // Filled by the listeners in firing order. A test with a preparatory drag clears it, so that
    // the comparison covers just the second one.
    std::vector<std::string> events;
    engine::Canvas* root = nullptr;
    Drag* card = nullptr;
    Box* box1 = nullptr;
    Box* box2 = nullptr;

    void SetUp() override {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        // The boxes span 200 units around their centres: Box_1 covers x from -500 to -300, Box_2
        // from 300 to 500, both y from -100 to 100. The card starts below them, clear of both.
        box1 = MakeBox("Box_1", 1, {-400, 0});
        box2 = MakeBox("Box_2", 2, {400, 0});
        card = MakeCard("Card", 7, {0, -300});
        h.Step();
    }

    Box* MakeBox(const std::string& name, int index, Vector2 at) {
        GameObject* g = GameObject::Create(name, root->transform());
        g->transform()->sizeDelta = {200, 200};
        g->transform()->localPosition = {at.x, at.y, 0};
        g->AddComponent<engine::Image>();
        auto* box = g->AddComponent<Box>();
        box->objIndex = index;
        // The name is captured by value because the listener outlives this call's parameter.
        box->onEndDrag.AddListener([this, name](int i) { events.push_back(name + " got " + std::to_string(i)); });
        return box;
    }

    Drag* MakeCard(const std::string& name, int index, Vector2 at) {
        GameObject* g = GameObject::Create(name, root->transform());
        g->transform()->sizeDelta = {150, 150};
        g->transform()->localPosition = {at.x, at.y, 0};
        // The card carries its own overriding canvas so that its order can be changed apart from
        // the root canvas. Canvas and CanvasGroup are added before Drag, whose canvas and
        // canvasGroup fields the tests read.
        auto* canvas = g->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kCardOrder;
        g->AddComponent<engine::CanvasGroup>();
        g->AddComponent<engine::Image>();
        auto* drag = g->AddComponent<Drag>();
        drag->objIndex = index;
        drag->onBeginDrag.AddListener([this](int i) { events.push_back("begin " + std::to_string(i)); });
        // Reads currentBox at the moment of the event, so the text records which box the card knew
        // when the drag ended, not the one it holds afterwards.
        drag->onEndDrag.AddListener([this, drag](int i) {
            events.push_back("end " + std::to_string(i) + " box " + (drag->currentBox ? drag->currentBox->name() : "none"));
        });
        return drag;
    }

    // Local (-200, -100), for example, becomes screen point (760, 440).
    static Vector2 ScreenOf(Vector2 local) { return {960 + local.x, 540 + local.y}; }
    Vector3 CardLocal() const { return card->transform()->localPosition; }
};

TEST_F(DragBoxTest, DropOnABoxSnapsAfterTheCardHasHeardTheEnd) {
    EXPECT_TRUE(h.Drag("Canvas/Card", "Canvas/Box_1"));
    // "none" in the middle entry proves the order: the card's end event runs while currentBox is
    // still empty, and the box announces the card after that.
    EXPECT_EQ(events, (std::vector<std::string>{"begin 7", "end 7 box none", "Box_1 got 7"}));
    EXPECT_EQ(card->currentBox.Get(), box1);
    EXPECT_EQ(card->transform()->position(), box1->transform()->position());
    EXPECT_EQ(card->canvas->sortingOrder, kCardOrder);
    EXPECT_TRUE(card->canvasGroup->blocksRaycasts);
}

// Press, moves and release are posted one by one, since the lifted state exists just between the
// first moves and the release.
TEST_F(DragBoxTest, WhileDraggedTheCardIsLiftedAndLetsThePointerThrough) {
    engine::Input::PostPointerDown(ScreenOf({0, -300}));
    h.Step();
    for (Vector2 at : {Vector2{0, -250}, Vector2{-200, -100}}) {
        engine::Input::PostPointerMove(ScreenOf(at));
        h.Step();
    }
    EXPECT_EQ(card->canvas->sortingOrder, Drag::kDragSortingOrder);
    EXPECT_FALSE(card->canvasGroup->blocksRaycasts);
    // On this canvas world positions equal screen points, so the card must sit exactly under the
    // pointer: (960 - 200, 540 - 100). The start position below must still be the place it was
    // picked up from.
    EXPECT_EQ(card->transform()->position(), (Vector3{760, 440, 0}));
    EXPECT_EQ(card->startLocalPosition, (Vector3{0, -300, 0}));
    // Ends the gesture, so the test does not finish with the pointer held down.
    engine::Input::PostPointerUp(ScreenOf({-200, -100}));
    h.Step();
}

TEST_F(DragBoxTest, DropOutsideGoesBackAndKeepsTheEarlierBox) {
    h.Drag("Canvas/Card", "Canvas/Box_1");
    events.clear();
    // Local y 350 lies far above the boxes, whose top edge is at 100, so no box receives the drop.
    h.Drag("Canvas/Card", ScreenOf({0, 350}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin 7", "end 7 box Box_1"}));
    // The way back leads to where this drag began, on Box_1, and not to the card's first place at
    // (0, -300).
    EXPECT_EQ(CardLocal(), (Vector3{-400, 0, 0}));
    EXPECT_EQ(card->currentBox.Get(), box1);
    EXPECT_EQ(card->canvas->sortingOrder, kCardOrder);
    EXPECT_TRUE(card->canvasGroup->blocksRaycasts);
}

TEST_F(DragBoxTest, ACardThatMayNotBeDraggedStaysAndFiresNothing) {
    card->dragEnabled = false;
    h.Drag("Canvas/Card", "Canvas/Box_2");
    // Not even the begin event may fire, so the refusal has to come before the drag starts.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(CardLocal(), (Vector3{0, -300, 0}));
    EXPECT_EQ(card->currentBox.Get(), nullptr);
}

TEST_F(DragBoxTest, ADisabledBoxRefusesTheDrop) {
    // Disables the Box component alone. Its Image stays on, so the pointer still hits the object
    // and the refusal has to come from the drop handling.
    box2->SetEnabled(false);
    h.Drag("Canvas/Card", "Canvas/Box_2");
    EXPECT_EQ(events, (std::vector<std::string>{"begin 7", "end 7 box none"}));
    EXPECT_EQ(CardLocal(), (Vector3{0, -300, 0}));
    EXPECT_EQ(card->currentBox.Get(), nullptr);
}

// Restore(true) does more than move the card: it also replaces the place that later restores
// return to. After the drop that place could have been (400, 0) or (0, -300); the card is then
// pushed to (123, 45), and Restore(false) has to bring it to zero, not to either of those.
TEST_F(DragBoxTest, ResetRestoreGoesToTheOriginForGood) {
    h.Drag("Canvas/Card", "Canvas/Box_2");
    card->Restore(true);
    EXPECT_EQ(CardLocal(), (Vector3{}));
    EXPECT_EQ(card->currentBox.Get(), nullptr);
    card->transform()->localPosition = {123, 45, 0};
    card->Restore(false);
    EXPECT_EQ(CardLocal(), (Vector3{}));
}

TEST_F(DragBoxTest, OnOverlappingBoxesTheDropGoesToTheTopmostOne) {
    // Box_2 now covers the right half of Box_1 and draws above it.
    box2->transform()->localPosition = {-300, 0, 0};
    h.Step();
    engine::Input::PostPointerDown(ScreenOf({0, -300}));
    h.Step();
    // The pointer first enters Box_1 alone at x = -450, then reaches -350, which lies in both
    // boxes. Having been entered first must not win Box_1 the drop.
    for (Vector2 at : {Vector2{-100, -250}, Vector2{-450, 0}, Vector2{-350, 0}}) {
        engine::Input::PostPointerMove(ScreenOf(at));
        h.Step();
    }
    engine::Input::PostPointerUp(ScreenOf({-350, 0}));
    h.Step();
    EXPECT_EQ(card->currentBox.Get(), box2);
    EXPECT_EQ(events.back(), "Box_2 got 7");
}

// Calls the handlers directly to get an order with overlap: Box_2 is entered before Box_1 is left.
// Box_1's exit may clear the selection just when Box_1 still holds it; otherwise it would wipe out
// Box_2's.
TEST_F(DragBoxTest, LeavingABoxKeepsTheSelectionAnotherBoxTook) {
    engine::PointerEventData data;
    box1->OnPointerEnter(data);
    box2->OnPointerEnter(data);
    box1->OnPointerExit(data);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), box2->gameObject());
    box2->OnPointerExit(data);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(DragBoxTest, TwoCardsKeepTheirOwnBoxes) {
    Drag* second = MakeCard("Card_2", 8, {300, -300});
    h.Step();
    h.Drag("Canvas/Card", "Canvas/Box_1");
    h.Drag("Canvas/Card_2", "Canvas/Box_2");
    EXPECT_EQ(card->currentBox.Get(), box1);
    EXPECT_EQ(second->currentBox.Get(), box2);
    // The 8 shows that the box was handed the index of the second card, not that of the one
    // dropped earlier.
    EXPECT_EQ(events.back(), "Box_2 got 8");
}

TEST_F(DragBoxTest, ACardOnABoxPassesTheDropOnToItsBox) {
    // Card_2 stands on Box_1 and covers it; its box's look is gone, the Box stays.
    Drag* second = MakeCard("Card_2", 8, {300, -300});
    h.Step();
    h.Drag("Canvas/Card_2", "Canvas/Box_1");
    // Without its image Box_1 no longer catches the pointer, so the drop hits Card_2 and can reach
    // the box through that card's currentBox alone.
    box1->GetComponent<engine::Image>()->SetEnabled(false);
    h.Step();
    events.clear();
    h.Drag("Canvas/Card", ScreenOf({-400, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin 7", "end 7 box none", "Box_1 got 7"}));
    EXPECT_EQ(card->currentBox.Get(), box1);
    EXPECT_EQ(second->currentBox.Get(), box1) << "the flow decides what becomes of the card that stood there";
}

TEST_F(DragBoxTest, ACardOnNoBoxIsNoDropTarget) {
    // This card covers y from 125 to 275, above Box_1's top edge at 100, so at the drop point
    // there is a card but no box behind it.
    MakeCard("Card_2", 8, {-400, 200});
    h.Step();
    h.Drag("Canvas/Card", ScreenOf({-400, 200}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin 7", "end 7 box none"}));
    EXPECT_EQ(CardLocal(), (Vector3{0, -300, 0}));
}

TEST_F(DragBoxTest, AHiddenBoxLetsGoOfTheSelection) {
    engine::PointerEventData data;
    box1->OnPointerEnter(data);
    // No exit event is sent, so hiding the box has to release the selection by itself.
    box1->gameObject()->SetActive(false);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
    // Shown again, it does not catch a drop made outside every box.
    box1->gameObject()->SetActive(true);
    h.Drag("Canvas/Card", ScreenOf({0, 350}));
    EXPECT_EQ(card->currentBox.Get(), nullptr);
    EXPECT_EQ(CardLocal(), (Vector3{0, -300, 0}));
}

// With a camera canvas, world units are no longer screen pixels, so Drag has to project the
// pointer onto the canvas plane instead of copying its coordinates.
TEST(DragOnCameraCanvas, TheCardFollowsThePointerOnTheCanvasPlane) {
    Harness h;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->transform()->localPosition = {0, 0, -10};
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    // Applied once mode, camera and distance are set, so the canvas is in place before the card is
    // created under it.
    canvas->ApplyScreenLayout();
    GameObject* g = GameObject::Create("Card", canvasObject->transform());
    g->transform()->sizeDelta = {150, 150};
    g->AddComponent<engine::Canvas>()->overrideSorting = true;
    g->AddComponent<engine::CanvasGroup>();
    g->AddComponent<engine::Image>();
    auto* card = g->AddComponent<Drag>();
    h.Step();

    Vector2 target{1300, 700};
    engine::Input::PostPointerDown({960, 540});
    h.Step();
    for (Vector2 at : {Vector2{1000, 560}, target}) {
        engine::Input::PostPointerMove(at);
        h.Step();
    }
    // Projects the card back to the screen to compare it with the pointer. The tolerance of 0.01
    // absorbs rounding in the two projections.
    Vector2 shown = canvas->WorldToScreen(card->transform()->position());
    EXPECT_NEAR(shown.x, target.x, 0.01);
    EXPECT_NEAR(shown.y, target.y, 0.01);
    engine::Input::PostPointerUp(target);
    h.Step();
    // The scene has no box, so the release sends the card back to its start, the canvas centre.
    EXPECT_EQ(card->transform()->localPosition, (Vector3{}));
}

}  // namespace
