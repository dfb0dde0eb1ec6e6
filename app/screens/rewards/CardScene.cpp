/*
 * Builds the lucky-card scene as a tree of objects and gives a CardPanel its references and
 * pictures. Build lays the card with its face, money text and item picture over a dimming mask;
 * the money, item, medal and back button start inactive, and the panel brings them in as the card
 * is played. Clip names and the order of the pictures must agree with what CardPanel uses.
 * Register adds the scene under SCENE_CARD unless it is already there.
 */
#include "app/screens/rewards/CardScene.h"

#include "app/game/MedalTable.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/utils/Define.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CardScene {

namespace {

constexpr engine::Color kCardStock{1.0f, 0.86f, 0.45f, 1};
constexpr engine::Color kGold{0.96f, 0.7f, 0.2f, 1};
constexpr engine::Color kTitleBand{0.08f, 0.06f, 0.04f, 0.92f};
constexpr engine::Vector2 kCard{460, 640};

// A picture that takes no taps, so they reach the card.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, const std::string& sprite) {
    engine::Image* image = UiBuild::Picture(name, parent, size, position, sprite);
    image->raycastTarget = false;
    return image;
}

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("CardPanel", kSortingOrder);
    engine::Transform* t = root->transform();
    // Covers every aspect ratio and keeps taps from the screen below.
    UiBuild::Panel("Image_Mask", t, {6000, 6000}, {}, {0, 0, 0, 0.6f});
    // A dark band under the title and hint, so the title of the screen below does not read through them.
    UiBuild::Panel("Image_TitleBand", t, {6000, 230}, {0, 420}, kTitleBand)->raycastTarget = false;
    UiBuild::Label("Text_Title", t, {900, 110}, {0, 455}, "幸運卡", 84, kGold);
    UiBuild::Label("Text_Hint", t, {1200, 70}, {0, 370}, "點一下卡片，看看你得到什麼！", 46, UiBuild::kWhite);

    auto* panel = root->AddComponent<CardPanel>();

    engine::Image* card = UiBuild::Panel("Button_Card", t, kCard, {0, -20}, kCardStock);
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = card;
    // The card is turned once: it stays bright when it no longer takes taps.
    button->colors.disabledColor = UiBuild::kWhite;
    // CardPanel asks for these clips by name: the two turns around the change of face, then "pop"
    // once the face is up.
    engine::Animation* animation = AppClips::Attach(card->gameObject(), {"card_rotation_1", "card_rotation_2", "pop"});
    engine::Transform* c = card->transform();
    // A child of the card, like the face, money and item below, so it moves with the card. Taking
    // 40 off each way leaves a card-coloured border 20 wide.
    UiBuild::Panel("Image_Inlay", c, {kCard.x - 40, kCard.y - 40}, {}, UiBuild::kPaper)->raycastTarget = false;
    engine::Image* face = Picture("Image_Face", c, {320, 320}, {0, 90}, "card");
    engine::Text* money = UiBuild::Label("Text_Money", c, {400, 130}, {0, -190}, "", 110, UiBuild::kInk);
    money->gameObject()->SetActive(false);
    engine::Image* item = Picture("Image_Item", c, {220, 220}, {0, -170}, "");
    item->gameObject()->SetActive(false);

    engine::Button* back = UiBuild::CaptionButton("Button_Back", t, {300, 110}, {0, -430}, UiBuild::kGreen, "返回",
                                                  52, UiBuild::kWhite);
    // ShowBack turns this on, so the learner can leave by it only after the card has been turned.
    back->gameObject()->SetActive(false);

    // A template only: ShowBack makes a copy of it for a medal and sets the sprite on the copy.
    engine::Image* medal = Picture("Image_Medal", t, {200, 200}, {}, "");
    medal->gameObject()->SetActive(false);

    panel->cardButton = button;
    panel->cardImage = face;
    panel->cardAnimation = animation;
    panel->moneyText = money;
    panel->itemImage = item;
    panel->backButton = back;
    panel->medalTemplate = medal->gameObject();
    // Order follows the card numbers: coins 0, item 1, half price 2, nothing 3. Reveal uses the
    // drawn number as the index.
    const char* faces[] = {"coin", "gift", "shop", "rainbow"};
    for (int i = 0; i < 4; ++i) panel->cardSprite[i] = engine::SpriteLibrary::Get(faces[i], {320, 320});
    // ShowBack fetches the medal from this atlas by a name that also comes from MedalTable, so
    // both sides follow one table.
    panel->medalAtlas = engine::SpriteLibrary::Atlas("Sprite Atlas/Medal", MedalTable::SpriteNames(), {200, 200});
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_CARD)) engine::SceneManager::Register(Define::SCENE_CARD, Build);
}

}  // namespace CardScene
