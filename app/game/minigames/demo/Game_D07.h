#pragma once
#include "app/game/flow/DemoFrame.h"
#include "app/game/flow/DolphinBlow.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class GameObject;
}

// Dolphin bubbles: the dolphin blows up to five word cards out of its mouth
// as bubbles that fly along arcs to their places; then each is sounded and
// highlighted in turn. The cards are the slots 0 to 4 of two rows (the
// second shows only for more than three cards). A replay blows them out
// again at once.
class Game_D07 : public DemoFrame {
public:
    // The scene "Game_D07" (Game_D07Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    static constexpr float kBlowDelay = 0.2f;
    static constexpr float kGoOnDelay = 1.2f;

    engine::Ref<engine::GameObject> answerMainPanel;
    engine::Ref<engine::GameObject> answer2Panel;
    DolphinBlow dolphin;
    float answerMoveSpeed = 4;
    engine::Vector3 answerSmallScale{0.2f, 0.2f, 1};

    void Play(int card, bool goOn) override;

protected:
    engine::Color MainColor() const override { return {77 / 255.0f, 193 / 255.0f, 185 / 255.0f, 1}; }
    void PrepareCards() override;
    // The blow after 0.2 s; the intro (or the first card) after 1.2 s.
    void StartAction() override;
    float ReplayDelay() const override { return 0; }
    void HideCards(bool isSingle) override;

private:
    void BlowCards();
};
