// A scroll view that scrolls sideways: its horizontal normalized position, set
// and dragged, over content measured from its children.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

TEST(HorizontalScroll, PositionRunsFromTheLeftEdgeToTheRightAndDragsKeepInside) {
    Harness h;
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    // A 400 x 300 viewport; the content's pivot on its left edge, at the viewport's left.
    GameObject* root = MakeRect("Scroll View", canvas->transform(), {400, 300});
    Image* viewport = MakeImage("Viewport", root->transform(), {400, 300});
    viewport->gameObject()->AddComponent<RectMask2D>();
    GameObject* content = MakeRect("Content", viewport->transform(), {0, 300}, {-200, 0});
    content->transform()->pivot = {0, 0.5f};
    for (int i = 0; i < 10; ++i)
        MakeImage("Column" + std::to_string(i), content->transform(), {100, 300}, {50.0f + 100 * i, 0});
    auto* scroll = root->AddComponent<ScrollRect>();
    scroll->content = content->transform();
    scroll->viewport = viewport->transform();
    scroll->vertical = false;
    scroll->inertia = false;
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.x); });

    EXPECT_FLOAT_EQ(scroll->contentBounds().width, 1000);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    struct Case {
        float position;
        float contentX;
    };
    for (Case c : {Case{1, -800}, Case{0.5f, -500}, Case{0, -200}, Case{2, -800}}) {
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_FLOAT_EQ(content->transform()->localPosition.x, c.contentX) << c.position;
    }
    h.Step();
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 1);

    scroll->SetHorizontalNormalizedPosition(0);
    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({-300, 0}));  // 300 of the 600 hidden
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_NEAR(heard.back(), 0.5f, 1e-4);
    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({900, 0}));  // far past the start: held at the left
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
    EXPECT_FLOAT_EQ(content->transform()->localPosition.x, -200);
    EXPECT_FLOAT_EQ(content->transform()->localPosition.y, 0);  // the locked axis stays
}
