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

// The parts the scene builders of the tone-choice mini-games and the
// tone-car demonstration share: the race track, the race car's board with its
// tone card, the refuel sign, the exhaust smoke of a car and the black cover.
namespace ToneSceneKit {

// The ink of the race cars' cards.
inline constexpr engine::Color kRaceInk{0.16f, 0.16f, 0.22f, 1};
// A standing race car's size.
inline constexpr engine::Vector2 kCarSize{230, 170};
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
// The mini-game screen (MiniGameScene::Begin) under a sky with a race track across its lower half.
engine::GameObject* BeginRaceTrack();
// "Image_Refuel": the refuel sign's template, hidden.
engine::GameObject* AddRefuelSign(engine::Transform* canvas, engine::Vector2 size = {150, 150});
// A race car's board "Board_" + card: the card's answer button (the clips
// "answer_flashing" and "answer_fadeout", a group alpha, its button's target
// the card's frame) holding the fading card, with a soft glow behind its frame
// that fades with it, and the car panel "Panel_Car" of `carSize` with the
// standing car, the drive-off car "Car" (its default clip "car_drive_off", its
// body "Image" rumbling; hidden) and the smoke.
struct RaceBoard {
    engine::GameObject* board;
    engine::Image* frame;
    engine::Animation* glow;
    engine::GameObject* carPanel;
    engine::GameObject* idleCar;
    engine::Animation* driveOff;
    engine::ParticleSystem* smoke;
};
RaceBoard AddRaceBoard(WordCards& cards, int card, engine::Transform* canvas, engine::Color tint,
                       engine::Vector2 carSize = kCarSize);
// "Image_Black": the full-screen cover with "car_black_1" and "car_black_2", hidden.
engine::Animation* AddBlackCover(engine::Transform* canvas);

}  // namespace ToneSceneKit
