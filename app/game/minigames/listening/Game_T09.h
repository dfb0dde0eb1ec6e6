#pragma once
#include <array>
#include <string>

#include "app/game/flow/AnsweringFlow.h"

namespace engine {
class Scene;
}

// T09: five rabbit holes. For each question the two to five cards are dealt
// to random holes and a rabbit jumps out of each of them holding its card;
// the learner taps the card of the heard word, and a glad or a sad rabbit
// answers in the tapped hole. Card slot h is hole h; option k of the question
// stands in hole answerIndexList[k]. Its scene "Game_T09" is built by
// BuildScene (Game_T09Scene.cpp).
class Game_T09 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T09";
    static constexpr int kHoles = 5;

    // Scene-set: the rabbits answering a right and a wrong tap (each moved
    // and shown through its parent), and the rabbit of each hole.
    engine::Ref<engine::Animation> rabbitRightAnim;
    engine::Ref<engine::Animation> rabbitWrongAnim;
    std::array<engine::Ref<engine::Animation>, kHoles> rabbitAnims;

    // The holes in the order the options are dealt to them, reshuffled every question.
    std::array<int, kHoles> answerIndexList{0, 1, 2, 3, 4};
    // Where the answering rabbits rest under their parents.
    engine::Vector3 rabbitRightPos;

    Game_T09();
    static void BuildScene(engine::Scene& scene);

    void Start() override;

protected:
    void SetColors() override;
    void ShowCards() override;
    void OnRightAnswer(int hole) override;
    void OnWrongAnswer(int hole) override;
    void AfterRight() override;
    void AfterWrong() override;
    int OptionOfCard(int hole) const override;
    int CardOfOption(int option) const override { return answerIndexList[option]; }

private:
    // The glad or sad rabbit comes up in the hole and goes down after a while.
    void Answerer(engine::Animation* rabbit, int hole, std::function<void()> gone);
    void SendDown(int hole, bool fadeCard);
    void ResetHoles();
    engine::Animation* Rabbit(int hole) const { return rabbitAnims[hole].Get(); }

    // The hole of the question's latest tap; -1 before one.
    int tappedHole_ = -1;
};
