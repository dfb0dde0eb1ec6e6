#pragma once
#include <functional>

#include "engine/ui/ScrollRect.h"

namespace engine {

class Button;

// A horizontal scroll view that turns pages: the pages are the active
// children of its content, and a page is shown when its centre lies on the
// viewport's centre. A drag that ends more than swipeThreshold of the
// viewport's width away from the page it began on turns one page that way,
// else it snaps back; the snap eases over snapDuration seconds of unscaled
// time. Its previous and next buttons turn a page; the toggles under
// pagination (one per page) show which page is on. The page callback hears
// the page shown (from 0) when the view starts, whenever it settles on a page
// (the same page again included) and when it is reloaded. Each whole notch of
// the mouse wheel turns a page: down or right to the next, up or left back
// (a touchpad's small steps add up to notches).
class PagingScrollView : public ScrollRect {
public:
    ZG_CLONEABLE(PagingScrollView)

    PagingScrollView() {
        vertical = false;
        inertia = false;
        clamped = false;
    }

    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Transform> pagination;
    float snapDuration = 0.25f;
    float swipeThreshold = 0.15f;
    std::function<void(int)> pageCallback;

    int currentPage() const { return page_; }
    int pageCount() const;
    // Shows the page at once and reports it.
    void JumpToPage(int page);
    // Slides to the page and reports it when it settles.
    void ScrollToPage(int page);
    void Previous() { ScrollToPage(page_ - 1); }
    void Next() { ScrollToPage(page_ + 1); }
    // Takes the pages as the content now holds them, shows the current one
    // (kept within the new count) at once and reports it.
    void Reload();

    void Start() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void AfterMovement() override;

private:
    void Wire();
    // The content x offset (in viewport space) that centres the page.
    float OffsetTo(int page) const;
    void Settle();
    void ShowDots();

    int page_ = 0;
    int dragStartPage_ = 0;
    bool wired_ = false;
    bool snapping_ = false;
    float snapFrom_ = 0;
    float snapMoved_ = 0;
    float snapDistance_ = 0;
    double snapStart_ = 0;
    // The wheel's turn not yet spent on a page, in notches towards the next page.
    float wheel_ = 0;
};

}  // namespace engine
