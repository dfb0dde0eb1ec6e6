/*
 * Builds the shop screen as a widget tree with ten empty slots. Build lays out the cover, title
 * banner, back button and purse, then calls Slot for each card, which places its button and price
 * label and stores both in the ShopPanel under the slot's index. Pictures, prices and taps are
 * left to that panel, so the widgets start blank. Register makes the builder known to the
 * SceneManager once.
 */
#include "app/screens/rewards/ShopScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/rewards/ShopPanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Transform;

namespace ShopScene {

namespace {

constexpr engine::Color kCover{0.99f, 0.93f, 0.8f, 1};
constexpr engine::Color kCard = UiBuild::kPaper;
constexpr engine::Color kCardEdge{0.86f, 0.7f, 0.5f, 1};
constexpr engine::Color kBanner{0.93f, 0.56f, 0.24f, 1};
constexpr engine::Vector2 kCardSize{300, 360};
// The steps exceed the edged card of 312 × 372, leaving gaps of 28 between columns and 48 between
// rows.
constexpr float kColumnStep = 340;
constexpr float kFirstRowY = 140;
constexpr float kRowStep = 420;

void Slot(int slot, Transform* parent, ShopPanel& panel) {
    const std::string n = std::to_string(slot + 1);
    // Five columns centred on 0, two rows downwards: slot 0 lies at (-680, 140), slot 7 at (0, 140
    // - 420 = -280).
    engine::Vector2 at{(slot % 5 - 2) * kColumnStep, kFirstRowY - (slot / 5) * kRowStep};
    // Twelve units larger than the card centred on it, so six show as an edge on each side.
    engine::Image* edge = UiBuild::Panel("Image_Card_" + n, parent, kCardSize + engine::Vector2{12, 12}, at, kCardEdge);
    edge->raycastTarget = false;
    engine::Image* card = UiBuild::Panel("Image", edge->transform(), kCardSize, {}, kCard);
    card->raycastTarget = false;

    // The panel puts the item's picture on it.
    engine::Button* button = UiBuild::PictureButton("Button_" + n, parent, {240, 240}, at + engine::Vector2{0, 40}, "");
    auto* face = button->GetComponent<engine::Image>();
    // No picture until ShopPanel sets the item's sprite; preserveAspect then keeps sprites of
    // other shapes from being stretched to the square.
    face->sprite = nullptr;
    face->preserveAspect = true;
    // The slot index ties the button to its price label and to the name at the same place in the
    // day's list.
    panel.itemButtons[slot] = button;

    UiBuild::Picture("Image_Coin_" + n, parent, {56, 56}, at + engine::Vector2{-70, -130}, "coin")->raycastTarget = false;
    panel.priceTexts[slot] = UiBuild::Label("Text_" + n, parent, {150, 70}, at + engine::Vector2{45, -130}, "", 48,
                                            UiBuild::kInk, engine::TextAnchor::MiddleLeft);
}

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("ShopPanel", kSortingOrder);
    Transform* t = root->transform();
    // Covers every aspect ratio and keeps taps from the stage map below.
    UiBuild::Panel("Image_Cover", t, {6000, 6000}, {}, kCover);
    auto* panel = root->AddComponent<ShopPanel>();

    engine::Image* banner = UiBuild::Panel("Image_Title", t, {560, 120}, {0, 455}, kBanner);
    banner->raycastTarget = false;
    UiBuild::Label("Text_Title", banner->transform(), {560, 120}, {}, "商店", 64, UiBuild::kWhite);

    panel->backButton = UiBuild::PictureButton("Button_Back", t, {120, 120}, {-860, 455}, "button_back");

    engine::Image* purse = UiBuild::Panel("Image_Money", t, {340, 100}, {750, 455}, kCard);
    purse->raycastTarget = false;
    UiBuild::Picture("Image_Coin", purse->transform(), {80, 80}, {-110, 0}, "coin")->raycastTarget = false;
    // Placed on the canvas root, not in the purse, so its position is absolute: it spans x 690 to
    // 910, right of the coin, which ends at 680, and inside the purse, which ends at 920.
    panel->moneyText = UiBuild::Label("Text_Money", t, {220, 100}, {800, 455}, "0", 56, UiBuild::kInk,
                                      engine::TextAnchor::MiddleLeft);

    Transform* items = UiBuild::Node("Panel_Items", t, {1700, 800}, {0, -40})->transform();
    // Slot writes into arrays of kSlotCount entries, so the loop must keep to that bound.
    for (int slot = 0; slot < ShopPanel::kSlotCount; ++slot) Slot(slot, items, *panel);

    UiBuild::EventSystemIfNone(t);
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_SHOP)) engine::SceneManager::Register(Define::SCENE_SHOP, Build);
}

}  // namespace ShopScene
