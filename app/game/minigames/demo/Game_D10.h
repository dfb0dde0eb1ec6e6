#pragma once
#include <array>

#include "app/game/flow/HalvesDemo.h"

namespace engine {
class Animation;
class GameObject;
class Scene;
}  // namespace engine

// Blending with two cards: the top part and the bottom part of one word, each
// a card of symbol boxes without a frame, beside two hands that push them
// together. At each sounding the card that speaks shows and slides one step
// toward the other; after three passes a burst plays, the hands fade out and
// the combined card shows around both while the whole word sounds.
//
// Card 0's symbols are answerSymbolImages 0 to 2 and its tone images
// answerToneImages 0 and 1; card 1's are 3 to 5 and 2 and 3. Card 1's medial
// and final images (4 and 5) each sit in a slot box, their parent.
class Game_D10 : public HalvesDemo {
public:
    // The scene "Game_D10" (Game_D10Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // The lifts of the start, in reference pixels, that line the two cards'
    // symbols up into one column when they have slid together: the top card;
    // the bottom card of a two-symbol or of a three-symbol word; the bottom
    // card's tone mark, which by a two-symbol word stands beside its one box.
    static constexpr float kTopLift = 161;
    static constexpr float kTwoSymbolLift = 43;
    static constexpr float kThreeSymbolLift = 93;
    static constexpr float kToneLift = 150;

    // Scene-set: each with its default clip and "fadeout".
    std::array<engine::Ref<engine::Animation>, 2> handAnims;

    // The slot box of one of card 1's symbol images (4 the medial, 5 the final).
    engine::GameObject* SlotHolder(int symbolImage) const;

protected:
    void PrepareCards() override;
    // With an intro, neither card nor the burst shows while it plays.
    void StartAction() override;
    // Besides the halves: the hands back to their default clip's first pose, pushing again.
    void ResetHalves() override;
    void Join() override;
    void PlayWhole() override;

private:
    // The part word's symbols and tone mark into card `card`, each at its sprite's own size.
    void DrawPart(const SingleWord& word, int card);
    // The start's lifts and the bottom card's boxes for a two-symbol word.
    void LineUp();
};
