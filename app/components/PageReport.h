#pragma once

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class PagingScrollView;
}  // namespace engine

// What a screen keeps of the page its paging view reports: the page shown
// last and the last page index. A report of a new page shows the view's
// previous arrow unless it is the first page and its next arrow unless it is
// the last. The screens that lay out pages set their dots here too.
class PageReport {
public:
    // After the pages are (re)built: no page shown yet, `pages` pages.
    void Reset(int pages);
    // Takes page `page`; false when it is the page shown already.
    bool Report(engine::PagingScrollView& view, int page);
    int shown() const { return shown_; }

    // Removes the view's page dots and, with 2 or more pages, adds one per page from the template.
    static void SetDots(engine::PagingScrollView& view, const engine::GameObject* dotTemplate, int pages);

private:
    int shown_ = -1;
    int last_ = 0;
};
