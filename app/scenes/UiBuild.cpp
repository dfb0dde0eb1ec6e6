/*
 * Builds UI objects in code, in layers: Node creates and places an object, Panel and Label put one
 * graphic on it, and the buttons, pictures, cards, fields and check boxes are composed from those.
 * Nothing is kept between calls, so a scene's structure comes from the parent passed in and from
 * the order of the calls, with later siblings drawn over earlier ones. Several helpers start from
 * a simpler one and then switch off a default of it, such as tap handling or the solid fill, so a
 * change to Panel or Label reaches nearly everything built here.
 */
#include "app/scenes/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace UiBuild {

// The canvas goes on before the scaler that works on it. The object has no parent, so it is the
// root that ScaleFromReference expects.
engine::GameObject* Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    ScaleFromReference(root);
    return root;
}

// Compares the aspect ratio with 16:9 by cross-multiplying, which avoids rounding in a division.
// The choice is made from the screen size at the time of the call and is not repeated here later.
void ScaleFromReference(engine::GameObject* root) {
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // The whole layout stays visible.
    bool wider = static_cast<long>(engine::Screen::width) * 1080 >= static_cast<long>(engine::Screen::height) * 1920;
    // 1 matches the height, 0 the width. At 2340 x 1080, 2527200 >= 2073600, so the height decides
    // and spare room appears at the sides. At 1600 x 1200, 1728000 < 2304000, so the width
    // decides: the scale is 1600 / 1920 and the screen is 1440 units high.
    scaler->matchWidthOrHeight = wider ? 1.0f : 0.0f;
}

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->sizeDelta = size;
    object->transform()->localPosition = {position.x, position.y, 0};
    return object;
}

// The fill flag makes the image a solid rectangle although it has no sprite. Decorations built
// from a panel must turn raycastTarget off themselves, or they catch the taps meant for what is
// below.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color) {
    auto* image = Node(name, parent, size, position)->AddComponent<engine::Image>();
    image->color = color;
    image->fillWithoutSprite = true;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                    engine::Vector2 position, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment) {
    auto* label = Node(name, parent, size, position)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Lets a tap on the words reach the graphic underneath, such as a button's face.
    label->raycastTarget = false;
    return label;
}

// The button sits on the face's own object. Keep the child name "Text": MusicSwitch finds the
// caption by it.
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, engine::Color color, const std::string& caption,
                              int fontSize, engine::Color captionColor) {
    engine::Image* face = Panel(name, parent, size, position, color);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    Label("Text", face->transform(), size, {}, caption, fontSize, captionColor);
    return button;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, const std::string& sprite) {
    engine::Image* image = Panel(name, parent, size, position, kWhite);
    // Undoes Panel's solid fill, so that the shape comes from the sprite alone.
    image->fillWithoutSprite = false;
    image->sprite = engine::SpriteLibrary::Get(sprite, size);
    return image;
}

engine::Button* PictureButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, const std::string& sprite) {
    engine::Image* face = Picture(name, parent, size, position, sprite);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

engine::GameObject* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 leftCentre, engine::Color color) {
    engine::Image* bar = Panel(name, parent, size, leftCentre, color);
    bar->raycastTarget = false;
    // With the pivot on the left edge, a change of width moves just the right end: a bar placed at
    // x = -100 spans -100 to 100 at width 200, and -100 to -50 at width 50.
    bar->transform()->pivot = {0, 0.5f};
    return bar->gameObject();
}

void EventSystemIfNone(engine::Transform* parent) {
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem", parent)->AddComponent<engine::EventSystem>();
}

// Call this before building the rest of the screen, since later siblings cover it.
void Backdrop(engine::Transform* parent) {
    Panel("Image_Sky", parent, {6000, 6000}, {}, {0.8f, 0.92f, 0.98f, 1})->raycastTarget = false;
    // Spans y from -740 to -380. The reference screen ends at -540, so 160 units show there, and
    // the other 200 fill the extra height of taller screens.
    Panel("Image_Meadow", parent, {6000, 360}, {0, -560}, {0.62f, 0.82f, 0.45f, 1})->raycastTarget = false;
}

// The border is a sibling made first, 8 units wider on each side, so it lies behind the card. It
// does not follow the returned card: to move or hide both, act on their parent.
engine::Image* Card(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                    engine::Vector2 position) {
    Panel(name + "_Border", parent, {size.x + 16, size.y + 16}, position, kBorder)->raycastTarget = false;
    return Panel(name, parent, size, position, kPaper);
}

// Unlike in Card, the border is the parent here and carries the input field, so the whole outer
// rectangle reacts to taps and moves as one.
engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const std::string& placeholder, int fontSize) {
    engine::Image* border = Panel(name, parent, size, position, kBorder);
    engine::Image* face = Panel("Image_Face", border->transform(), {size.x - 8, size.y - 8}, {}, kWhite);
    face->raycastTarget = false;
    auto* field = border->gameObject()->AddComponent<engine::InputField>();
    // Leaves 24 units free at the left and right: a 600 x 80 field gets 552 x 72 for its text. The
    // hint shares this rectangle and alignment, so typing starts where the hint stood.
    const engine::Vector2 inner{size.x - 48, size.y - 8};
    field->textComponent = Label("Text", border->transform(), inner, {}, "", fontSize, kInk,
                                 engine::TextAnchor::MiddleLeft);
    field->placeholder = Label("Placeholder", border->transform(), inner, {}, placeholder, fontSize, kHint,
                               engine::TextAnchor::MiddleLeft);
    return field;
}

engine::Toggle* CheckBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         const std::string& caption, int fontSize) {
    constexpr float kBox = 64;
    // Three nested squares: the border of 64, the white face of 56 and the mark of 40, made in
    // that order so the mark ends up on top.
    engine::Image* box = Panel(name, parent, {kBox, kBox}, position, kBorder);
    Panel("Image_Face", box->transform(), {kBox - 8, kBox - 8}, {}, kWhite)->raycastTarget = false;
    engine::Image* mark = Panel("Checkmark", box->transform(), {kBox - 24, kBox - 24}, {}, kGreen);
    mark->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = mark;
    // Set once the mark is assigned, so the box starts unchecked without telling any listener.
    toggle->SetIsOnWithoutNotify(false);
    // The 16 extra units keep the caption from filling its label exactly. The label is placed by
    // its centre, so half its width is added to the offset: at width 200 the centre is 32 + 16 +
    // 100 = 148, and the label starts at 48, 16 units right of the box.
    const float width = engine::Text::MeasureWidth(caption, fontSize) + 16;
    // The caption takes taps too: they reach the toggle, its parent.
    Label("Text", box->transform(), {width, kBox}, {kBox / 2 + 16 + width / 2, 0}, caption, fontSize, kInk,
          engine::TextAnchor::MiddleLeft)
        ->raycastTarget = true;
    return toggle;
}

}  // namespace UiBuild
