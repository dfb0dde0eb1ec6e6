#pragma once
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"

namespace engine {
class Scene;
}

// E01: a timed one-try quiz. All cards of the level, up to twelve, are laid
// out once; each is then asked once, in a random order. A tap is final: it
// plays only the click, counts right or wrong without a sound or feedback of
// its own, and the next question follows at once. No distractor draw, no
// adaptive count and no asked symbols are named to the host. Its scene
// "Game_E01" is built by BuildScene (Game_E01Scene.cpp).
class Game_E01 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_E01";
    static constexpr int kMostCards = 12;
    // More cards than a row holds show the second row.
    static constexpr int kRowCards = 6;

    // Scene-set: the second row of cards, shown only when it is needed.
    engine::Ref<engine::GameObject> answer2Panel;
    // The sound name of the word being asked.
    std::string currentSound;
    // After the layout, the asking order: question q asks card answerIndexs[q].
    std::vector<int> answerIndexs;

    static void BuildScene(engine::Scene& scene);

    void CreateQuestion() override;

protected:
    void SetColors() override;
    void ReadQuestionEntry() override;
    void BuildQuestionSequence() override;
    void BeginPlay() override;
    // Lays out every card once, and draws the asking order.
    void InitQuestion();

    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void AdaptCardCount() override {}

private:
    // The one-try verdict's common end: the record, then the next question.
    void Settle();
};
