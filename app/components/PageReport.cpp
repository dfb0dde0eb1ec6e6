/*
 * Tracks the page a paging view shows, switches its arrows at both ends and builds its dots. Reset
 * has to come before the first Report of a new layout, because it sets the last index that the
 * next arrow is judged by.
 */
#include "app/components/PageReport.h"

#include <algorithm>

#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagingScrollView.h"

void PageReport::Reset(int pages) {
    // No page has index -1, so the first report after a reset goes through even for the page shown
    // before.
    shown_ = -1;
    // Zero pages count like one: last_ is 0 and page 0 hides both arrows.
    last_ = std::max(0, pages - 1);
}

bool PageReport::Report(engine::PagingScrollView& view, int page) {
    if (page == shown_) return false;
    engine::Button* previous = view.previousButton.Get();
    engine::Button* next = view.nextButton.Get();
    if (previous) previous->gameObject()->SetActive(page != 0);
    if (next) next->gameObject()->SetActive(page != last_);
    shown_ = page;
    return true;
}

void PageReport::SetDots(engine::PagingScrollView& view, const engine::GameObject* dotTemplate, int pages) {
    engine::Transform* dots = view.pagination.Get();
    if (!dots) return;
    if (Utils* utils = Utils::Instance()) utils->RemoveAllChild(dots);
    if (pages < 2 || !dotTemplate) return;
    for (int i = 0; i < pages; ++i) {
        engine::GameObject* dot = engine::GameObject::Instantiate(dotTemplate, dots);
        dot->SetName(dotTemplate->name() + "_" + std::to_string(i + 1));
        dot->transform()->localScale = engine::Vector3::One();
        dot->transform()->localPosition = {0, 0, 0};
        dot->SetActive(true);
    }
}
