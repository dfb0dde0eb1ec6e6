// The scroll view of the screens' builders.
#include "app/components/ScrollArrows.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace UiBuild {

namespace {

constexpr engine::Vector2 kArrowSize{72, 48};

}  // namespace

ScrollView VerticalScrollView(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position) {
    engine::GameObject* root = Node(name, parent, size, position);
    // Clear, but it takes the drags between the rows.
    engine::Image* viewport = Panel("Viewport", root->transform(), size, {}, {1, 1, 1, 0});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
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
        engine::Image* arrow = Picture(atTop ? "Image_Top" : "Image_Bottom", root->transform(), kArrowSize,
                                       {0, (size.y / 2 - kArrowSize.y / 2) * (atTop ? 1 : -1)},
                                       atTop ? "arrow_up" : "arrow_down");
        arrow->raycastTarget = false;
        (atTop ? arrows->top : arrows->bottom) = arrow->gameObject();
        arrow->gameObject()->SetActive(false);
    }
    return {scroll, content};
}

}  // namespace UiBuild
