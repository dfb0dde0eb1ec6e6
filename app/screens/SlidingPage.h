#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

// A page of a screen that slides with the page clips: forward,
// "page_left_fadeout" on the page that leaves and "page_right_fadein" on the
// one that comes; back, "page_right_fadeout" and "page_left_fadein". A page
// that slides out is deactivated once its clip has ended.
struct SlidingPage {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::CanvasGroup> group;

    // The page `name` under the root; an empty page (logged as a fault of `who`) when there is none.
    static SlidingPage Find(engine::Transform* root, const std::string& name, const std::string& who);
    // Plays the clip on the page, then deactivates it.
    void SlideOut(const std::string& clip) const;
    // Activates the page, shows it whole and plays the clip on it.
    void SlideIn(const std::string& clip) const;
    // From the page shown to the next one, and back.
    static void Forward(const SlidingPage& leaving, const SlidingPage& coming);
    static void Back(const SlidingPage& leaving, const SlidingPage& coming);
    // Sets the privacy page's title and text from the localized texts.
    void FillPrivacy() const;
};
