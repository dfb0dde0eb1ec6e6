#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/game/flow/AnsweringFlow.h"

class Tween;
namespace engine {
class Scene;
}

// T12: a street of three houses. The squirrel rides in at the start; for
// each question it walks in from the right, and when it stops three word
// cards stand on the three doors. A right tap opens that door, a girl steps
// into the doorway and the squirrel walks up and hands her the food; a wrong
// tap opens and closes the tapped door, and the word is heard again. Every
// question shows three cards, so "difficult" is always 3. Its scene
// "Game_T12" is built by BuildScene (Game_T12Scene.cpp).
class Game_T12 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T12";
    static constexpr int kDoors = 3;
    static constexpr const char* kMotorSound = "Sounds/Game/Effect/T12_motor";
    static constexpr const char* kDoorSound = "Sounds/Game/Effect/T12_door";
    static constexpr const char* kJumpSound = "Sounds/Game/Effect/T12_jump";
    static constexpr const char* kLaughSound = "Sounds/Game/Effect/T12_girl_laugh";
    // The walk-in starts this far right of squirrelPos (units × world scale x)
    // and goes at this speed; the walk to the door goes faster.
    static constexpr float kWalkInDistance = 300;
    static constexpr float kWalkInSpeed = 200;
    static constexpr float kDeliverySpeed = 800;
    // Seconds from a right tap to the next question (at the earliest: it waits for the door to close).
    static constexpr float kNextQuestionDelay = 4;

    Game_T12();
    static void BuildScene(engine::Scene& scene);

    // Scene-set: per door k (three used), its fail sign, house and door (the
    // door's default clip opens it, "t12_door_close" closes it).
    std::array<engine::Ref<engine::Animation>, kDoors> answerFailAnims;
    std::array<engine::Ref<engine::Animation>, kDoors> houseAnims;
    std::array<engine::Ref<engine::Animation>, kDoors> doorAnims;
    // The opening's ride; [0] the opening's background, [1] the finale's.
    engine::Ref<engine::Animation> squirrelRideAnim;
    std::array<engine::Ref<engine::Animation>, 2> bgAnims;
    // The squirrel: its default clip is the walk, "t12_give" the hand-over.
    engine::Ref<engine::GameObject> squirrelObj;
    engine::Ref<engine::Animation> squirrelAnim;
    // [0] the girl at the door, [1] the girl of the finale.
    std::array<engine::Ref<engine::Animation>, 2> squirrelGirlAnims;
    // Where the food starts and where it ends.
    std::array<engine::Ref<engine::GameObject>, 2> foodObjs;
    engine::Ref<Tween> foodTween;
    // Where the squirrel stops for every question (its world position at start).
    engine::Vector3 squirrelPos;

    void Start() override;
    void CreateQuestion() override;
    void Timeout() override;

protected:
    void SetColors() override;
    // Three cards, whatever the words.
    void CapCardCount() override {}
    void AdaptCardCount() override {}
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void AfterRight() override;
    void AfterWrong() override;
    void PlayBeginAnimation(std::function<void()> done) override;
    void PlayEndAnimation(std::function<void()> done) override;

private:
    // The squirrel has stopped: the cards and the word.
    void Arrive();
    // The delivery at door `door`: the walk up to the girl, the hand-over, the door closing.
    void Deliver(int door);
    void HandOver(int door);
    void CloseDelivery(int door);
    void EndDelivery();
    void Play(const engine::Ref<engine::Animation>& animation, const std::string& clip = "",
              std::function<void()> done = {}, float after = 0);
    void PlaySound(const char* name);

    // From a right tap until its door has closed again.
    bool delivering_ = false;
    // The next question's time came while the delivery still ran.
    bool nextDue_ = false;
    // The question's time-out came during the walk-in: the target flashes once the cards are out.
    bool hintDue_ = false;
    // The door a wrong tap opened.
    int wrongDoor_ = -1;
};
