// The learner manager's information and statistics pages and their row templates.
#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/progress/UserManagerPanel.h"
#include "app/screens/progress/UserManagerScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Transform;

namespace UserManagerScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
constexpr engine::Color kCover{0.9f, 0.95f, 0.88f, 1};
constexpr engine::Color kBanner{0.36f, 0.6f, 0.42f, 1};
constexpr engine::Color kTrack{0.85f, 0.8f, 0.7f, 1};
constexpr engine::Color kBar = UiBuild::kGreen;
constexpr engine::Color kSymbolCard{0.98f, 0.92f, 0.75f, 1};
// Shared by columns, rows and headings so that their edges line up inside the 1700-wide list.
constexpr float kWidth = 1600;

// A column of rows that grows with them.
Transform* Column(const std::string& name, Transform* parent, float spacing) {
    // Starts with no height. The fitter sets it from the preferred height of the rows, so an empty
    // column takes up no room of its own and the parts below move down as rows are added.
    engine::GameObject* column = UiBuild::Node(name, parent, {kWidth, 0});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = engine::TextAnchor::UpperCenter;
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return column->transform();
}

// A page over the list: a cover, its title "Text", "Button_Back" and a list whose content lines up its parts.
engine::GameObject* Page(const std::string& name, Transform* root, Transform*& content) {
    engine::Image* page = UiBuild::Panel(name, root, {6000, 6000}, {}, kCover);
    Transform* t = page->transform();
    engine::Image* banner = UiBuild::Panel("Image_Title", t, {800, 120}, {0, 455}, kBanner);
    banner->raycastTarget = false;
    // The title and the back button are direct children of the page and use the panel's name
    // constants, because the panel finds them by those names when it fills and opens a page.
    UiBuild::Label(UserManagerPanel::kPageTitle, t, {780, 120}, {0, 455}, "", 56, kWhite);
    UiBuild::PictureButton(UserManagerPanel::kBack, t, {120, 120}, {-860, 455}, "button_back");
    // Handed back through the reference parameter so that the caller can add the page's parts to
    // the scrolling area.
    content = UiBuild::VerticalScrollView(UserManagerPanel::kPageList, t, {1700, 850}, {0, -75}).content;
    auto* parts = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    parts->spacing = 24;
    parts->padding = {0, 0, 10, 10};
    parts->childAlignment = engine::TextAnchor::UpperCenter;
    // Pages start hidden; UserManagerPanel::ShowPage activates them.
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

// "Panel" with a track and the bar "Image" over it, then "Text_Percent" after
// it: in the panel for a map row, beside it for a unit row.
void PercentBar(Transform* row, float x, float width, bool percentInPanel) {
    // For a width of 700 the panel is 860 wide. The bars start at its left edge, -430, and end at
    // 270; the label is centred at 430 - 70 = 360 and covers 290 to 430, so a full bar never
    // reaches the number.
    Transform* panel = UiBuild::Node("Panel", row, {width + 160, 60}, {x, 0})->transform();
    UiBuild::Bar("Image_Track", panel, {width, 44}, {-(width + 160) / 2, 0}, kTrack);
    // Created after the track so that it draws over it. Its horizontal scale is the ratio, which
    // is why it must be placed by its left end and carry the name "Image" under "Panel".
    UiBuild::Bar("Image", panel, {width, 44}, {-(width + 160) / 2, 0}, kBar);
    float labelX = (width + 160) / 2 - 70;
    // Both choices put the label in the same spot: 360 inside a panel at x = 340 is 700 in the
    // row. Only the parent differs, because map rows are read through "Panel/Text_Percent" and
    // unit rows through "Text_Percent".
    UiBuild::Label("Text_Percent", percentInPanel ? panel : row, {140, 60}, {percentInPanel ? labelX : x + labelX, 0},
                   "0%", 40, kInk, engine::TextAnchor::MiddleRight);
}

// Makes the paper background of a row template. It stays inactive, so the template itself is not
// seen among the rows made from it.
engine::GameObject* Row(const std::string& name, Transform* root, float height) {
    engine::Image* row = UiBuild::Panel(name, root, {kWidth, height}, {}, kPaper);
    row->gameObject()->SetActive(false);
    return row->gameObject();
}

void Heading(const std::string& name, Transform* parent, const char* text) {
    UiBuild::Label(name, parent, {kWidth, 70}, {}, text, 44, kInk, engine::TextAnchor::MiddleLeft);
}

}  // namespace

// Builds both pages and the three row templates and stores them in the panel. Object names are
// part of the contract, since the panel finds labels, bars and pictures by path. Templates hang
// under root rather than in the lists, so emptying a list cannot remove them.
void BuildPages(Transform* root, UserManagerPanel& panel) {
    Transform* content = nullptr;
    engine::GameObject* info = Page("Panel_Info", root, content);
    Transform* top = UiBuild::Node("Panel_Top", content, {kWidth, 400})->transform();
    UiBuild::Panel("Image", top, {kWidth, 400}, {}, kPaper)->raycastTarget = false;
    // A holder of its own, apart from the card image, because its children are all removed before
    // each avatar is loaded. Scaled by 0.8, its height of 440 becomes 352 and fits the 400-high
    // card.
    UiBuild::Node("Panel_Avatar", top, {320, 440}, {-620, -10})->transform()->localScale = {0.8f, 0.8f, 1};
    const char* texts[] = {"Text_Register", "Text_Last", "Text_Today", "Text_Total"};
    // Four lines, 90 apart and centred on the card: y is 135, 45, -45 and -135.
    for (int i = 0; i < 4; ++i)
        UiBuild::Label(texts[i], top, {1000, 70}, {120, 135.0f - i * 90}, "", 44, kInk, engine::TextAnchor::MiddleLeft);
    Heading("Text_Maps", content, "各地圖正確率（點一下看詳細）");
    Column("Panel_Medium", content, 14);
    panel.infoPanel = info;

    engine::GameObject* map = Row("Panel_Map", root, 120);
    // The whole row is the button, with its paper image as the click target; a click opens the
    // statistics of that map.
    auto* button = map->AddComponent<engine::Button>();
    button->targetGraphic = map->GetComponent<engine::Image>();
    UiBuild::Label("Text", map->transform(), {560, 100}, {-480, 0}, "", 44, kInk, engine::TextAnchor::MiddleLeft);
    PercentBar(map->transform(), 340, 700, true);
    panel.mapTemplate = map;

    engine::GameObject* statistic = Page("Panel_Statistic", root, content);
    // An outer column holds both headings and both lists. As the unit list grows, the confusion
    // heading and its list move down with it.
    Transform* bottom = Column("Panel_Bottom", content, 20);
    Heading("Text_Units", bottom, "各單元正確率");
    // The rows get a column separate from the headings, so clearing the rows for another map
    // leaves the headings in place.
    Column("Panel_Units", bottom, 12);
    Heading("Text_Confuses", bottom, "最容易混淆的符號");
    Column("Panel_Confuses", bottom, 12);
    panel.statisticPanel = statistic;

    engine::GameObject* unit = Row("Panel_Unit", root, 100);
    // Unit rows only show results, so unlike map rows they take no clicks.
    unit->GetComponent<engine::Image>()->raycastTarget = false;
    UiBuild::Label("Text_Unit", unit->transform(), {560, 90}, {-480, 0}, "", 42, kInk, engine::TextAnchor::MiddleLeft);
    PercentBar(unit->transform(), 340, 700, false);
    panel.unitTemplate = unit;

    engine::GameObject* confuse = Row("Panel_Confuse", root, 150);
    confuse->GetComponent<engine::Image>()->raycastTarget = false;
    // The cards are centred at -600 and -340, with the arrow sign halfway at -470. Each card is
    // 130 wide, leaving 130 between them for the 120-wide sign.
    for (int side = 0; side < 2; ++side) {
        engine::Image* card = UiBuild::Panel("Image_" + std::to_string(side + 1), confuse->transform(), {130, 130},
                                             {-600.0f + side * 260, 0}, kSymbolCard);
        card->raycastTarget = false;
        // The picture given here is only a start value; ShowConfuses replaces the sprite or hides
        // the object, reaching it as "Image_1/Image" or "Image_2/Image".
        UiBuild::Picture("Image", card->transform(), {110, 110}, {}, "symbol_01")->raycastTarget = false;
    }
    UiBuild::Label("Text_And", confuse->transform(), {120, 130}, {-470, 0}, "⇄", 64, kInk);
    UiBuild::Label("Text_Percent", confuse->transform(), {300, 100}, {0, 0}, "", 48, kInk);
    panel.confuseTemplate = confuse;
}

}  // namespace UserManagerScene
