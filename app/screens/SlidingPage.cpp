/*
 * Moves full pages in and out with paired animation clips. Find collects a page's object,
 * animation and canvas group, and the slide methods work on those references; Forward and Back
 * combine two slides into one page change. Utils must exist before any slide, as its instance is
 * used unchecked.
 */
#include "app/screens/SlidingPage.h"

#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// A missing page is logged and returned with its references unset.
SlidingPage SlidingPage::Find(engine::Transform* root, const std::string& name, const std::string& who) {
    SlidingPage page;
    engine::Transform* found = root ? root->Find(name) : nullptr;
    if (!found) {
        engine::Log::Error(who + ": the scene lacks the page " + name);
        return page;
    }
    page.object = found->gameObject();
    page.animation = found->GetComponent<engine::Animation>();
    page.group = found->GetComponent<engine::CanvasGroup>();
    return page;
}

// The page is hidden only when the clip ends, so it stays visible while it moves.
void SlidingPage::SlideOut(const std::string& clip) const {
    engine::Ref<engine::GameObject> shown = object;
    Utils::Instance()->PlayAnimation(animation, clip, [shown] {
        if (engine::GameObject* left = shown.Get()) left->SetActive(false);
    });
}

// Activated and made fully opaque before the clip starts, whatever alpha the page was left with.
void SlidingPage::SlideIn(const std::string& clip) const {
    if (engine::GameObject* page = object.Get()) page->SetActive(true);
    if (engine::CanvasGroup* shown = group.Get()) shown->alpha = 1;
    Utils::Instance()->PlayAnimation(animation, clip);
}

// The new page enters from the right while the old one leaves to the left; Back mirrors this.
void SlidingPage::Forward(const SlidingPage& leaving, const SlidingPage& coming) {
    coming.SlideIn("page_right_fadein");
    leaving.SlideOut("page_left_fadeout");
}

void SlidingPage::Back(const SlidingPage& leaving, const SlidingPage& coming) {
    leaving.SlideOut("page_right_fadeout");
    coming.SlideIn("page_left_fadein");
}

// Either text may be missing from the page and is then skipped, but one that is found must carry a
// Text component.
void SlidingPage::FillPrivacy() const {
    engine::GameObject* page = object.Get();
    if (!page) return;
    if (engine::Transform* title = page->transform()->Find("Text_Title"))
        title->GetComponent<engine::Text>()->text = Language::LanguageService::Text("privacy_title");
    if (engine::Transform* text = page->transform()->Find("Scroll View/Viewport/Content/Text"))
        text->GetComponent<engine::Text>()->text = Language::LanguageService::Text("privacy_content");
}
