#include <string>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D10.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

// D10's playroom: the top part's card of one symbol box above the bottom
// part's card of two boxes (its medial and final), a hand above pushing down
// and a hand below pushing up, and behind them the combined card's golden
// frame, where the two cards end up as one column of symbols: with the
// start's lifts and three slides each, the top symbol stands at 170 and the
// bottom card's first box 140 px below it (190 px by a two-symbol word).

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr engine::Color kWall{0.99f, 0.93f, 0.86f, 1};
constexpr engine::Color kFloor{0.85f, 0.72f, 0.55f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
// The cards' places before the spread, 300 px apart; the boxes and their pitch in a column.
constexpr float kTopY = 84;
constexpr float kBottomY = -216;
constexpr Vector2 kBox{140, 140};
constexpr float kBoxGap = 10;
// The bottom card's first box stands this far above the card's origin.
constexpr float kBottomFirstBox = 78;
constexpr Vector2 kToneMark{48, 48};
constexpr float kToneX = 100;
constexpr Vector2 kWholeFrame{260, 470};
constexpr Vector2 kWholePlace{0, 25};

engine::Image* Hidden(engine::Image* image) {
    image->raycastTarget = false;
    image->fillWithoutSprite = false;
    image->gameObject()->SetActive(false);
    return image;
}

engine::Image* SymbolImage(const std::string& name, Transform* parent, engine::Color tint) {
    return Hidden(UiBuild::Panel(name, parent, kBox, {}, tint));
}

engine::Image* ToneImage(const std::string& name, Transform* parent, Vector2 position, engine::Color tint) {
    return Hidden(UiBuild::Panel(name, parent, kToneMark, position, tint));
}

GameObject* Column(Transform* parent, Vector2 size, Vector2 position, engine::TextAnchor alignment) {
    GameObject* column = UiBuild::Node("Symbols", parent, size, position);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = alignment;
    layout->spacing = kBoxGap;
    return column;
}

// Card 0: one box whose column holds the neutral-tone mark above the symbol of any slot.
void BuildTopCard(Game_D10& demo, Transform* canvas) {
    WordCards& cards = demo.cards;
    GameObject* holder = UiBuild::Node("Card_Top", canvas, kBox, {0, kTopY});
    engine::Image* box = UiBuild::Picture("Image_Card", holder->transform(), kBox, {}, PlaceholderCast::kBlendInitialSlot);
    box->raycastTarget = false;
    cards.answerImages.emplace_back(box);
    GameObject* column = Column(box->transform(), {kBox.x, 300}, {}, engine::TextAnchor::MiddleCenter);
    engine::Image* neutral = ToneImage("Image_Tone_5th", column->transform(), {}, kSymbolInk);
    for (int slot = 0; slot < WordCards::kSymbolsPerCard; ++slot)
        cards.answerSymbolImages.emplace_back(
            SymbolImage("Image_Symbol_" + std::to_string(slot), column->transform(), kSymbolInk));
    cards.answerToneImages.emplace_back(ToneImage("Image_Tone", box->transform(), {kToneX, 0}, kSymbolInk));
    cards.answerToneImages.emplace_back(neutral);
}

// Card 1: a column from the top of its medial box and its final box, the tone mark beside the second box.
void BuildBottomCard(Game_D10& demo, Transform* canvas) {
    WordCards& cards = demo.cards;
    GameObject* holder = UiBuild::Node("Card_Bottom", canvas, kBox, {0, kBottomY});
    engine::Image* card = Hidden(UiBuild::Panel("Image_Card", holder->transform(), kBox, {}, UiBuild::kWhite));
    card->gameObject()->SetActive(true);
    cards.answerImages.emplace_back(card);
    const float height = 2 * kBox.y + kBoxGap;
    GameObject* column = Column(card->transform(), {kBox.x, height}, {0, kBottomFirstBox + kBox.y / 2 - height / 2},
                                engine::TextAnchor::UpperCenter);
    // The bottom part never has an initial; its image stays hidden and out of the column.
    cards.answerSymbolImages.emplace_back(SymbolImage("Image_Symbol_0", column->transform(), kSymbolInk));
    const std::string* looks[] = {&PlaceholderCast::kBlendMedialSlot, &PlaceholderCast::kBlendFinalSlot};
    for (int slot = 1; slot < WordCards::kSymbolsPerCard; ++slot) {
        engine::Image* slotBox =
            UiBuild::Picture("Image_Slot_" + std::to_string(slot), column->transform(), kBox, {}, *looks[slot - 1]);
        slotBox->raycastTarget = false;
        cards.answerSymbolImages.emplace_back(
            SymbolImage("Image_Symbol_" + std::to_string(slot), slotBox->transform(), kSymbolInk));
    }
    cards.answerToneImages.emplace_back(
        ToneImage("Image_Tone", card->transform(), {kToneX, kBottomFirstBox - kBox.y - kBoxGap}, kSymbolInk));
    cards.answerToneImages.emplace_back(ToneImage("Image_Tone_5th", card->transform(), {0, 120}, kSymbolInk));
}

// Card 2: the golden frame of the combined card, its holder the end menu's
// card button; built first, so that the part cards show over it.
engine::Image* BuildWholeCard(Transform* canvas) {
    GameObject* holder = UiBuild::Node("Card_Whole", canvas, kWholeFrame, kWholePlace);
    engine::Image* frame = UiBuild::Picture("Image_Frame", holder->transform(), kWholeFrame, {},
                                            PlaceholderCast::kBlendWholeFrame);
    auto* button = holder->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    button->transition = engine::Selectable::Transition::None;
    button->interactable = false;
    holder->SetActive(false);
    return frame;
}

// A hand that nudges the cards together: its stand placed and turned, the hand itself at the stand's origin.
engine::Animation* Hand(const std::string& name, Transform* canvas, Vector2 position, float turn) {
    GameObject* stand = UiBuild::Node(name, canvas, {170, 170}, position);
    stand->transform()->localEulerAngles = {0, 0, turn};
    engine::Image* hand = UiBuild::Picture("Image_Hand", stand->transform(), {170, 170}, {}, "finger");
    hand->raycastTarget = false;
    engine::Animation* clips = AppClips::Attach(hand->gameObject(), {"fadeout"});
    clips->clip = AppClips::Get("hand_push");
    clips->playAutomatically = true;
    return clips;
}

}  // namespace

void Game_D10::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kWall);
    Transform* canvas = root->transform();
    UiBuild::Panel("Image_Floor", canvas, {1920, 300}, {0, -390}, kFloor)->raycastTarget = false;
    UiBuild::Picture("Image_Blocks", canvas, {190, 190}, {-720, -300}, "box")->raycastTarget = false;
    UiBuild::Picture("Image_Balloon", canvas, {170, 170}, {720, 280}, "balloon")->raycastTarget = false;

    auto* demo = root->AddComponent<Game_D10>();
    DemoSceneKit::BuildBlur(canvas, *demo);
    MiniGameScene::PrepareCards(demo->cards);
    engine::Image* whole = BuildWholeCard(canvas);
    BuildTopCard(*demo, canvas);
    BuildBottomCard(*demo, canvas);
    demo->cards.answerImages.emplace_back(whole);
    demo->handAnims = {Hand("Hand_Top", canvas, {-300, 330}, 180), Hand("Hand_Bottom", canvas, {300, -330}, 0)};
    demo->boomParticle = DemoSceneKit::BuildBurst(canvas, kWholePlace);
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{-620, -300}, {620, -300}});
}
