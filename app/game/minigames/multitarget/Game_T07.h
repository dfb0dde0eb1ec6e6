#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/game/flow/MultiTargetFlow.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

// T07: nine boards in a pitching frame, one to three of them show the heard
// word. Every tap throws the ball: at a target board, which is knocked down;
// past everything into the air at a wrong tap, after which every board but
// the remaining targets is knocked down and goes. The ball flies and shrinks
// on two routines of the mini-game's own. No opening and no finale. Its
// scene "Game_T07" is built by BuildScene (Game_T07Scene.cpp).
class Game_T07 : public MultiTargetFlow {
public:
    static inline const std::string kScene = "Game_T07";
    static constexpr int kBoards = 9;
    static constexpr const char* kBallSound = "Sounds/Game/Effect/T07_ball";
    static constexpr const char* kBoardHit = "answer_baseball_board";
    static constexpr const char* kBallFadeout = "baseball_fadeout";

    // Scene-set: the ball (an image with the clip "baseball_fadeout", at rest
    // at its local origin) and the point in the air a missed ball flies to.
    engine::Ref<engine::GameObject> baseball;
    engine::Ref<engine::GameObject> airBall;
    // The local scale of a board's card face by its word's symbol count 1, 2, 3.
    std::array<engine::Vector3, 3> scales{{{0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f}, {0.7f, 0.7f, 0.7f}}};

    Game_T07();

    // The speed of a throw from the ball at `board` that lasts as long as a
    // throw at `firstBoard` at `speed`: the ratio of their distances times
    // `speed`, and `speed` itself when the ball lies at the first board.
    static float ThrowSpeed(engine::Vector3 ball, engine::Vector3 board, engine::Vector3 firstBoard, float speed);

    void Stop() override;
    static void BuildScene(engine::Scene& scene);

protected:
    // The count runs on after a target that leaves targets, so a time-out can still flash the rest.
    void StopCountAtTap() override {}
    int DistinctDistractors(int places) override;
    void ShowCard(int card, const SingleWord& word) override;
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void ShowFound(int card) override;
    void ScheduleCleanup() override;
    void Cleanup() override;

    // Throws the ball at board `index`, or past the boards below 0; `done`
    // runs when the throw's show is over.
    void Pitch(int index, std::function<void()> done);

private:
    // The ball's routines: a move at a speed (never beyond the target) and a
    // change of its local scale likewise, each calling back on arrival.
    engine::RoutineHandle IEMoveOverSpeed(engine::GameObject* moved, engine::Vector3 target, float speed,
                                          std::function<void()> callback);
    engine::Routine IEScaleOverSpeed(engine::Ref<engine::Transform> scaled, engine::Vector3 target, float speed,
                                     std::function<void()> callback);
    void ShrinkBall(float speed);
    // The ball back at rest, hidden, its routines ended.
    void RestBall();
    // A board's drawing layer over the others while it is knocked down, and back.
    void RaiseBoard(int card, bool raised);
    engine::Canvas* Layer(int card) const;
    float Scale() const;

    engine::RoutineHandle flight_, shrink_;
    std::array<int, kBoards> restingOrders_{};
};
