#pragma once
#include "app/game/flow/DemoFrame.h"

namespace engine {
class Scene;
class GameObject;
}

// The card parade: up to five word cards in a row, each sounded with its
// highlight and the "answer_success" clip for 2 s, one after another; then
// the end menu. It uses the demonstration frame as it stands.
class Game_D01 : public DemoFrame {
public:
    // The scene "Game_D01" (Game_D01Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // The card row.
    engine::Ref<engine::GameObject> answerMainPanel;

    void Play(int card, bool goOn) override;

protected:
    engine::Color MainColor() const override { return {1, 1, 1, 1}; }
    void PrepareCards() override;
    // The frames of the cards shown again, and the row switched off and on.
    void ShowCardsForMenu() override;

private:
    void RestartRow();
};
