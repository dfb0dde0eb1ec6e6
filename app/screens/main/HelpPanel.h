#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/components/PageReport.h"
#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class PagingScrollView;
class Text;
}  // namespace engine

// The picture help of the scene "Help", loaded on top of the screen that
// opens it: the pictures "Helps/help_" + type + "_" + n (n = 1, 2, … up to
// the first one missing) as horizontal pages, a pointing finger on the pages
// of the set's finger table, page dots, the localized text of the page shown
// ("help_" + type + "_" + page) and two ways out, Start and Back.
class HelpPanel : public engine::Component {
public:
    // The finger on one page: its place in the page, which finger (1 or 2;
    // 0 for none) and its turn in degrees about the axis facing the viewer.
    struct Finger {
        float x, y;
        int finger;
        float rotation;
    };

    // Scene-set, in order: a page-dot template, the text under the pages, a
    // help-page template (an image with its finger in the hidden child
    // "Image") and the two finger pictures.
    engine::Ref<engine::GameObject> pageDotTemplate;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::GameObject> helpPageTemplate;
    std::array<engine::SpriteRef, 2> fingerSprites;

    // Run once when the learner leaves with Start; cleared on either way out.
    static inline std::function<void()> finalCB;
    // The help set, set by the opener before it loads the scene: "id" (home
    // screen), "user" (stage map), "learn" (learning record).
    static inline std::string type;

    // The finger table of a help set, one row per page from page 1; empty for a set without one.
    static const std::vector<Finger>& Fingers(const std::string& set);
    // Sets the help set and loads the help on top of the screen that opens it.
    static void Open(const std::string& set);
    // The picture of page n (from 1) of a set; none when the resources hold none.
    static engine::SpriteRef Picture(const std::string& set, int page);

    void Start() override;

private:
    void AddPage(const engine::SpriteRef& picture, int page);
    void OnPage(int page);
    void Leave(bool start);

    engine::Ref<engine::PagingScrollView> view_;
    PageReport pages_;
    BackAction startAction_;
    BackAction backAction_;
};
