// Layout and hit tests on a screen of 300 widgets: a grid of 200 buttons with
// labels, a scrolling list of 60 rows and 40 loose images under canvas
// groups, with a pop-up canvas on top.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Layout groups place the buttons and rows themselves, so those callers leave `at` at the parent's
// origin; the other callers that pass it set a fixed place.
GameObject* Rect(const std::string& name, Transform* parent, Vector2 size, Vector2 at = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->sizeDelta = size;
    g->transform()->localPosition = {at.x, at.y, 0};
    return g;
}

struct Screen300 {
    Transform* root;
    Transform* grid;
};

// Needs a live Harness, which both benchmarks create first. It adds 502 graphics: 200 button
// images and their 200 labels, 60 rows, 40 loose images, the viewport's image and the dialog's.
Screen300 Build() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    Transform* root = canvasObject->transform();

    GameObject* grid = Rect("Panel_Grid", root, {1100, 1000}, {-380, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Ten columns fit the 1100 width (10 * 100 + 9 * 10 = 1090), so 200 buttons make 20 rows, 1790
    // high, which run past the panel's 1000.
    layout->cellSize = {100, 80};
    layout->spacing = {10, 10};
    for (int i = 0; i < 200; ++i) {
        GameObject* button = Rect("Button_" + std::to_string(i), grid->transform(), {100, 80});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        auto* label = Rect("Text", button->transform(), {90, 70})->AddComponent<Text>();
        label->text = "ㄅㄆㄇ";
        // With the label out of hit tests, a point over it goes to the button's own image.
        label->raycastTarget = false;
    }

    GameObject* view = Rect("Scroll View", root, {500, 900}, {650, 0});
    GameObject* viewport = Rect("Viewport", view->transform(), {500, 900});
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask2D>();
    // The height starts at 0 and comes from the fitter below. With the pivot on the top edge,
    // placed at 450 (half the viewport's 900), the list grows downwards: 60 rows of 90 and 59 gaps
    // of 8 make 5872.
    GameObject* content = Rect("Content", viewport->transform(), {500, 0}, {0, 450});
    content->transform()->pivot = {0.5f, 1};
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 8;
    list->childControlWidth = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 60; ++i) Rect("Row_" + std::to_string(i), content->transform(), {500, 90})->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->transform();
    scroll->viewport = viewport->transform();

    GameObject* decor = Rect("Panel_Decor", root, {1920, 1080});
    // These images are still drawn and collected, but a point over them falls through to what lies
    // beneath.
    decor->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Steps of 45 under a width of 60 make neighbours overlap by 15; the centres run from -900 to
    // 855.
    for (int i = 0; i < 40; ++i)
        Rect("Image_" + std::to_string(i), decor->transform(), {60, 60}, {-900.0f + 45 * i, 500})->AddComponent<Image>();

    GameObject* popup = GameObject::Create("Canvas_Popup");
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->sortingOrder = 10;
    Rect("Dialog", popup->transform(), {300, 200}, {0, 300})->AddComponent<Image>();
    return {root, grid->transform()};
}

// Screen points spread over the grid, the list, the dialog and empty space.
std::vector<Vector2> Probes() {
    std::vector<Vector2> points;
    // A diagonal from (50, 60) to (1817, 953).
    for (int i = 0; i < 20; ++i) points.push_back({50.0f + 93 * i, 60.0f + 47 * i});
    return points;
}

void BM_LayoutAndHitTest300Widgets(benchmark::State& state) {
    testing::Harness h;
    Screen300 s = Build();
    // The first frame runs before the timing, so the setup work it does is not measured.
    h.Step();
    auto probes = Probes();
    int hits = 0;
    float width = 1100;
    for (auto _ : state) {
        // Both widths still hold ten columns, so each pass lays out the same grid shape.
        width = width == 1100 ? 1101 : 1100;  // a changed size makes every cell move
        s.grid->sizeDelta.x = width;
        // The rebuild comes before the collect, so the hit tests see this pass's rectangles. The
        // pop-up has its own root and is not rebuilt here.
        LayoutRebuilder::ForceRebuildLayoutImmediate(s.root);
        // Collected once per pass and shared by all 20 points.
        auto items = DrawList::Collect();
        for (Vector2 p : probes) hits += GraphicRaycaster::Raycast(items, p, nullptr).isValid() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["graphics"] = static_cast<double>(DrawList::Collect().size());
    state.counters["probes"] = static_cast<double>(probes.size());
}
BENCHMARK(BM_LayoutAndHitTest300Widgets)->Unit(benchmark::kMicrosecond);

// A whole frame of that screen while a finger taps the buttons.
void BM_FrameWithTapOn300Widgets(benchmark::State& state) {
    testing::Harness h;
    Build();
    h.Step();
    bool down = false;
    int i = 0;
    for (auto _ : state) {
        // The steps match the grid's pitch of 110 by 90. Tap 37 lands at (870, 570), and the
        // points repeat after 50 taps.
        Vector2 at{100.0f + 110 * (i % 10), 300.0f + 90 * (i / 10 % 5)};
        if (down) {
            Input::PostPointerUp(at);
            // Moves on only after the release, so press and release share one point and a tap
            // takes two frames, one per iteration.
            ++i;
        } else {
            Input::PostPointerDown(at);
        }
        down = !down;
        h.Step();
    }
}
BENCHMARK(BM_FrameWithTapOn300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
