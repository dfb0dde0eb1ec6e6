// The sliding pages of the screens' builders.
#include "app/scenes/AppClips.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

namespace UiBuild {

engine::Transform* SlidingPage(const std::string& name, engine::Transform* parent, engine::Vector2 card,
                               const std::string& title, const std::string& backCaption) {
    engine::GameObject* page = Node(name, parent, {1920, 1080});
    page->AddComponent<engine::CanvasGroup>();
    auto* animation = page->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    AppClips::AddTo(animation, {"page_left_fadeout", "page_right_fadein", "page_right_fadeout", "page_left_fadein"});
    engine::Transform* t = page->transform();
    Card("Image_Card", t, card);
    const float top = card.y / 2 - 80;
    Label("Text_Title", t, {card.x - 440, 100}, {0, top}, title, 64, kInk);
    CaptionButton("Button_Back", t, {170, 90}, {-card.x / 2 + 130, top}, kOrange, backCaption, 40, kWhite);
    return t;
}

engine::Transform* PrivacyPage(engine::Transform* parent, const std::string& backCaption) {
    constexpr engine::Vector2 kCard{1500, 940};
    constexpr engine::Vector2 kView{1380, 700};
    engine::Transform* page = SlidingPage("Panel_Privacy", parent, kCard, "", backCaption);
    ScrollView view = VerticalScrollView("Scroll View", page, kView, {0, -70});
    engine::Text* text =
        Label("Text", view.content, {kView.x - 60, 0}, {0, -20}, "", 40, kInk, engine::TextAnchor::UpperLeft);
    text->transform()->pivot = {0.5f, 1};
    text->lineSpacing = 1.15f;
    text->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    page->gameObject()->SetActive(false);
    return page;
}

}  // namespace UiBuild
