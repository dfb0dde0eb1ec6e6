// The scroll view of the screens' builders.
#include "app/components/ScrollArrows.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace UiBuild {

namespace {

constexpr engine::Vector2 kArrowSize{72, 48};
// Used for the dot template and for the height of the row of dots, so the two stay in step.
constexpr float kDot = 34;

}  // namespace

// The root carries the scrolling and the arrows, the viewport clips, and the content moves inside
// it. The arrows are children of the root, so they neither scroll away nor get clipped.
ScrollView VerticalScrollView(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position) {
    engine::GameObject* root = Node(name, parent, size, position);
    // Clear, but it takes the drags between the rows.
    engine::Image* viewport = Panel("Viewport", root->transform(), size, {}, {1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The height starts at 0 and the pivot set next is the top middle, so y = size.y / 2 puts the
    // content's top on the viewport's top: 350 in a view 700 high. The content then grows
    // downwards.
    engine::Transform* content = Node("Content", viewport->transform(), {size.x, 0}, {0, size.y / 2})->transform();
    content->pivot = {0.5f, 1};
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport->transform();
    scroll->horizontal = false;

    auto* arrows = root->AddComponent<ScrollArrows>();
    arrows->scroll = scroll;
    for (bool atTop : {true, false}) {
        // Half an arrow's height is taken off so that the arrow lies just inside the edge: in a
        // view 700 high the centres are at 350 - 24 = 326 and at -326. Being made after the
        // viewport, the arrows are drawn over the rows.
        engine::Image* arrow = Picture(atTop ? "Image_Top" : "Image_Bottom", root->transform(), kArrowSize,
                                       {0, (size.y / 2 - kArrowSize.y / 2) * (atTop ? 1 : -1)},
                                       atTop ? "arrow_up" : "arrow_down");
        // A drag that starts on an arrow goes through to the viewport below.
        arrow->raycastTarget = false;
        (atTop ? arrows->top : arrows->bottom) = arrow->gameObject();
        // Both start hidden, and ScrollArrows holds them to show when needed.
        arrow->gameObject()->SetActive(false);
    }
    return {scroll, content};
}

engine::PagingScrollView* PagingView(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 position, float arrowX) {
    engine::GameObject* root = Node(name, parent, size, position);
    engine::Image* viewport = Panel("Viewport", root->transform(), size, {}, {1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Starts as wide as the viewport, with its left middle on the viewport's left edge: x = -600
    // for a view 1200 wide. As pages are added the fitter widens it to the right, and the first
    // page stays in place.
    engine::Transform* content = Node("Content", viewport->transform(), size, {-size.x / 2, 0})->transform();
    content->pivot = {0, 0.5f};
    content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* view = root->AddComponent<engine::PagingScrollView>();
    view->content = content;
    view->viewport = viewport->transform();
    // The buttons hang on the root, outside the mask, so arrowX may be more than half the view's
    // width without the buttons being cut off.
    view->previousButton = PictureButton("Button_Left", root->transform(), {120, 120}, {-arrowX, 0}, "back");
    view->nextButton = PictureButton("Button_Right", root->transform(), {120, 120}, {arrowX, 0}, "next");
    view->previousButton->gameObject()->SetActive(false);
    view->nextButton->gameObject()->SetActive(false);
    return view;
}

// Call this after PagingView: it hangs the row on the view and registers it there, so the view can
// set the dots. The row itself starts empty.
engine::Transform* Pagination(engine::PagingScrollView* view, engine::Vector2 position) {
    engine::Transform* dots = Node("Panel_Pagination", view->transform(), {900, kDot + 10}, position)->transform();
    auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With dots of 34 units, n dots need 58n - 24: five take 266 units, and 15 are the most that
    // fit in the 900.
    row->spacing = 24;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    view->pagination = dots;
    return dots;
}

engine::GameObject* PageDotTemplate(engine::Transform* parent) {
    engine::Image* ring = Picture("Toggle_Page", parent, {kDot, kDot}, {}, "dot");
    ring->color = kBorder;
    // The same picture again, 12 units smaller and centred, so a rim of 6 units in the border
    // colour stays visible around the fill.
    engine::Image* fill = Picture("Checkmark", ring->transform(), {kDot - 12, kDot - 12}, {}, "dot");
    fill->color = kOrange;
    fill->raycastTarget = false;
    auto* toggle = ring->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = ring;
    // The toggle shows the fill while it is on; the ring stays visible either way.
    toggle->graphic = fill;
    toggle->SetIsOnWithoutNotify(false);
    // The view sets the dots; a tap on one turns no page.
    toggle->interactable = false;
    ring->gameObject()->SetActive(false);
    return ring->gameObject();
}

}  // namespace UiBuild
