#pragma once
#include <string>

#include "engine/core/Math.h"

class DemoFrame;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The parts every demonstration's scene builder adds to the mini-game screen
// (MiniGameScene): the end menu's blur, built below the cards so that they
// stay sharp and tappable over it; its replay and next buttons and the skip
// button, built last so that they lie on top; each hidden, as the frame
// expects at the start.
namespace DemoSceneKit {

// "Image_Blur": a full-screen image, hidden, that blurs what lies behind it and takes the taps meant for it.
void BuildBlur(engine::Transform* parent, DemoFrame& demo);
// Where the replay and next buttons stand: by default side by side at the bottom centre.
struct MenuPlaces {
    engine::Vector2 replay{-170, -390};
    engine::Vector2 next{170, -390};
};
// "Button_Replay", "Button_Next" and "Button_Skip" (at the bottom right), hidden.
void BuildMenuButtons(engine::Transform* parent, DemoFrame& demo, MenuPlaces places = {});
// A word card of the demonstration (MiniGameScene::AddCard): its button
// untappable until the end menu, and without the dimming of an untappable
// button, since the cards are shown while they cannot be tapped.
engine::GameObject* AddCard(DemoFrame& demo, const std::string& name, engine::Transform* parent,
                            engine::Vector2 position, engine::Color tint);
// "Particle_Boom": a hidden burst of sparkles at the position, shown (and so
// played) when two cards join.
engine::GameObject* BuildBurst(engine::Transform* parent, engine::Vector2 position);
// The default clip of a card's holder (its button), which the demonstration plays as the card comes up.
void SetHolderClip(engine::GameObject* holder, const char* clip);

}  // namespace DemoSceneKit
