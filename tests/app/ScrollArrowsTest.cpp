/*
 * Builds scroll views in a fresh harness, fills each with one row and looks the arrow images up by
 * path. An image that is found counts as a shown arrow and a null result as a hidden one. The
 * arrows follow the list's size and position from frame to frame, so their checks come after a
 * step.
 */
#include "app/components/ScrollArrows.h"

#include <gtest/gtest.h>

#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollRect.h"

namespace {

TEST(ScrollArrows, ShowWhereTheListGoesOn) {
    struct Case {
        float contentHeight;
        float position;
        bool top, bottom;
    };
    // Position 1 is the top of the list and 0 its end. A row of 1000 in the viewport of 400 leaves
    // 600 to scroll: at 0.5, 300 are hidden on either side and both arrows show. At 0.99 only 6
    // are hidden above, and the top arrow has to stay off.
    for (const Case& c : {
             Case{400, 1, false, false},  // exactly the viewport's height
             Case{300, 1, false, false},
             Case{1000, 1, false, true},
             Case{1000, 0.99f, false, true},
             Case{1000, 0.5f, true, true},
             Case{1000, 0, true, false},
         }) {
        engine::testing::Harness h;
        engine::GameObject* canvas = UiBuild::Canvas("Canvas", 0);
        UiBuild::ScrollView view = UiBuild::VerticalScrollView("Scroll View", canvas->transform(), {300, 400}, {});
        UiBuild::Node("Row", view.content, {300, c.contentHeight}, {0, -c.contentHeight / 2});
        h.Step();
        view.scroll->SetVerticalNormalizedPosition(c.position);
        h.Step();
        EXPECT_EQ(engine::GameObject::Find("Canvas/Scroll View/Image_Top") != nullptr, c.top)
            << c.contentHeight << " at " << c.position;
        EXPECT_EQ(engine::GameObject::Find("Canvas/Scroll View/Image_Bottom") != nullptr, c.bottom)
            << c.contentHeight << " at " << c.position;
    }
}

// A page made from a template (the stage map's unit pages) keeps its arrows, set by its own scroll view.
TEST(ScrollArrows, ACopyWatchesItsOwnScrollView) {
    engine::testing::Harness h;
    engine::GameObject* canvas = UiBuild::Canvas("Canvas", 0);
    engine::GameObject* page = UiBuild::Node("Template", canvas->transform(), {300, 400});
    UiBuild::VerticalScrollView("Scroll View", page->transform(), {300, 400}, {});
    page->SetActive(false);
    engine::GameObject* copy = engine::GameObject::Instantiate(page, canvas->transform());
    copy->SetName("Page");
    copy->SetActive(true);
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning), 0);
    auto* arrows = engine::GameObject::Find("Canvas/Page/Scroll View")->GetComponent<ScrollArrows>();
    ASSERT_NE(arrows, nullptr);
    // Template and copy hold children of the same name, so only comparing the pointers proves that
    // the reference moved to the copy's own scroll view.
    EXPECT_EQ(arrows->scroll.Get(), copy->FindChild("Scroll View")->GetComponent<engine::ScrollRect>());
    engine::Transform* content = arrows->scroll.Get()->content.Get();
    ASSERT_NE(content, nullptr);
    UiBuild::Node("Row", content, {300, 1000}, {0, -500});
    h.Step();
    h.Step();
    EXPECT_TRUE(engine::GameObject::Find("Canvas/Page/Scroll View/Image_Bottom"));
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Template/Scroll View/Image_Bottom"));
}

}  // namespace
