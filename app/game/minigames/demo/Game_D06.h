#pragma once
#include <array>
#include <vector>

#include "app/game/flow/DemoFrame.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class Animation;
}

// Gopher holes: up to five word cards pop up one after another from
// randomly chosen holes of eight, each with its gopher, and are sounded in
// turn; cards and gophers stay up for the end menu. A replay sends every
// gopher down and brings the same words up in the same holes again.
//
// Hole h is card slot h: its button (the frame's parent) carries the hole's
// pop-up animation, its gopher an animation of its own with "gopher_down".
class Game_D06 : public DemoFrame {
public:
    // The scene "Game_D06" (Game_D06Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    static constexpr int kHoles = 8;

    std::array<engine::Ref<engine::Animation>, kHoles> gopherAnims;
    // The hole of each card, in card order.
    std::vector<int> answerIndexList;
    // The card's scale by its symbol count.
    std::array<engine::Vector3, 3> scales{engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1),
                                          engine::Vector3(0.8f, 0.8f, 0.8f)};
    // The card being sounded.
    int currentIndex = 0;

    void Play(int card, bool goOn) override;

protected:
    engine::Color MainColor() const override { return {0, 104 / 255.0f, 101 / 255.0f, 1}; }
    void PrepareCards() override;
    // The words that get a card, with answerIndexList filled: the first five
    // words in random holes, or 3 to 5 random words when none is known.
    virtual std::vector<SingleWord> ChooseCards();
    int CardInSlot(int slot) const override;
    // Besides the frame's hiding: unless single, every card goes and every gopher goes down.
    void HideCards(bool isSingle) override;
};
