/*
 * Supplies the pieces from which a mini-game's scene is put together. Begin makes the camera and
 * canvas and returns the root; the builder then adds panels, props and cards to it. PrepareCards
 * and AddCard fill the same WordCards: the first sets the shared atlas and frame sprites, the
 * second appends a card's images to lists in which position alone tells whose they are. When play
 * starts, UseSceneCamera finds the camera again by name, so Begin and it must agree on
 * kCameraName.
 */
#include "app/scenes/MiniGameScene.h"

#include "app/game/flow/WordCards.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace MiniGameScene {
namespace {

// Three symbols with two gaps take 3 * 112 + 2 * 6 = 348 and the neutral mark with its gap another
// 46. The resulting 394 still fits the tallest frame, 436 high.
constexpr float kSymbolSide = 112;
constexpr float kSymbolGap = 6;
constexpr Vector2 kNeutralMark{40, 40};
constexpr Vector2 kToneMark{48, 48};
// The tone mark sits right of the symbol column.
constexpr float kToneMarkX = 80;
const std::string kAnswerPanelName = "Panel_Answer";

// The shared starting state of symbols and marks: hidden, blank without a sprite, and deaf to
// taps, so that a tap on a symbol reaches the card's button.
engine::Image* CardImage(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                         engine::Color tint) {
    engine::Image* image = UiBuild::Panel(name, parent, size, position, tint);
    image->fillWithoutSprite = false;
    image->raycastTarget = false;
    image->gameObject()->SetActive(false);
    return image;
}

// AnswerPanel and AnswerRow both pass through here, so they differ in layout alone. The group is
// added before the clip that fades the panel in.
GameObject* AsAnswerPanel(GameObject* panel) {
    panel->AddComponent<engine::CanvasGroup>();
    AppClips::AttachDefault(panel, "panel_show", true);
    return panel;
}

}  // namespace

GameObject* Begin(engine::Color background) {
    // Comes first so that the placeholder looks exist before a builder asks for sprites; later
    // calls do nothing.
    PlaceholderCast::Register();
    GameObject* cameraObject = GameObject::Create(kCameraName);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = background;
    // At z -10 with a plane distance of 10, the canvas lies at z 0.
    cameraObject->transform()->localPosition = {0, 0, -10};

    GameObject* root = GameObject::Create(kCanvasName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    UiBuild::ScaleFromReference(root);
    // Same colour as the camera's background, so a screen of another shape shows no seam beyond
    // the 1920 x 1080 panel.
    UiBuild::Panel("Image_Background", root->transform(), {1920, 1080}, {}, background)->raycastTarget = false;

    if (!engine::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return root;
}

void PrepareCards(WordCards& cards, const std::string& highlightedFrame, const std::string& frameName) {
    cards.symbolAtlas = PlaceholderCast::SymbolAtlas();
    for (int size = 1; size <= 3; ++size) {
        // One, two and three symbols give heights of 212, 324 and 436, all within the holder's
        // 460; the width stays 220.
        const Vector2 frame{kCardSize.x, kSymbolSide * static_cast<float>(size) + 100};
        cards.answerSprites[WordCards::FrameIndex(size, false)] =
            engine::SpriteLibrary::Get(frameName + std::to_string(size), frame);
        cards.answerSprites[WordCards::FrameIndex(size, true)] =
            engine::SpriteLibrary::Get(highlightedFrame + std::to_string(size), frame);
    }
}

GameObject* Row(const std::string& name, Transform* parent, Vector2 size, Vector2 position, float spacing) {
    GameObject* row = UiBuild::Node(name, parent, size, position);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = spacing;
    return row;
}

GameObject* AnswerPanel(Transform* parent, Vector2 size, Vector2 position) {
    return AsAnswerPanel(UiBuild::Node(kAnswerPanelName, parent, size, position));
}

GameObject* AnswerRow(Transform* parent, Vector2 size, Vector2 position, float spacing) {
    return AsAnswerPanel(Row(kAnswerPanelName, parent, size, position, spacing));
}

// A rowGap of 20 makes the panel 2 * 460 + 20 = 940 high. The scale sits on the panel, so cards
// and gaps shrink together: at 0.5 it covers 470.
TwoRows TwoRowAnswerPanel(Transform* parent, Vector2 position, float scale, float rowGap, float cardGap) {
    constexpr float kWidth = 1800;
    GameObject* panel = AnswerPanel(parent, {kWidth, kCardSize.y * 2 + rowGap}, position);
    panel->transform()->localScale = {scale, scale, 1};
    auto* rows = panel->AddComponent<engine::VerticalLayoutGroup>();
    rows->childAlignment = engine::TextAnchor::MiddleCenter;
    rows->spacing = rowGap;
    const Vector2 rowSize{kWidth, kCardSize.y};
    // A braced list is evaluated from left to right, so Row_1 becomes the earlier child and the
    // layout puts it on top.
    TwoRows made{panel, Row("Row_1", panel->transform(), rowSize, {}, cardGap),
                 Row("Panel_Answer2", panel->transform(), rowSize, {}, cardGap)};
    made.second->SetActive(false);
    return made;
}

// Call order is the card number, since each call appends one frame, three symbols and two tone
// marks. From empty lists, card 2 owns frame 2, symbols 6 to 8 and tone marks 4 and 5. Adding an
// image or changing the order here shifts the indices of later cards.
engine::Button* AddCard(WordCards& cards, const std::string& name, Transform* parent, Vector2 position,
                        engine::Color tint) {
    GameObject* holder = UiBuild::Node(name, parent, kCardSize, position);
    holder->AddComponent<engine::CanvasGroup>();
    AppClips::Attach(holder, {"answer_flashing", "answer_success", "answer_fail"});

    // The frame is a child of the holder, so it can move by itself, as DolphinSea's bubbles do
    // with a Tween on it, while the holder keeps its place in the row.
    engine::Image* frame = UiBuild::Panel("Image_Frame", holder->transform(), kCardSize, {}, UiBuild::kWhite);
    frame->fillWithoutSprite = false;
    auto* button = holder->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    cards.answerImages.emplace_back(frame);

    // The card face, the frame's first child: the column of symbols and the tone mark.
    GameObject* face = UiBuild::Node("Face", frame->transform(), kCardSize);
    GameObject* column = UiBuild::Node("Symbols", face->transform(), kCardSize);
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = kSymbolGap;
    // Made before the symbols so that it heads the column, but appended after the tone mark below,
    // since a card's pair is stored tone first, neutral second.
    engine::Image* neutral = CardImage("Image_Tone_5th", column->transform(), kNeutralMark, {}, tint);
    for (int slot = 0; slot < WordCards::kSymbolsPerCard; ++slot)
        cards.answerSymbolImages.emplace_back(CardImage("Image_Symbol_" + std::to_string(slot), column->transform(),
                                                        {kSymbolSide, kSymbolSide}, {}, tint));
    cards.answerToneImages.emplace_back(CardImage("Image_Tone", face->transform(), kToneMark, {kToneMarkX, 0}, tint));
    cards.answerToneImages.emplace_back(neutral);

    holder->SetActive(false);
    return button;
}

// Climbs from inCanvas itself to the nearest canvas and stops there, leaving outer canvases alone.
// Without a camera the loop never runs and the canvas keeps what it had; without a canvas the
// camera is still returned.
engine::Camera* UseSceneCamera(Transform& inCanvas) {
    GameObject* cameraObject = GameObject::Find(kCameraName);
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    for (Transform* at = &inCanvas; at && camera; at = at->parent())
        if (auto* canvas = at->gameObject()->GetComponent<engine::Canvas>()) {
            canvas->worldCamera = camera;
            break;
        }
    return camera;
}

GameObject* Burst(const std::string& name, Transform* parent, engine::Color start, engine::Color end) {
    GameObject* burst = UiBuild::Node(name, parent, {300, 300});
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->burstCount = 40;
    particles->startSpeed = 500;
    particles->startSize = 36;
    particles->startLifetime = 0.7f;
    particles->startColor = start;
    particles->endColor = end;
    burst->SetActive(false);
    return burst;
}

engine::Animation* Prop(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                        const std::string& sprite, const char* defaultClip, bool onShow,
                        std::initializer_list<const char*> clips) {
    engine::Image* picture = UiBuild::Picture(name, parent, size, position, sprite);
    picture->raycastTarget = false;
    engine::Animation* animation = AppClips::Attach(picture->gameObject(), clips);
    // Set directly, so the default clip need not be repeated in `clips`.
    animation->clip = AppClips::Get(defaultClip);
    animation->playAutomatically = onShow;
    picture->gameObject()->SetActive(false);
    return animation;
}

}  // namespace MiniGameScene
