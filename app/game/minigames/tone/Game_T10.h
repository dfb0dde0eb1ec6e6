#pragma once
#include "app/game/flow/ToneChoiceFlow.h"

namespace engine {
class Scene;
}

// T10 race cars: four race cars stand for the four tones; the learner taps
// the car whose card has the heard word's tone, and that car drives to the
// centre and races off. The tone-choice flow as it stands; its scene
// "Game_T10" is built by BuildScene (Game_T10Scene.cpp).
class Game_T10 : public ToneChoiceFlow {
public:
    static inline const std::string kScene = "Game_T10";

    static void BuildScene(engine::Scene& scene);
};
