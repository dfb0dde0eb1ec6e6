#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

// Locking the input during a drag must still end the drag for what was dragged.
class AbandonedDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        es = MakeEventSystem()->GetComponent<EventSystem>();
        canvas = MakeCanvas("Canvas");
    }
    // Presses at the screen point and moves the pointer to each point, a frame each.
    void PressAndMove(Vector2 from, const std::vector<Vector2>& path) {
        Input::PostPointerDown(from);
        h.Step();
        for (Vector2 p : path) {
            Input::PostPointerMove(p);
            h.Step();
        }
    }
    Harness h;
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(AbandonedDragTest, PagingViewLockedMidSwipeRestsOnAPage) {
    // Three 600-wide pages; page n is centred when the content sits at x = -300 - 600 n.
    GameObject* root = MakeRect("Scroll View", canvas->transform(), {600, 400});
    Image* viewport = MakeImage("Viewport", root->transform(), {600, 400});
    GameObject* content = MakeRect("Content", viewport->transform(), {600, 400}, {-300, 0});
    content->transform()->pivot = {0, 0.5f};
    content->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) MakeImage("Page" + std::to_string(i), content->transform(), {600, 400});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content->transform());
    auto* view = root->AddComponent<PagingScrollView>();
    view->content = content->transform();
    view->viewport = viewport->transform();
    h.Step();

    PressAndMove(ScreenAt({0, 0}), {ScreenAt({-100, 0}), ScreenAt({-200, 0}), ScreenAt({-300, 0})});
    ASSERT_TRUE(view->isDragging());
    EXPECT_FLOAT_EQ(content->transform()->localPosition.x, -600);  // half way between pages 0 and 1
    es->SetEnabled(false);
    EXPECT_FALSE(view->isDragging());
    h.Advance(0.5);
    EXPECT_EQ(view->currentPage(), 1);  // the swipe was past the threshold
    EXPECT_FLOAT_EQ(content->transform()->localPosition.x, -900);
}

TEST_F(AbandonedDragTest, DraggedObjectAndPressedObjectHearTheEndWhenTheLockComes) {
    std::vector<std::string> events;
    struct Handle : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<std::string>* events = nullptr;
        Vector2 endedAt;
        void OnPointerDown(PointerEventData&) override { events->push_back("down"); }
        void OnPointerUp(PointerEventData&) override { events->push_back("up"); }
        void OnBeginDrag(PointerEventData&) override { events->push_back("begin"); }
        void OnDrag(PointerEventData&) override {}
        void OnEndDrag(PointerEventData& data) override {
            events->push_back("end");
            endedAt = data.position;
        }
    };
    struct Target : Component, IDropHandler {
        std::vector<std::string>* events = nullptr;
        void OnDrop(PointerEventData&) override { events->push_back("drop"); }
    };
    MakeImage("Target", canvas->transform(), {300, 300}, {300, 0})->gameObject()->AddComponent<Target>()->events =
        &events;
    auto* handle = MakeImage("Handle", canvas->transform(), {100, 100})->gameObject()->AddComponent<Handle>();
    handle->events = &events;

    PressAndMove(ScreenAt({0, 0}), {ScreenAt({150, 0}), ScreenAt({300, 0})});
    es->SetEnabled(false);
    // Up then end-drag at the last known position; an abandoned drag drops nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_EQ(handle->endedAt, ScreenAt({300, 0}));

    // The release that follows is dropped with the rest of the locked input, and
    // a new press after the unlock starts clean.
    Input::PostPointerUp(ScreenAt({300, 0}));
    h.Step();
    es->SetEnabled(true);
    events.clear();
    PressAndMove(ScreenAt({0, 0}), {ScreenAt({100, 0})});
    Input::PostPointerUp(ScreenAt({100, 0}));
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "begin", "up", "end"}));
}
