#pragma once
#include <initializer_list>
#include <string>

#include "app/scenes/PlaceholderCast.h"
#include "engine/core/Math.h"

struct WordCards;
namespace engine {
class Animation;
class Button;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// The kit of every mini-game's scene builder: the screen drawn through the
// camera "Main Camera" (orthographic, size 5, so the canvas's world scale is
// 10/1080 at the reference size) onto the canvas "Canvas_Game" laid out in
// 1920 x 1080 reference pixels, and the word cards with their frames, symbol
// and tone images and the library clips.
namespace MiniGameScene {

inline const std::string kCameraName = "Main Camera";
inline const std::string kCanvasName = "Canvas_Game";
inline constexpr float kCameraSize = 5;

// A card holder's size, room for the tallest frame (three symbols).
inline constexpr engine::Vector2 kCardSize{220, 460};

// Makes the camera and the canvas with a background of the colour, and an
// input event system when none is open (the scene opened without the host).
// Returns the canvas object, on which the builder puts the mini-game.
engine::GameObject* Begin(engine::Color background);

// Sets the cards' symbol atlas and their six frame sprites: a word's frame
// by its symbol count, then the same frames highlighted (by default solved;
// a demonstration lights its sounding card with PlaceholderCast::kLitCardFrame).
// The frames are named `frame` + the symbol count (by default the plain card's).
void PrepareCards(WordCards& cards, const std::string& highlightedFrame = PlaceholderCast::kSolvedCardFrame,
                  const std::string& frame = PlaceholderCast::kCardFrame);

// A node that lays out its children in a centred row, `spacing` apart.
engine::GameObject* Row(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, float spacing);

// The panel that holds the cards, "Panel_Answer": a group alpha and the
// appearance "panel_show", which plays whenever the panel is shown.
engine::GameObject* AnswerPanel(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position);
// The same panel laying out its cards in a row.
engine::GameObject* AnswerRow(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                              float spacing);

// The answer panel with its cards in two centred rows of the full width, `rowGap` apart and their cards
// `cardGap` apart, drawn at `scale`: the first row "Row_1", the second "Panel_Answer2", hidden until a
// question has more cards than the first holds.
struct TwoRows {
    engine::GameObject* panel;
    engine::GameObject* first;
    engine::GameObject* second;
};
TwoRows TwoRowAnswerPanel(engine::Transform* parent, engine::Vector2 position, float scale, float rowGap,
                          float cardGap);

// One word card, appended to the cards: the holder (a button named `name`
// with the clips "answer_flashing", "answer_success" and "answer_fail" and a
// group alpha, hidden until a question shows it), its frame image and on it
// the card face (the frame's first child "Face"): the column of the
// neutral-tone mark and the three symbol images, and the tone mark beside
// them. Symbols and marks start in `tint`.
engine::Button* AddCard(WordCards& cards, const std::string& name, engine::Transform* parent,
                        engine::Vector2 position, engine::Color tint);

// The scene's camera "Main Camera", made the camera of the canvas that holds
// `inCanvas` (a mini-game's start); none when the scene has no such camera.
engine::Camera* UseSceneCamera(engine::Transform& inCanvas);

// A burst of particles from a point, hidden; showing it (again) sets one off.
engine::GameObject* Burst(const std::string& name, engine::Transform* parent, engine::Color start, engine::Color end);

// A picture of the cast that takes no taps, hidden until the mini-game shows
// it, with an animation of the named clips whose default clip is
// `defaultClip` (played whenever it is shown when `onShow`).
engine::Animation* Prop(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const std::string& sprite, const char* defaultClip, bool onShow,
                        std::initializer_list<const char*> clips = {});

}  // namespace MiniGameScene
