#pragma once
#include <string>

#include "engine/core/Math.h"

struct WordCards;
namespace engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class Transform;
}  // namespace engine

// The parts the tone-choice mini-games' scene builders share: the tone card
// under its board, the exhaust smoke of a car and the black cover.
namespace ToneSceneKit {

// Where the four boards stand across the screen, in card order.
inline constexpr float kBoardX[] = {-630, -210, 210, 630};

// A word card whose holder is a fading group under `parent` (the clip
// "answer_fadeout" and a group alpha; no button of its own: the board takes
// the taps), its frame playing "answer_success" and "answer_fail". Returns the frame.
engine::Image* AddFadingCard(WordCards& cards, const std::string& name, engine::Transform* parent,
                             engine::Vector2 at, engine::Color tint);
// An animation on the object that plays the named library clip whenever the object is shown.
engine::Animation* Looping(engine::GameObject* object, const char* clip);
// "Smoke": a grey exhaust puffing from `at` of the car, hidden and still.
engine::ParticleSystem* AddSmoke(engine::Transform* car, engine::Vector2 at);
// "Image_Black": the full-screen cover with "car_black_1" and "car_black_2", hidden.
engine::Animation* AddBlackCover(engine::Transform* canvas);

}  // namespace ToneSceneKit
