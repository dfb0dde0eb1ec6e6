#pragma once
#include "engine/core/Math.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace engine

// A race car's run in the middle (the tone-choice flow and the tone-car
// demonstration): the standing car gives way to the running car, whose body
// (its child "Image") plays its own clip, with the smoke puffing; and back:
// the running car stopped at the first frame of its default clip and hidden,
// the smoke stopped and hidden, the standing car shown. Any part may be none.
namespace RaceCarRun {

void Start(engine::Animation* car, engine::GameObject* standing, engine::ParticleSystem* smoke);
void End(engine::Animation* car, engine::GameObject* standing, engine::ParticleSystem* smoke);
// A card's glow shown in a tint, or hidden.
void ShowGlow(engine::Animation* glow, bool shown, engine::Color tint = {});

}  // namespace RaceCarRun
