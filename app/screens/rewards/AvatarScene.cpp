/*
 * Builds the avatar editor's object tree in code and wires it to an AvatarPanel component. Build
 * makes the canvas, cover, title and back button, then passes the canvas transform and the panel
 * to three helpers, for the avatar stage, the two menus and the item list; each stores what it
 * creates in the panel's public fields. No listeners are attached here, so what a tap does is up
 * to the panel. Register enters Build under SCENE_AVATAR unless that name is already registered.
 */
#include "app/screens/rewards/AvatarScene.h"

#include <array>
#include <string>

#include "app/scenes/PanelAvatarTemplate.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/rewards/AvatarPanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::Transform;

namespace AvatarScene {

namespace {

constexpr engine::Color kCover{0.86f, 0.94f, 0.98f, 1};
constexpr engine::Color kStage{0.98f, 0.96f, 0.9f, 1};
constexpr engine::Color kEdge{0.55f, 0.72f, 0.86f, 1};
constexpr engine::Color kBanner{0.33f, 0.6f, 0.86f, 1};
constexpr engine::Color kCancel{0.93f, 0.56f, 0.24f, 1};
// A part button that is not interactable is the part being shown.
constexpr engine::Color kChosen{1.0f, 0.78f, 0.45f, 1};
constexpr engine::Vector2 kCell{190, 190};
// Shared centre of the right-hand column: title, part menu, colour menu and item list all use it,
// while the avatar stage sits at -600.
constexpr float kListX = 330;

// Indexed by part, so the order is fixed by AvatarPanel: element 8 is its kHat and element 9 its
// kAccessory.
const std::array<const char*, Avatar2D::kPartCount> kPartNames = {"臉", "眉毛", "眼睛", "鼻子", "嘴巴",
                                                                  "頭髮", "衣服", "褲子", "帽子", "配件"};
const std::array<engine::Color, AvatarPanel::kColorCount> kSkins = {
    {{1.0f, 0.87f, 0.77f, 1}, {0.96f, 0.78f, 0.62f, 1}, {0.82f, 0.6f, 0.44f, 1}, {0.6f, 0.42f, 0.3f, 1}}};

void BuildAvatar(Transform* t, AvatarPanel& panel) {
    engine::Image* edge = UiBuild::Panel("Image_Stage", t, {620, 740}, {-600, 0}, kEdge);
    edge->raycastTarget = false;
    UiBuild::Panel("Image", edge->transform(), {600, 720}, {}, kStage)->raycastTarget = false;
    engine::GameObject* avatar = PanelAvatarTemplate::Build(t);
    avatar->transform()->localPosition = {-600, 10, 0};
    avatar->transform()->localScale = {1.5f, 1.5f, 1};
    panel.avatarPanel = avatar;
    // Layer names count from 1 and the array from 0, so "Image_1" lands in element 0. The template
    // must hold a child with an Image for each layer, as the lookups are used directly.
    for (int layer = 1; layer <= Avatar2D::kLayerCount; ++layer)
        panel.avatarImages[layer - 1] =
            avatar->FindChild("Image_" + std::to_string(layer))->GetComponent<engine::Image>();

    panel.okButton = UiBuild::CaptionButton("Button_OK", t, {260, 110}, {-750, -440}, UiBuild::kGreen, "確定", 48,
                                            UiBuild::kWhite);
    panel.cancelButton = UiBuild::CaptionButton("Button_Cancel", t, {260, 110}, {-450, -440}, kCancel, "取消", 48,
                                                UiBuild::kWhite);
    // Both buttons start without taking taps and the build never enables them; that is left to the
    // panel.
    panel.okButton->interactable = false;
    panel.cancelButton->interactable = false;
}

void BuildMenus(Transform* t, AvatarPanel& panel) {
    Transform* menu = UiBuild::Node("Panel_Menu", t, {1160, 110}, {kListX, 330})->transform();
    // Ten buttons at a pitch of 116 fill the 1160 wide row: part 0 sits at -522 and part 9 at -522
    // + 9 × 116 = 522, with gaps of 8 between buttons 108 wide.
    for (int part = 0; part < Avatar2D::kPartCount; ++part) {
        engine::Button* button =
            UiBuild::CaptionButton("Button_" + std::to_string(part + 1), menu, {108, 100},
                                   {-522.0f + part * 116, 0}, UiBuild::kPaper, kPartNames[part], 32, UiBuild::kInk);
        button->colors.disabledColor = kChosen;
        panel.partButtons[part] = button;
    }

    engine::GameObject* colors = UiBuild::Node("Panel_Menu_Color", t, {560, 110}, {kListX, 210});
    // Drawn behind the colour buttons: a ring around the chosen one.
    engine::Image* marker = UiBuild::Panel("Image", colors->transform(), {104, 104}, {-195, 0}, UiBuild::kInk);
    marker->raycastTarget = false;
    panel.colorMarker = marker->transform();
    // Swatches sit at -195, -65, 65 and 195. The marker starts on the first one and is 16 wider
    // and taller, so 8 of it shows on each side.
    for (int color = 0; color < AvatarPanel::kColorCount; ++color) {
        engine::Image* swatch =
            UiBuild::Panel("Button_" + std::to_string(color + 1), colors->transform(), {88, 88},
                           {-195.0f + color * 130, 0}, kSkins[color]);
        auto* button = swatch->gameObject()->AddComponent<engine::Button>();
        button->targetGraphic = swatch;
        panel.colorButtons[color] = button;
    }
    panel.colorMenuPanel = colors;
    colors->SetActive(false);
}

void BuildItemList(Transform* t, AvatarPanel& panel) {
    UiBuild::ScrollView list = UiBuild::VerticalScrollView("Scroll View", t, {1120, 600}, {kListX, -180});
    auto* grid = list.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {20, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns need 5 × 190 + 4 × 20 + 2 × 10 = 1050, which fits the 1120 wide view; a larger
    // cell or gap has to stay within that.
    grid->constraintCount = 5;
    grid->padding = {10, 10, 10, 10};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    panel.itemList = list.scroll;

    // The item entry; the panel fills its picture.
    engine::Image* entry = UiBuild::Panel("Item", t, kCell, {}, UiBuild::kPaper);
    auto* button = entry->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = entry;
    engine::Image* picture = UiBuild::Panel("Image", entry->transform(), {160, 160}, {}, UiBuild::kWhite);
    picture->fillWithoutSprite = false;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The template hangs under the canvas, not under the list's content, so it takes no cell in
    // the grid itself.
    entry->gameObject()->SetActive(false);
    panel.itemTemplate = entry->gameObject();
}

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("AvatarPanel", kSortingOrder);
    Transform* t = root->transform();
    // This cover keeps its raycast target, unlike the decorative panels, so taps beside the
    // controls do not fall through to the scene below.
    UiBuild::Panel("Image_Cover", t, {6000, 6000}, {}, kCover);
    auto* panel = root->AddComponent<AvatarPanel>();

    engine::Image* banner = UiBuild::Panel("Image_Title", t, {560, 120}, {kListX, 455}, kBanner);
    banner->raycastTarget = false;
    UiBuild::Label("Text_Title", banner->transform(), {560, 120}, {}, "換裝", 64, UiBuild::kWhite);
    panel->backButton = UiBuild::PictureButton("Button_Back", t, {120, 120}, {-860, 455}, "button_back");

    BuildAvatar(t, *panel);
    BuildMenus(t, *panel);
    BuildItemList(t, *panel);
    UiBuild::EventSystemIfNone(t);
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_AVATAR))
        engine::SceneManager::Register(Define::SCENE_AVATAR, Build);
}

}  // namespace AvatarScene
