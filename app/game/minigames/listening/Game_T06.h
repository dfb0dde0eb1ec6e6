#pragma once
#include <string>

#include "app/game/flow/AnsweringFlow.h"
#include "app/game/flow/DolphinBlow.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}

// T06: the dolphin blows the word cards out of its mouth as bubbles along
// arcs; 1.2 s later the bubbles take taps and their panel rises slowly for
// 5 s, then each bubble floats until the learner taps the one of the heard
// word. The answering flow with T06's colours, its blow before the word is
// heard, and its right tap ending whatever of the blow is still pending.
// Its scene "Game_T06" is built by BuildScene (Game_T06Scene.cpp).
class Game_T06 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T06";
    // After the set-up, the blow; after the blow, the raise; the rise's length and height (reference units).
    static constexpr float kBlowDelay = 0.5f;
    static constexpr float kRaiseDelay = 1.2f;
    static constexpr float kRiseSeconds = 5;
    static constexpr float kRiseHeight = 500;

    Game_T06();

    static void BuildScene(engine::Scene& scene);

    // Scene-set: the second row of bubbles (shown for more than three cards) and the dolphin.
    engine::Ref<engine::GameObject> answer2Panel;
    DolphinBlow dolphin;
    float answerMoveSpeed = 4;
    engine::Vector3 answerSmallScale{0.2f, 0.2f, 1};
    // Where answerMainPanel stands at the start; each question puts it back there.
    engine::Vector3 answerMainPos;

    void Start() override;
    void Stop() override;
    void Timeout() override;

protected:
    void SetColors() override;
    void ShowCards() override;
    void ShowCard(int card, const SingleWord& word) override;
    void AskQuestion() override;
    void OnRightAnswer(int index) override;
    void HideCards() override;

private:
    void Blow();
    void Raise();
    void Float();
    // Ends the blow's pending steps and the rise (the panel stays where it is).
    void EndPendingBlow();
    engine::Routine MoveOverSeconds(engine::Ref<engine::Transform> moved, engine::Vector3 target, float seconds);
    std::string Key(const std::string& step, int card = -1) const;

    engine::RoutineHandle rise_;
};
