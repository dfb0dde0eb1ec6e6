/*
 * Drags, wheels and taps scroll views in a simulated scene and checks where the content comes to
 * rest and what is reported. MakeView builds the shared root, viewport and content; the
 * free-scrolling tests fill it with ten rows, and MakePager turns it into a row of pages with dots
 * and arrows. In the vertical tests the content's y grows as the list scrolls down, from 200 at
 * the top to 800 at the bottom. In the paging tests page n rests at x = -300 - 600 * n. Motion
 * takes time, so tests advance the clock before reading a settled position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

struct View {
    GameObject* root;
    Transform* viewport;
    Transform* content;
};

// "Scroll View/Viewport/Content" of the given size, the content's top at the viewport's top.
View MakeView(Canvas* canvas, Vector2 size) {
    GameObject* root = MakeRect("Scroll View", canvas->transform(), size);
    Image* viewport = MakeImage("Viewport", root->transform(), size);
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The content starts with no height of its own, since a scroll view measures it from its
    // children. With its pivot on its top edge, y = size.y / 2 lines it up with the viewport's
    // top.
    GameObject* content = MakeRect("Content", viewport->transform(), {size.x, 0}, {0, size.y / 2});
    content->transform()->pivot = {0.5f, 1};
    return {root, viewport->transform(), content->transform()};
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    Harness h;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, VerticalPositionFollowsTheContentMeasuredFromItsChildren) {
    View v = MakeView(canvas, {300, 400});
    for (int i = 0; i < 10; ++i) MakeImage("Row" + std::to_string(i), v.content, {300, 100}, {0, -50.0f - 100 * i});
    auto* scroll = v.root->AddComponent<ScrollRect>();
    scroll->content = v.content;
    scroll->viewport = v.viewport;
    scroll->horizontal = false;
    scroll->inertia = false;
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });

    EXPECT_FLOAT_EQ(scroll->contentBounds().height, 1000);
    // The vertical position is 1 at the top and 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    h.Step();
    h.Step();
    EXPECT_EQ(heard, (std::vector<float>{1}));  // once at the start, then only on change

    scroll->SetVerticalNormalizedPosition(0);
    // Of the 1000 units of rows 400 are visible, leaving 600 to scroll. The content's y is 200 +
    // (1 - position) * 600, so 0 gives 800 and 0.5 gives 500.
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 800);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 500);
    h.Step();
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);

    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({0, 150}));
    // Dragging up by 150 uses a quarter of the 600 hidden units, taking the position from 0.5 to
    // 0.25.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4);
    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({0, 900}));  // far past the end: held at the bottom
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 800);
}

TEST_F(ScrollViewTest, DraggingAListStartedOnAButtonScrollsWithoutAClick) {
    View v = MakeView(canvas, {300, 400});
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Image* row = MakeImage("Row" + std::to_string(i), v.content, {300, 100}, {0, -50.0f - 100 * i});
        // The button under the pointer hears the press, but once the gesture becomes a drag the
        // list has it and the release must not click.
        row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    auto* scroll = v.root->AddComponent<ScrollRect>();
    scroll->content = v.content;
    scroll->viewport = v.viewport;
    h.Step();
    h.Drag("Canvas/Scroll View/Viewport/Content/Row1", ScreenAt({0, 200}), 4);
    EXPECT_EQ(clicks, 0);
    float afterRelease = v.content->localPosition.y;
    // The content starts at 200 and the pointer moves 200. The bound is loose, so the test does
    // not fix the exact distance.
    EXPECT_GT(afterRelease, 300);
    h.Advance(5);  // inertia carries it on and it comes to rest inside the bounds
    EXPECT_GE(v.content->localPosition.y, afterRelease);
    EXPECT_LE(v.content->localPosition.y, 800);
    EXPECT_EQ(scroll->velocity, (Vector2{}));
    // The row now at the middle of the viewport takes a tap.
    int middle = static_cast<int>(std::lround((v.content->localPosition.y - 50) / 100));
    // Row i has its centre at y - 50 - 100 * i, so the row nearest the middle is (y - 50) / 100,
    // rounded. With the content at 800 that is 7.5, which rounds to 8; that row's centre is 50
    // below the middle and still visible.
    EXPECT_TRUE(h.Tap("Canvas/Scroll View/Viewport/Content/Row" + std::to_string(middle)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    View v = MakeView(canvas, {300, 400});
    for (int i = 0; i < 10; ++i)
        MakeImage("Row" + std::to_string(i), v.content, {300, 100}, {0, -50.0f - 100 * i})
            ->gameObject()
            ->AddComponent<Button>();
    auto* scroll = v.root->AddComponent<ScrollRect>();
    scroll->content = v.content;
    scroll->viewport = v.viewport;
    scroll->horizontal = false;
    h.Step();
    // The turns run in sequence, each from where the last one ended. A notch moves 100 units: two
    // down go from 200 to 400, half a notch up gives 350, and ten up stop at 200. With horizontal
    // scrolling off, a notch to the right counts as one down and gives 300.
    struct Turn {
        Vector2 notches;
        float contentY;  // 200 shows the top, 800 the bottom
    };
    // Over the middle of the list lies a row (a button, which takes no wheel): the list it lies in scrolls.
    for (Turn turn : {Turn{{0, -2}, 400}, Turn{{0, 0.5f}, 350}, Turn{{0, 10}, 200}, Turn{{1, 0}, 300},
                      Turn{{0, -20}, 800}}) {
        SCOPED_TRACE(::testing::Message() << turn.notches.x << "," << turn.notches.y);
        h.Scroll("Canvas/Scroll View/Viewport", turn.notches);
        EXPECT_FLOAT_EQ(v.content->localPosition.y, turn.contentY);
    }
    h.Advance(1);  // the wheel leaves nothing moving
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 800);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // Under the input lock the wheel does nothing.
    EventSystem::current()->SetEnabled(false);
    // Three notches up would otherwise bring the content back to 500.
    h.Scroll("Canvas/Scroll View/Viewport", {0, 3});
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 800);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
    View v = MakeView(canvas, {300, 400});
    MakeImage("Row", v.content, {300, 100}, {0, -50});
    auto* scroll = v.root->AddComponent<ScrollRect>();
    scroll->content = v.content;
    scroll->viewport = v.viewport;
    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({0, 150}));
    h.Advance(0.5);
    // A row of 100 in a viewport of 400 leaves nothing to scroll, so whatever the drag moved has
    // to be undone by the end of the half second.
    EXPECT_FLOAT_EQ(v.content->localPosition.y, 200);
}

namespace {

struct Pager {
    PagingScrollView* view;
    Transform* content;
    std::vector<Toggle*> dots;
    std::vector<int> reports;
};

// Three pages of 600x400 in a horizontal layout, a dot per page, arrow buttons.
void MakePager(Canvas* canvas, Pager& p, int pages = 3) {
    View v = MakeView(canvas, {600, 400});
    // The pivot on the left edge lets the content widen to the right while x = -300 stays the
    // place of the first page.
    v.content->pivot = {0, 0.5f};
    v.content->localPosition = {-300, 0, 0};
    v.content->sizeDelta = {600, 400};
    v.content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    v.content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < pages; ++i) MakeImage("Page" + std::to_string(i), v.content, {600, 400});
    GameObject* dots = MakeRect("Panel_Pagination", v.root->transform(), {300, 40}, {0, -250});
    for (int i = 0; i < pages; ++i)
        p.dots.push_back(MakeImage("Dot" + std::to_string(i), dots->transform(), {30, 30}, {i * 40.0f, 0})
                             ->gameObject()
                             ->AddComponent<Toggle>());
    p.view = v.root->AddComponent<PagingScrollView>();
    p.view->content = v.content;
    p.view->viewport = v.viewport;
    p.view->pagination = dots->transform();
    p.view->previousButton =
        MakeImage("Button_Left", v.root->transform(), {80, 80}, {-400, 0})->gameObject()->AddComponent<Button>();
    p.view->nextButton =
        MakeImage("Button_Right", v.root->transform(), {80, 80}, {400, 0})->gameObject()->AddComponent<Button>();
    // The callback holds a reference to the caller's Pager, which is therefore filled in place; in
    // a returned copy, reports would go to the old object.
    p.view->pageCallback = [&p](int page) { p.reports.push_back(page); };
    p.content = v.content;
    // Places the pages side by side and widens the content to 600 per page before the view takes
    // its first step.
    LayoutRebuilder::ForceRebuildLayoutImmediate(v.content);
}

}  // namespace

TEST_F(ScrollViewTest, PagingViewSnapsSwipesAndReportsEachSettledPage) {
    Pager p;
    MakePager(canvas, p);
    h.Step();
    h.Step();
    EXPECT_EQ(p.reports, (std::vector<int>{0}));  // reported when it starts
    EXPECT_TRUE(p.dots[0]->isOn());

    // A swipe over 200 of the 600 page width is enough to turn the page, while the 50 below is
    // not.
    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({-200, 0}));
    h.Advance(0.5);
    EXPECT_EQ(p.view->currentPage(), 1);
    EXPECT_FLOAT_EQ(p.content->localPosition.x, -900);
    EXPECT_TRUE(p.dots[1]->isOn());
    EXPECT_FALSE(p.dots[0]->isOn());

    h.Drag("Canvas/Scroll View/Viewport", ScreenAt({-50, 0}));  // too short: back to the same page
    h.Advance(0.5);
    EXPECT_EQ(p.view->currentPage(), 1);
    EXPECT_FLOAT_EQ(p.content->localPosition.x, -900);
    // Settling back on the same page is reported too, hence the second 1.
    EXPECT_EQ(p.reports, (std::vector<int>{0, 1, 1}));

    h.Tap("Canvas/Scroll View/Button_Right");
    h.Advance(0.5);
    h.Tap("Canvas/Scroll View/Button_Right");  // already the last page
    h.Advance(0.5);
    EXPECT_EQ(p.view->currentPage(), 2);
    // The second tap has no page to go to, yet the view settles on page 2 again and reports it
    // again.
    EXPECT_EQ(p.reports, (std::vector<int>{0, 1, 1, 2, 2}));
    h.Tap("Canvas/Scroll View/Button_Left");
    h.Advance(0.5);
    EXPECT_EQ(p.view->currentPage(), 1);
}

TEST_F(ScrollViewTest, PagingViewTurnsAPageForEachWholeNotchOfTheWheel) {
    Pager p;
    MakePager(canvas, p);
    h.Step();
    // Three turns of 0.4 add up to 1.2, so only the third goes back a page. The full notch to the
    // right must then count whole: a remainder of 0.2 held against it would leave 0.8 and turn
    // nothing. Five notches down stop at the last page.
    struct Turn {
        Vector2 notches;
        int page;
    };
    // Down or right is the next page; small steps add up, and a turn the other way starts afresh.
    for (Turn turn : {Turn{{0, -1}, 1}, Turn{{0, 0.4f}, 1}, Turn{{0, 0.4f}, 1}, Turn{{0, 0.4f}, 0},
                      Turn{{1, 0}, 1}, Turn{{0, -5}, 2}, Turn{{-1, 0.2f}, 1}}) {
        SCOPED_TRACE(::testing::Message() << turn.notches.x << "," << turn.notches.y);
        h.Scroll("Canvas/Scroll View/Viewport", turn.notches);
        h.Advance(0.5);
        EXPECT_EQ(p.view->currentPage(), turn.page);
        EXPECT_FLOAT_EQ(p.content->localPosition.x, -300.0f - 600 * turn.page);
    }
    // A page turned another way spends the part of a notch the wheel had turned.
    h.Scroll("Canvas/Scroll View/Viewport", {0, -0.6f});
    // This clears the 0.6 of a notch already turned. If it were kept, the next 0.6 would make 1.2
    // and the view would end on page 1.
    p.view->ScrollToPage(0);
    h.Advance(0.5);
    h.Scroll("Canvas/Scroll View/Viewport", {0, -0.6f});
    h.Advance(0.5);
    EXPECT_EQ(p.view->currentPage(), 0);
}

TEST_F(ScrollViewTest, PagingViewJumpsAtOnceOrSlides) {
    Pager p;
    MakePager(canvas, p);
    h.Step();
    p.reports.clear();
    p.view->JumpToPage(2);
    // A jump reports before it returns, with no step in between, and puts the content at -300 -
    // 1200.
    EXPECT_EQ(p.reports, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(p.content->localPosition.x, -1500);

    p.view->ScrollToPage(0);
    // A slide reports only when it arrives, so the count is still one here.
    EXPECT_EQ(p.reports.size(), 1u);
    h.Step();
    float x = p.content->localPosition.x;
    EXPECT_GT(x, -1500);
    EXPECT_LT(x, -300);  // on its way
    h.Advance(0.3);
    EXPECT_FLOAT_EQ(p.content->localPosition.x, -300);
    EXPECT_EQ(p.reports, (std::vector<int>{2, 0}));
}

TEST_F(ScrollViewTest, PagingViewReloadTakesTheNewPagesAndReports) {
    Pager p;
    MakePager(canvas, p);
    h.Step();
    p.view->JumpToPage(2);
    p.reports.clear();
    // The pages go last first, because removing child 1 would shift the one after it down and
    // leave no child 2 to fetch.
    GameObject::DestroyImmediate(p.content->GetChild(2)->gameObject());
    GameObject::DestroyImmediate(p.content->GetChild(1)->gameObject());
    // The content has to shrink to the width of one page before Reload looks at it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(p.content);
    p.view->Reload();
    EXPECT_EQ(p.view->pageCount(), 1);
    // The view stood on page 2, which is gone, so it falls back to page 0 and reports that once.
    EXPECT_EQ(p.reports, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(p.content->localPosition.x, -300);
}
