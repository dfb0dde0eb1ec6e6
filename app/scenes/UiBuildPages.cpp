// The sliding pages of the screens' builders.
#include "app/scenes/AppClips.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiBuild {

// The card and its contents are children of one full-size page, so a clip or the canvas group acts
// on them together. The page is returned active; a caller that wants it hidden switches it off, as
// PrivacyPage does.
engine::Transform* SlidingPage(const std::string& name, engine::Transform* parent, engine::Vector2 card,
                               const std::string& title, const std::string& backCaption) {
    engine::GameObject* page = Node(name, parent, {1920, 1080});
    page->AddComponent<engine::CanvasGroup>();
    auto* animation = page->AddComponent<engine::Animation>();
    // The page stays where it was built until a screen plays one of the clips.
    animation->playAutomatically = false;
    AppClips::AddTo(animation, {"page_left_fadeout", "page_right_fadein", "page_right_fadeout", "page_left_fadein"});
    engine::Transform* t = page->transform();
    Card("Image_Card", t, card);
    // The title and the back button share this height, 80 units below the card's top edge: 390 for
    // a card 940 high.
    const float top = card.y / 2 - 80;
    // The 440 units taken off the width make room for the back button. On a card 1500 wide the
    // title starts at -530 and the button ends at -535, so they do not overlap.
    Label("Text_Title", t, {card.x - 440, 100}, {0, top}, title, 64, kInk);
    CaptionButton("Button_Back", t, {170, 90}, {-card.x / 2 + 130, top}, kOrange, backCaption, 40, kWhite);
    return t;
}

engine::Transform* PrivacyPage(engine::Transform* parent, const std::string& backCaption) {
    constexpr engine::Vector2 kCard{1500, 940};
    constexpr engine::Vector2 kView{1380, 700};
    engine::Transform* page = SlidingPage("Panel_Privacy", parent, kCard, "", backCaption);
    // The view spans y from 280 down to -420, below the title, whose box ends at 340, and above
    // the card's bottom edge at -470.
    ScrollView view = VerticalScrollView("Scroll View", page, kView, {0, -70});
    engine::Text* text =
        Label("Text", view.content, {kView.x - 60, 0}, {0, -20}, "", 40, kInk, engine::TextAnchor::UpperLeft);
    // With the pivot at the top, the text starts 20 units below the content's top and grows
    // downwards as the fitter sets its height. A centred pivot would push half of a long text up
    // out of the view.
    text->transform()->pivot = {0.5f, 1};
    text->lineSpacing = 1.15f;
    text->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // Hidden after its children are built; a screen must activate the page to show it.
    page->gameObject()->SetActive(false);
    return page;
}

engine::Button* MusicSwitch(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                            const std::string& caption, int fontSize) {
    engine::Button* button = CaptionButton("Button_Music", parent, size, position, kGreen, caption, fontSize, kWhite);
    // Moves the caption left to make room for the state: by 60 units on a button 420 wide. The
    // lookup depends on the child name that CaptionButton gives.
    button->gameObject()->FindChild("Text")->transform()->localPosition = {-size.x / 7, 0, 0};
    // The state's box ends 20 units from the button's right edge. Its font size is an integer
    // division, so 40 gives 33. "ON" is just the starting text; whoever handles the button keeps
    // it up to date.
    Label("Text_Enable", button->transform(), {120, size.y - 20}, {size.x / 2 - 80, 0}, "ON", fontSize * 5 / 6, kWhite);
    return button;
}

NewsPageParts NewsPage(engine::Transform* parent) {
    engine::GameObject* news = Panel("Panel_News", parent, {1500, 960}, {0, -20}, kPaper)->gameObject();
    news->AddComponent<engine::CanvasGroup>();
    AppClips::Attach(news, {"page_right_fadein", "page_right_fadeout"});
    engine::Transform* n = news->transform();
    PictureButton("Button_Back", n, {110, 110}, {-660, 400}, "back");
    engine::Text* title = Label("Text_Title", n, {900, 90}, {0, 400}, "", 60, kInk);
    ScrollView list = VerticalScrollView("Scroll View", n, {1360, 760}, {0, -60});
    // Stacks the rows and gives the content's size fitter a height to follow, which is what lets
    // the list scroll.
    auto* rows = list.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 20;
    rows->childAlignment = engine::TextAnchor::UpperCenter;

    // A row is as tall as its text: the date above the content, which takes as many lines as it needs.
    engine::GameObject* row = Panel("Item_News", n, {1300, 190}, {}, {1, 1, 1, 0.9f})->gameObject();
    // The template hangs on the page and not in the list, so it takes no place among the rows.
    // Copies belong in the list's content.
    auto* stack = row->AddComponent<engine::VerticalLayoutGroup>();
    // The 30 units at each side leave 1240 of the row's 1300, the width of both labels.
    // Vertically, padding and spacing add 50: a date 50 high and a content 150 high make a row of
    // 250.
    stack->padding = {30, 30, 20, 25};
    stack->spacing = 5;
    stack->childAlignment = engine::TextAnchor::UpperCenter;
    row->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Label("Text_Date", row->transform(), {1240, 50}, {}, "", 36, kOrange, engine::TextAnchor::MiddleLeft);
    engine::Text* content =
        Label("Text_Content", row->transform(), {1240, 120}, {}, "", 40, kInk, engine::TextAnchor::UpperLeft);
    // Two fitters work together: this one sizes the content to its text, and the row's own one
    // then follows the stack.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    row->SetActive(false);
    news->SetActive(false);
    return {news, title, row};
}

}  // namespace UiBuild
