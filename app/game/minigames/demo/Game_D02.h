#pragma once

#include "app/game/flow/HalvesDemo.h"

namespace engine {
class Scene;
}

// Blending with moving halves: the top part and the bottom part of one word,
// each on a word card of its own, start apart one above the other; at each
// sounding the card that speaks slides toward the other with its frame lit.
// After three passes both slide the last step and meet, a burst plays, and
// the card of the whole word takes their place and is sounded.
class Game_D02 : public HalvesDemo {
public:
    // The scene "Game_D02" (Game_D02Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // How much higher the top half stands when the bottom part has two
    // symbols (and so a taller card), in reference pixels.
    static constexpr float kTallBottomLift = 100;

protected:
    void PrepareCards() override;
    void LightHalf(int card, bool lit) override { LightCard(card, lit); }
    void Join() override;
    void PlayWhole() override;

private:
    // A card's frame lit, with white symbols on it, or back to normal.
    void LightCard(int card, bool lit);
};
