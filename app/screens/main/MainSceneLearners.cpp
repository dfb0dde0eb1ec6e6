// The home screen's learner parts: the carousel, the two pads and the map chooser.
#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/main/MainPanel.h"
#include "app/screens/main/MainSceneParts.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using UiBuild::kInk;
using UiBuild::kWhite;

namespace MainScene {

namespace {

// Two rows of buttons need 2 × 290 + 34 = 614 of the 640 height. Four columns need 4 × 330 + 3 ×
// 40 = 1440 of the 1560 width; a fifth would need 1810 and overflow.
constexpr Vector2 kUserView{1560, 640};
constexpr Vector2 kUserButton{330, 290};
// The avatar template's own size, drawn at a scale that fits the button.
constexpr Vector2 kAvatar{320, 440};
constexpr engine::Color kNameBand{0.45f, 0.3f, 0.16f, 0.85f};

std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// An inactive page to be copied for the carousel; its grid places the buttons, so they need no
// positions of their own.
GameObject* UserPageTemplate(Transform* parent) {
    GameObject* page = UiBuild::Node("Panel_Page", parent, kUserView);
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kUserButton;
    grid->spacing = {40, 34};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Half a page per row makes two rows. The division drops a remainder, so an odd page size
    // would push one button into a third row.
    grid->constraintCount = MainPanel::kUsersPerPage / 2;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    return Hidden(page);
}

// The children are added back to front: border, paper, avatar, name band, name. The name node uses
// the panel's constant so that it can be found in a copy.
GameObject* UserButtonTemplate(Transform* parent) {
    engine::Image* face = UiBuild::Panel("Button_User", parent, kUserButton, {}, UiBuild::kBorder);
    // The paper is 12 smaller than the border in both directions, which leaves a rim of 6 on each
    // side. It takes no raycasts, so taps go to the border image that the button uses as its
    // target.
    UiBuild::Panel("Image_Face", face->transform(), {kUserButton.x - 12, kUserButton.y - 12}, {}, UiBuild::kPaper)
        ->raycastTarget = false;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // At 0.48 the avatar measures about 154 × 211 and reaches from y = -78 to 134, inside the
    // button's half height of 145. Its lower edge slips under the name band, whose top is at -65.
    UiBuild::Node("Panel_Avatar", face->transform(), kAvatar, {0, 28})->transform()->localScale = {0.48f, 0.48f, 1};
    UiBuild::Panel("Image_Name", face->transform(), {kUserButton.x - 20, 70}, {0, -100}, kNameBand)->raycastTarget = false;
    UiBuild::Label(MainPanel::kTextName, face->transform(), {kUserButton.x - 30, 64}, {0, -100}, "", 40, kWhite);
    return Hidden(face->gameObject());
}

}  // namespace

// Fills the home panel and hands the page, button and dot templates to the panel. They are
// parented to the home node, not to the carousel, so they do not count as its pages.
void BuildLearners(Transform* home, MainPanel& panel) {
    UiBuild::Label("Text_Pick", home, {900, 70}, {0, 300}, Say("user_pick"), 48, kInk);
    engine::PagingScrollView* view = UiBuild::PagingView(MainPanel::kUserView, home, kUserView, {0, -40}, 860);
    // The dots are placed relative to the view: -640 / 2 - 30 puts them 30 below its lower edge.
    UiBuild::Pagination(view, {0, -kUserView.y / 2 - 30});
    panel.userPageTemplate = UserPageTemplate(home);
    panel.userButtonTemplate = UserButtonTemplate(home);
    panel.pageDotTemplate = UiBuild::PageDotTemplate(home);

    Button("Button_UserManager", home, {380, 110}, {-700, -450}, UiBuild::kOrange, "user_manager");
    engine::Button* add = UiBuild::CaptionButton("Button_UserNew", home, {380, 110}, {700, -450}, UiBuild::kGreen,
                                                 Say("user_new"), 44, kWhite);
    // The hint for a device without learners: a word and a finger pointing down at the button.
    GameObject* hint = UiBuild::Node("Image", add->transform(), {520, 260}, {-60, 200});
    UiBuild::Label("Text", hint->transform(), {520, 64}, {0, 60}, Say("user_new_hint"), 42, kInk);
    engine::Image* finger = UiBuild::Picture("Image_Finger", hint->transform(), {110, 110}, {60, -50}, "finger");
    finger->raycastTarget = false;
    // Half a turn around z makes the picture point down.
    finger->transform()->localEulerAngles = {0, 0, 180};
    hint->SetActive(false);
}

void BuildPads(Transform* parent, MainPanel& panel) {
    Transform* pad = Dialog(MainPanel::kPanelPassword, parent, {900, 1000});
    UiBuild::Label("Text_Title", pad, {820, 80}, {0, 410}, "", 52, kInk);
    // The boxes stand at x = -225, -75, 75 and 225, centred on the pad. Their labels are appended
    // from left to right, so the index in passwordTexts is the position of the digit; a second
    // call would append four more.
    for (int i = 0; i < 4; ++i) {
        engine::Image* box = UiBuild::Panel("Image_Digit_" + std::to_string(i + 1), pad, {120, 130},
                                            {-225.0f + 150 * i, 280}, kWhite);
        box->raycastTarget = false;
        panel.passwordTexts.emplace_back(UiBuild::Label("Text", box->transform(), {120, 130}, {}, "", 80, kInk));
    }
    // 1 to 9 in three rows, then clear, 0 and backspace.
    const std::string bottom[] = {"Button_Delete", "Button_0", "Button_Backspace"};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            // The y axis points up, so each further row subtracts 120. Row 1, column 2 lands at
            // (230, 20) and gets the digit 1 × 3 + 2 + 1 = 6.
            const Vector2 at{-230.0f + 230 * column, 140.0f - 120 * row};
            if (row < 3) {
                const std::string digit = std::to_string(row * 3 + column + 1);
                UiBuild::CaptionButton("Button_" + digit, pad, {200, 100}, at, UiBuild::kGreen, digit, 60, kWhite);
            } else if (column == 1) {
                // Digits are literal captions, so they go through CaptionButton; Button would look
                // "0" up as a language key.
                UiBuild::CaptionButton(bottom[1], pad, {200, 100}, at, UiBuild::kGreen, "0", 60, kWhite);
            } else {
                Button(bottom[column], pad, {200, 100}, at, UiBuild::kOrange, column == 0 ? "delete_all" : "backspace", 44);
            }
        }
    Button("Button_OK", pad, {300, 110}, {-170, -410}, UiBuild::kGreen, "ok", 48);
    Button("Button_Cancel", pad, {300, 110}, {170, -410}, UiBuild::kRed, "cancel", 48);

    // Both dialogs hold a Text_Title, a Button_OK and a Button_Cancel, so a search by name has to
    // start at the dialog and not at their common parent.
    Transform* account = Dialog(MainPanel::kPanelPasswordID, parent, {1000, 560});
    UiBuild::Label("Text_Title", account, {900, 80}, {0, 170}, Say("account_password_title"), 52, kInk);
    engine::InputField* field =
        UiBuild::Field("InputField", account, {760, 100}, {0, 20}, Say("account_password_hint"), 40);
    field->contentType = engine::InputField::ContentType::Password;
    Button("Button_OK", account, {300, 110}, {-170, -170}, UiBuild::kGreen, "ok", 48);
    Button("Button_Cancel", account, {300, 110}, {170, -170}, UiBuild::kRed, "cancel", 48);
}

void BuildMapChooser(Transform* parent, MainPanel& panel) {
    Transform* chooser = Dialog(MainPanel::kPanelMap, parent, {1500, 880});
    UiBuild::Label("Text_Title", chooser, {800, 90}, {120, 360}, Say("choose_map"), 60, kInk);
    UiBuild::Panel("Image_Avatar", chooser, {360, 500}, {-520, -20}, {1, 1, 1, 0.7f})->raycastTarget = false;
    // Scaled by 1.05 the avatar measures 336 × 462, which stays inside the 360 × 500 frame at the
    // same position.
    UiBuild::Node("Panel_Avatar", chooser, kAvatar, {-520, -20})->transform()->localScale = {1.05f, 1.05f, 1};
    GameObject* maps = UiBuild::Node("Panel", chooser, {960, 680}, {180, -50});
    auto* grid = maps->AddComponent<engine::GridLayoutGroup>();
    // Two columns take 2 × 450 + 30 = 930 of the 960 width. Four rows take 4 × 120 + 3 × 26 = 558
    // of the 680 height and a fifth would need 704, so the area holds eight maps.
    grid->cellSize = {450, 120};
    grid->spacing = {30, 26};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    UiBuild::PictureButton("Button_Cancel", chooser, {110, 110}, {660, 360}, "close");
    // The template hangs on the chooser and not on the grid's node, so the grid holds no cell for
    // it.
    engine::Button* map = UiBuild::CaptionButton("Button_Map", chooser, {450, 120}, {}, UiBuild::kOrange, "", 44, kWhite);
    panel.mapButtonTemplate = Hidden(map->gameObject());
}

}  // namespace MainScene
