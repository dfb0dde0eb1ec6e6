/*
 * Turns pages on top of ScrollRect's movement. Buttons, drags and the wheel end in ScrollToPage,
 * which sets page_ at once and records a slide; AfterMovement, run from ScrollRect's LateUpdate,
 * carries it out over the following frames. JumpToPage moves without a slide. Both ways finish in
 * Settle, which updates the dots and then calls the callback.
 */
#include "engine/ui/PagingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

std::vector<Transform*> ActiveChildren(const Transform* t) {
    std::vector<Transform*> out;
    if (!t) return out;
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(t->GetChild(i));
    return out;
}

}  // namespace

int PagingScrollView::pageCount() const { return static_cast<int>(ActiveChildren(content.Get()).size()); }

// A page outside the range gives 0, so the content stays put. With the viewport's centre at 0 and
// the page's at 300, the result is -300: the content must move left.
float PagingScrollView::OffsetTo(int page) const {
    auto pages = ActiveChildren(content.Get());
    if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
    Transform* p = pages[page];
    Rect r = RectUtility::RectIn(p, p->rect(), viewTransform());
    Rect v = viewBounds();
    return (v.x + v.width * 0.5f) - (r.x + r.width * 0.5f);
}

// Runs from both Start and Reload, whichever comes first; the flag keeps a button from getting two
// listeners. The listeners hold a Ref, so a click after the view is gone does nothing.
void PagingScrollView::Wire() {
    if (wired_) return;
    wired_ = true;
    Ref<PagingScrollView> self(this);
    if (Button* b = previousButton.Get()) b->onClick.AddListener([self] {
        if (self) self->Previous();
    });
    if (Button* b = nextButton.Get()) b->onClick.AddListener([self] {
        if (self) self->Next();
    });
}

void PagingScrollView::Start() {
    Wire();
    Reload();
}

void PagingScrollView::JumpToPage(int page) {
    int count = pageCount();
    snapping_ = false;
    StopMovement();
    // Empty content is handled apart because clamp needs an upper bound of at least 0. The
    // callback still hears page 0 then.
    page_ = count == 0 ? 0 : std::clamp(page, 0, count - 1);
    MoveContent({OffsetTo(page_), 0}, false);
    Settle();
}

// Out-of-range pages are clamped, so Previous on the first page slides to that page again and
// reports it.
void PagingScrollView::ScrollToPage(int page) {
    int count = pageCount();
    if (count == 0) return;
    page_ = std::clamp(page, 0, count - 1);
    // A page turned any way spends what the wheel had not yet turned.
    wheel_ = 0;
    StopMovement();
    snapping_ = true;
    snapDistance_ = OffsetTo(page_);
    snapMoved_ = 0;
    snapStart_ = Time::unscaledTimeAsDouble();
}

void PagingScrollView::Reload() {
    Wire();
    JumpToPage(page_);
}

void PagingScrollView::Settle() {
    ShowDots();
    if (pageCallback) Engine::SafeCall([&] { pageCallback(page_); });
}

void PagingScrollView::ShowDots() {
    auto dots = ActiveChildren(pagination.Get());
    // A dot without a Toggle is skipped but still takes up an index.
    for (size_t i = 0; i < dots.size(); ++i)
        if (auto* toggle = dots[i]->gameObject()->GetComponent<Toggle>())
            toggle->SetIsOn(static_cast<int>(i) == page_);
}

void PagingScrollView::OnBeginDrag(PointerEventData& data) {
    snapping_ = false;
    // If a slide was under way, page_ is already its target, so the drag counts from there.
    dragStartPage_ = page_;
    ScrollRect::OnBeginDrag(data);
}

void PagingScrollView::OnEndDrag(PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    StopMovement();
    // How far left of the centre the drag carried the start page, as a share of the viewport.
    float width = viewBounds().width;
    float moved = width > 0 ? OffsetTo(dragStartPage_) / width : 0;
    int target = dragStartPage_;
    // In a viewport 400 wide, a drag of 80 to the left gives 0.2, which passes a threshold of 0.15
    // and turns to the next page. A target past either end is clamped by ScrollToPage.
    if (moved > swipeThreshold) target = dragStartPage_ + 1;
    if (moved < -swipeThreshold) target = dragStartPage_ - 1;
    ScrollToPage(target);
}

void PagingScrollView::OnScroll(PointerEventData& data) {
    if (isDragging()) return;
    Vector2 turn = data.scrollDelta;
    const float towardsNext = std::fabs(turn.x) > std::fabs(turn.y) ? turn.x : -turn.y;
    // A turn the other way starts afresh.
    if (towardsNext * wheel_ < 0) wheel_ = 0;
    wheel_ += towardsNext;
    if (std::fabs(wheel_) < 1) return;
    // Steps of 0.4 add up to 1.2 on the third, which truncates to one page; ScrollToPage then
    // drops the remaining 0.2.
    ScrollToPage(page_ + static_cast<int>(wheel_));
}

void PagingScrollView::AfterMovement() {
    if (!snapping_) return;
    float t = snapDuration > 0
                  ? Clamp01(static_cast<float>((Time::unscaledTimeAsDouble() - snapStart_) / snapDuration))
                  : 1.0f;
    // Fast at first, slow at the end: halfway through the time, 0.75 of the distance is covered.
    // Each frame moves by the difference from what was already moved.
    float eased = 1 - (1 - t) * (1 - t);
    float step = snapDistance_ * eased - snapMoved_;
    snapMoved_ += step;
    MoveContent({step, 0}, false);
    if (t >= 1) {
        // Cleared before Settle, so that a callback may start a new slide. The page is measured
        // again to take up rounding and any layout change during the slide.
        snapping_ = false;
        MoveContent({OffsetTo(page_), 0}, false);
        Settle();
    }
}

void PagingScrollView::RemapReferences(const CloneMap& map) {
    ScrollRect::RemapReferences(map);
    previousButton = map.Map(previousButton.Get());
    nextButton = map.Map(nextButton.Get());
    pagination = map.Map(pagination.Get());
    // Lets the next Wire attach listeners to the remapped buttons.
    wired_ = false;
}

}  // namespace engine
