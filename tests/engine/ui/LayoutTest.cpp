/*
 * Checks the positions and sizes of laid-out rectangles against numbers worked out by hand: line
 * groups, grids, fitted lists, wrapped text and a canvas scaled to the screen. The panel's
 * coordinates start at its centre with y upwards, so at 400x300 it runs from -200 to 200 and from
 * -150 to 150. Some tests force a rebuild and read the result at once, while others step the
 * harness and let the layout pass do the work.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

// Collects the children's centres in child order, which is also the order the groups place them
// in; the expected lists depend on it.
std::vector<Vector2> Positions(Transform* parent) {
    std::vector<Vector2> out;
    for (int i = 0; i < parent->childCount(); ++i) {
        Vector3 p = parent->GetChild(i)->localPosition;
        out.push_back({p.x, p.y});
    }
    return out;
}

// A 400x300 panel with children of 100x50, 60x50 and 80x40.
GameObject* MakePanel(Canvas* canvas) {
    GameObject* panel = MakeRect("Panel", canvas->transform(), {400, 300});
    MakeRect("A", panel->transform(), {100, 50});
    MakeRect("B", panel->transform(), {60, 50});
    MakeRect("C", panel->transform(), {80, 40});
    return panel;
}

}  // namespace

// In the middle center case the heights and gaps make 50 + 50 + 40 + 10 = 150, centred on y = 5,
// the middle of the padded area. The stack therefore starts at 80, which puts the centres at 55, 0
// and -50. Lower right works the same way: 250 of width ending at 180 starts at -70, so the first
// centre is -20.
TEST(Layout, LineGroupsPlaceChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor alignment;
        std::vector<Vector2> expected;  // the children's centres
    };
    // Padding left 10, right 20, top 30, bottom 40; spacing 5. The area runs x -190..180, y -110..120.
    const Case cases[] = {
        {"vertical upper left", true, TextAnchor::UpperLeft, {{-140, 95}, {-160, 40}, {-150, -10}}},
        {"vertical middle center", true, TextAnchor::MiddleCenter, {{-5, 55}, {-5, 0}, {-5, -50}}},
        {"horizontal upper left", false, TextAnchor::UpperLeft, {{-140, 95}, {-55, 95}, {20, 100}}},
        {"horizontal lower right", false, TextAnchor::LowerRight, {{-20, -85}, {65, -85}, {140, -90}}},
    };
    for (const Case& c : cases) {
        // A new harness for each case means a new panel, so no earlier group or position carries
        // over.
        Harness h;
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* panel = MakePanel(canvas);
        // The two group classes are siblings, so the conditional needs one branch cast to the base
        // to have a common type.
        HorizontalOrVerticalLayoutGroup* group = c.vertical
                                                     ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                           panel->AddComponent<VerticalLayoutGroup>())
                                                     : panel->AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 20, 30, 40};
        group->spacing = 5;
        group->childAlignment = c.alignment;
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel->transform());
        EXPECT_EQ(Positions(panel->transform()), c.expected) << c.name;
    }
}

TEST(Layout, GridFillsRowsOfCellsAndSizesTheChildren) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakePanel(canvas);
    // At 1x1 this child is far from the cell size, so its later size of 100x50 can only come from
    // the grid.
    MakeRect("D", panel->transform(), {1, 1});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->transform());
    // The first cell's centre is 50 right of the left edge and 25 below the top: (-150, 125).
    // Columns are 100 + 10 apart and rows 50 + 10, so the fourth child wraps to (-150, 65).
    EXPECT_EQ(Positions(panel->transform()),
              (std::vector<Vector2>{{-150, 125}, {-40, 125}, {70, 125}, {-150, 65}}));
    EXPECT_EQ(panel->transform()->GetChild(3)->sizeDelta, (Vector2{100, 50}));
    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // 400 wide holds 3 cells of 110
    // Three cells with their gaps take 320 and a fourth would need 430. The count follows the new
    // constraint without a rebuild.
    EXPECT_EQ(grid->ColumnCount(), 3);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    EXPECT_EQ(grid->ColumnCount(), 4);
}

TEST(Layout, LayoutPassRunsWhenChildrenChangeAndLeavesMovedChildrenAlone) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakePanel(canvas);
    panel->AddComponent<VerticalLayoutGroup>();
    h.Step();
    Transform* b = panel->transform()->GetChild(1);
    // No padding or spacing is set, so B sits against the left edge at -200 + 30 and below A at
    // 150 - 50 - 25.
    EXPECT_EQ(b->localPosition, (Vector3{-170, 75, 0}));
    b->localPosition = {500, 500, 0};  // code (or a tween) moves a child
    h.Step();
    EXPECT_EQ(b->localPosition, (Vector3{500, 500, 0}));
    // Hiding A changes the set of laid-out children, which brings on a new pass. B moves up to the
    // top at 150 - 25 = 125, and its hand-set position is overwritten.
    panel->transform()->GetChild(0)->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(b->localPosition, (Vector3{-170, 125, 0}));
    b->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    h.Step();
    // With A hidden and B ignored, C is placed first: -200 + 40 and 150 - 20.
    EXPECT_EQ(panel->transform()->GetChild(2)->localPosition, (Vector3{-160, 130, 0}));
}

TEST(Layout, FitterGrowsAListWithItsRowsAndText) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* content = MakeRect("Content", canvas->transform(), {300, 0});
    content->transform()->pivot = {0.5f, 1};
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    // A row's height depends on where its text wraps, so the list must set the width first. At the
    // initial width of 10 the text would wrap quite differently.
    list->childControlWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const char* words : {"短", "這是一段很長的消息內容需要換行顯示"}) {
        GameObject* row = MakeRect("Row", content->transform(), {10, 10});
        auto* text = row->AddComponent<Text>();
        text->text = words;
        text->fontSize = 30;
        row->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    h.Step();
    // Rows take the list's width; the long one wraps into two lines of 36.
    EXPECT_EQ(content->transform()->GetChild(1)->sizeDelta, (Vector2{300, 72}));
    // One line of the short row, the spacing, then the two lines of the long row. The 17
    // characters at 30 each need 510, and 300 holds ten of them.
    EXPECT_FLOAT_EQ(content->transform()->sizeDelta.y, 36 + 10 + 72);
}

TEST(Text, LinesBreakAtNewlinesAndBeforeWhatPassesTheWidth) {
    Harness h;
    GameObject* g = GameObject::Create("Label");
    g->transform()->sizeDelta = {100, 100};
    auto* text = g->AddComponent<Text>();
    text->fontSize = 20;  // a CJK character is 20 wide, ASCII 10
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A line holds five CJK characters or ten ASCII ones. "one two three" needs 130, so it breaks
    // at the last space that fits, and that space belongs to neither line.
    const Case cases[] = {
        {"注音符號練習", {"注音符號練", "習"}},
        {"one two three", {"one two", "three"}},
        {"第一行\n第二行", {"第一行", "第二行"}},
        {"abcdefghijklmn", {"abcdefghijklmn"}},  // one word wider than the line stays whole
        {"", {""}},
        // Closing punctuation that would begin a line hangs at the end of the one before.
        {"注音符號練，習", {"注音符號練，", "習"}},
        {"注音符號練。」習", {"注音符號練。」", "習"}},
        {"注音符號練？！", {"注音符號練？！"}},
        {"注音符號練；：）、", {"注音符號練；：）、"}},
        {"注音符號練』", {"注音符號練』"}},
        {"注音符號練「習」", {"注音符號練", "「習」"}},  // an opening mark begins the next line
    };
    for (const Case& c : cases) {
        text->text = c.text;
        EXPECT_EQ(text->GetLines(), c.lines) << c.text;
    }
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text->text = "注音符號練習";
    EXPECT_EQ(text->GetLines().size(), 1u);
    Text::SetMeasure([](const std::string&, int) { return 1.0f; });
    EXPECT_FLOAT_EQ(text->preferredWidth(), 1);
    // The measure is set through a static function and so outlives this label. Left in place, it
    // would make later tests measure every text as 1 wide.
    Text::SetMeasure(nullptr);
}

TEST(CanvasScaler, ReferenceLayoutFillsOtherScreens) {
    Harness h;
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
    Screen::width = 1280;
    Screen::height = 720;
    h.Step();
    // Both ratios agree here: 1280 / 1920 and 720 / 1080 are each 2/3. The canvas keeps its
    // 1920x1080 layout size and is centred on the screen.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f / 3);
    EXPECT_EQ(canvas->transform()->sizeDelta, (Vector2{1920, 1080}));
    EXPECT_EQ(canvas->transform()->position(), (Vector3{640, 360, 0}));
    Screen::width = 1440;  // wider than 16:9, matched on the height
    scaler->matchWidthOrHeight = 1;
    scaler->Apply();
    // The width alone would give 1440 / 1920 = 0.75; matching the height keeps 720 / 1080.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f / 3);
    // The screen size is static state shared with other tests, so it goes back to the reference
    // size.
    Screen::width = 1920;
    Screen::height = 1080;
}
