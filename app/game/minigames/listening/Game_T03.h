#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"

namespace engine {
class Scene;
}

// T03 dog race: three dogs stand at the start line, one per lane, and the two
// to five cards of a question stand on five places in the lanes (places 0 to
// 2 one per lane, places 3 and 4 in two of them). A right tap sends the dog of
// the right card's lane one step toward the goal; a wrong tap gives the dog
// of the tapped card's lane its wrong look for a moment. After the last
// question the dogs race to the goal, take their rank flags as they pass it,
// run on to the end and stand on the podium. Its scene "Game_T03" is built by
// BuildScene (Game_T03Scene.cpp).
class Game_T03 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T03";
    static constexpr int kLanes = 3;
    static constexpr int kPlaces = 5;
    // Children of the mini-game object: the goal line and where the finale's run ends.
    static inline const std::string kGoalName = "Image_Goal";
    static inline const std::string kEndName = "Image_End";
    static constexpr const char* kBarkSound = "Sounds/Game/Effect/T03_dog_bark";
    static constexpr const char* kRankSound = "Sounds/Game/Effect/T03_dog_rank";
    static constexpr const char* kClapSound = "Sounds/Game/Effect/T03_clap";

    // Scene-set: the dogs in lane order (child 0 of each is its normal look)
    // and each lane's wrong look; three animations per dog: dog d's front
    // feet [3d] ("dog_foot_1_1"), back feet [3d + 1] ("dog_foot_1_2") and
    // body [3d + 2] (its default clip); the black cover ("dog_black_1",
    // "dog_black_2"); the podium with its spots by rank and the rank flags
    // (0 = first; flag d starts in lane d).
    std::array<engine::Ref<engine::GameObject>, kLanes> dogObjs;
    std::array<engine::Ref<engine::GameObject>, kLanes> dogWrongObjs;
    std::array<engine::Ref<engine::Animation>, 3 * kLanes> dogAnims;
    engine::Ref<engine::Animation> blackAnim;
    engine::Ref<engine::GameObject> finalPanel;
    std::array<engine::Ref<engine::GameObject>, kLanes> dogFinalObjs;
    std::array<engine::Ref<engine::GameObject>, kLanes> flagObjs;

    // A card's image scale by its symbol count 1 to 3.
    std::array<engine::Vector3, 3> scales{engine::Vector3{0.8f, 0.8f, 1}, engine::Vector3{0.7f, 0.7f, 1},
                                          engine::Vector3{0.6f, 0.6f, 1}};
    // The places: each card image's world position at start.
    std::vector<engine::Vector3> optionPositions;
    // The dog's step (world x): the way from the start to the goal over the questions asked.
    float moveDistance = 0;
    // Where a flag goes for the dog of each lane: the flags' world positions at start.
    std::array<engine::Vector3, kLanes> flagPositions{};

    Game_T03();
    static void BuildScene(engine::Scene& scene);

    void Start() override;
    void Stop() override;
    void GameOver() override;

    // Runs the dog of the target card's lane one step; `arrived` when it is there.
    void MoveDog(std::function<void()> arrived);
    // The lane of a card: the first lane whose place is level with the card
    // image (within 10 reference pixels); lane 0 when none is.
    int LaneOf(int card) const;
    // The dogs in the finale's rank order (by world x at its start, largest first).
    const std::array<int, kLanes>& Ranks() const { return ranks_; }

protected:
    void ReadQuestionEntry() override;
    void ShowCard(int card, const SingleWord& word) override;
    void ReplayPanel() override {}
    void AskQuestion() override;
    void OnRightAnswer(int card) override;
    void AfterSuccessClip(int card) override;
    void OnWrongAnswer(int card) override;
    void AfterRight() override;
    void AfterWrong() override;
    void NextQuestion() override;

private:
    void PlaceCards();
    void ShowWrongLook(int lane, bool wrong);
    void PlayRun(int dog);
    void StopRun(int dog);
    // The finale's steps.
    void ReachGoal(int dog, float endX);
    void ShowPodium();
    float SpeedX(float perSecond) const;
    engine::GameObject* Child(const std::string& name) const;

    int wrongLane_ = 0;
    std::array<int, kLanes> ranks_{0, 1, 2};
};
