#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/WordFormingFlow.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Canvas;
class Scene;
}  // namespace engine

// W02: the word forming of W01 on a train. Each box rides on a car, one car
// per character of the heard word; a card placed on a box turns transparent
// so only its symbols ride on the car. A filled box refuses a drop. After a
// right word the train leaves to the left with the placed cards and, unless
// it was the last word, the next word's train comes in from the right. Its
// scene "Game_W02" is built by BuildScene (Game_W02Scene.cpp).
class Game_W02 : public WordFormingFlow {
public:
    static inline const std::string kScene = "Game_W02";
    static inline const std::string kTrainSound = "Sounds/Game/Effect/W02_train";
    static constexpr int kCars = 4;
    static constexpr float kLeaveSpeed = 500;
    static constexpr float kArriveSpeed = 1000;
    // How far right of its place the next train starts, in reference units.
    static constexpr float kArriveFrom = 2048;

    // Scene-set: car b carries box b; car 3 is the extra car of the last word's train.
    std::array<engine::Ref<engine::GameObject>, kCars> carPanels;
    engine::Ref<engine::GameObject> trainPanel;
    // Each plays "train_setoff" as the train sets off and as a new one arrives.
    std::vector<engine::Ref<engine::Animation>> trainSetoffAnims;
    // Plays its default clip while the train leaves.
    engine::Ref<engine::Animation> trainHandAnim;
    // The train's canvas: lifted while it leaves, back once a new one has arrived.
    engine::Ref<engine::Canvas> frontCanvas;
    // The scale of a card's symbol group by its symbol count (entry count - 1).
    std::array<engine::Vector3, 3> scales{engine::Vector3{1, 1, 1}, engine::Vector3{1, 1, 1},
                                          engine::Vector3{0.8f, 0.8f, 0.8f}};
    // The character count of the next question's word; 0 for the last question.
    int nextCarCount = 0;

    Game_W02();

    void CreateQuestion() override;
    // The train leaves and, unless the run is over, the next one arrives; then `end`.
    void TrainSetoff(std::function<void()> end);
    void Stop() override;

    static void BuildScene(engine::Scene& scene);

protected:
    void BuildQuestionSequence() override;
    void ShowCard(int card, const SingleWord& word) override;
    void OnPickUp(int card) override;
    void OnAccept(int box, int card) override;
    void ShowBox(int box, bool free) override;
    void OnCardHome(int card) override;
    void OnRightArrangement(int lastCard) override;
    void OnWrongArrangement() override;
    void HideQuestion() override;

private:
    void ShowCars(int count, bool lastTrain);
    void PlaySetoff();
    void FadeTrainSound(float from, float to);
    void SetCardColor(int card, engine::Color color);
    engine::GameObject* CardObject(int card) const;

    engine::RoutineHandle fade_;
};
