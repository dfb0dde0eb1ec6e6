/*
 * Turns taps on the boards into timed throws of one ball, and holds back the rest of the question
 * until a throw's show is over. OnRightAnswer marks the target and, if it was the last, settles
 * the score before it calls Pitch; ScheduleCleanup calls Pitch with -1 and lets Cleanup follow.
 * What comes next travels as a callback through Pitch, which chains flight, hit and rest with
 * delays. The ball's two handles, flight_ and shrink_, and the saved layer orders in
 * restingOrders_ are shared by all throws.
 */
#include "app/game/minigames/multitarget/Game_T07.h"

#include <algorithm>

#include "app/utils/AudioManager.h"
#include "app/utils/TimedSteps.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Vector3 kBallThrown{2, 2, 1};
constexpr Vector3 kBallFar{0.4f, 0.4f, 1};
// The ball's flights (reference pixels per second) and shrinks (scale units per second).
constexpr float kMissFlight = 1500;
constexpr float kThrowAtFirstBoard = 2250;
constexpr float kOnwardFlight = 100;
constexpr float kMissShrink = 2;
constexpr float kHitShrink = 3;
// The ball flies on beyond the board by a fifth of the throw.
constexpr float kOnward = 0.2f;
constexpr float kAfterHit = 1;
constexpr float kAfterMiss = 0.5f;
constexpr float kBeforeCleanup = 0.5f;
constexpr float kKnockedDownFor = 1;
constexpr float kNextQuestion = 1;
// No board may rest at this order, because RaiseBoard takes it to mean that the board is already
// raised.
constexpr int kRaisedOrder = 10;
constexpr int kFewestDistinct = 3;
// Closer than this to its target a move has arrived (as ActionManager's and Utils's).
constexpr float kArrived = 0.001f;
// The single-precision square of 1e-5: a scale this close has arrived.
constexpr float kScaleArrivedSqr = 9.9999994e-11f;
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

Game_T07::Game_T07() {
    difficult = 0;
}

// World units per reference pixel. Flights run on world positions, so their speeds are multiplied
// by this: at a scale of 0.5 the miss flies at 750 instead of 1500 and takes as long on screen.
float Game_T07::Scale() const { return transform()->lossyScale().x; }

// With the first board 1000 away, a board 1500 away and a speed of 2250, the result is 3375, and
// both throws last about 0.44 seconds. The early return also keeps the division away from zero.
float Game_T07::ThrowSpeed(Vector3 ball, Vector3 board, Vector3 firstBoard, float speed) {
    const float reference = Vector3::Distance(firstBoard, ball);
    if (reference <= kArrived) return speed;
    return Vector3::Distance(board, ball) / reference * speed;
}

// The question.

int Game_T07::DistinctDistractors(int places) {
    if (places <= kFewestDistinct) return places;
    return rand.Next(kFewestDistinct, places + 1);
}

void Game_T07::ShowCard(int card, const SingleWord& word) {
    MultiTargetFlow::ShowCard(card, word);
    engine::Image* board = cards.Frame(card);
    if (!board) return;
    // The clamp keeps the index inside the three scales: a size of 0 uses the first, a size of 5
    // the last.
    if (board->transform()->childCount() > 0)
        board->transform()->GetChild(0)->localScale = scales[std::clamp(word.size, 1, 3) - 1];
    // A board knocked down in the question before starts again from its holder's origin, with the
    // hit clip stopped.
    board->transform()->localPosition = {0, 0, 0};
    if (utils) utils->StopAnimation(CardAnimation(card), true, kBoardHit);
}

// The taps.

void Game_T07::ShowFound(int card) {
    MultiTargetFlow::ShowFound(card);
    if (engine::Image* board = cards.Frame(card)) board->color = colors[3];
}

void Game_T07::OnRightAnswer(int index) {
    engine::Image* board = cards.Frame(index);
    // Read before FindTarget, so that restore brings back the colour from the moment of the tap
    // and not the found colour of ShowFound.
    const engine::Color tapped = board ? board->color : kWhite;
    const bool last = FindTarget(index);
    // The last target settles the question before the ball flies, so the countdown can't run out
    // during the throw.
    if (last) {
        StopCountDown();
        Right(true);
        SaveQuestion();
    }
    const auto restore = [this, index, tapped] {
        if (engine::Image* hit = cards.Frame(index)) hit->color = tapped;
        cards.Tint(index, colors[1]);
    };
    Pitch(index, [this, last, restore] {
        if (!last) {
            LockInput(false);
            restore();
            return;
        }
        Later(kNextQuestion, [this, restore] {
            LockInput(false);
            // Raised before the comparison: with ten questions, index 9 becomes 10 and the game
            // ends.
            ++currentQuestionIndex;
            if (currentQuestionIndex >= questionTotal) {
                GameOver();
                return;
            }
            // The old colours go back before CreateQuestion, which may then set its own without
            // being overwritten.
            restore();
            CreateQuestion();
        });
    });
}

void Game_T07::OnWrongAnswer(int index) {
    // StopCountAtTap does nothing in this game, so a wrong tap has to end the count here.
    StopCountDown();
    MultiTargetFlow::OnWrongAnswer(index);
}

void Game_T07::ScheduleCleanup() {
    Pitch(-1, [this] { Later(kBeforeCleanup, [this] { Cleanup(); }); });
}

// Every board but the remaining targets, the hit ones too, is knocked down and goes.
void Game_T07::Cleanup() {
    for (int card = 0; card < CardCount(); ++card) {
        if (IsRemainingTarget(card)) continue;
        SetTakesTaps(card, false);
        cards.Tint(card, colors[1]);
        RaiseBoard(card, true);
        if (utils) utils->PlayAnimation(CardAnimation(card), kBoardHit);
        Later(kKnockedDownFor, [this, card] {
            RaiseBoard(card, false);
            if (engine::Image* board = cards.Frame(card)) board->gameObject()->SetActive(false);
        });
    }
    // Does not wait for the timers above: the boards are still falling and are hidden a second
    // later.
    AfterCleanup();
}

// The throw.

void Game_T07::Pitch(int index, std::function<void()> done) {
    GameObject* ball = baseball.Get();
    engine::Image* target = index >= 0 ? cards.Frame(index) : nullptr;
    GameObject* air = airBall.Get();
    // Without a ball or a goal there is no show, but `done` still runs, at once and inside this
    // call, or the question would never go on.
    if (!ball || (index >= 0 && !target) || (index < 0 && !air)) {
        done();
        return;
    }
    ball->SetActive(true);
    // The throw before left the ball small and faded.
    ball->transform()->localScale = kBallThrown;
    if (auto* image = ball->GetComponent<engine::Image>()) image->color = kWhite;
    engine::Ref<engine::Animation> fade(ball->GetComponent<engine::Animation>());

    if (index < 0) {
        ShrinkBall(kMissShrink);
        flight_ = IEMoveOverSpeed(ball, air->transform()->position(), kMissFlight * Scale(),
                                  WhileRunning([this, fade, done] {
                                      if (utils) utils->PlayAnimation(fade, kBallFadeout);
                                      Later(kAfterMiss, [this, done] {
                                          RestBall();
                                          done();
                                      });
                                  }));
        return;
    }

    const Vector3 from = ball->transform()->position();
    const Vector3 at = target->transform()->position();
    const Vector3 first = cards.Frame(0) ? cards.Frame(0)->transform()->position() : at;
    // From x 0 to a board at 1000 this gives 1200. At the slow onward speed the ball covers about
    // 100 of those 200 pixels before RestBall ends the flight.
    const Vector3 beyond = at + (at - from) * kOnward;
    ShrinkBall(kHitShrink);
    flight_ = IEMoveOverSpeed(ball, at, ThrowSpeed(from, at, first, kThrowAtFirstBoard * Scale()),
                              WhileRunning([this, index, beyond, fade, done] {
                                  if (audioManager) audioManager->PlaySound(std::string(kBallSound));
                                  if (GameObject* flying = baseball.Get())
                                      flight_ = IEMoveOverSpeed(flying, beyond, kOnwardFlight * Scale(), {});
                                  if (utils) {
                                      utils->PlayAnimation(fade, kBallFadeout);
                                      RaiseBoard(index, true);
                                      utils->PlayAnimation(CardAnimation(index), kBoardHit);
                                  }
                                  Later(kAfterHit, [this, index, done] {
                                      RaiseBoard(index, false);
                                      RestBall();
                                      done();
                                  });
                              }));
}

void Game_T07::ShrinkBall(float speed) {
    if (GameObject* ball = baseball.Get()) {
        // Two shrinks at once would both write the ball's scale.
        StopRoutine(shrink_);
        shrink_ = StartRoutine(IEScaleOverSpeed(ball->transform(), kBallFar, speed, {}));
    }
}

void Game_T07::RestBall() {
    // Must come before the reset, or an onward flight would carry the ball off its origin again.
    StopRoutine(flight_);
    if (GameObject* ball = baseball.Get()) {
        ball->transform()->localPosition = {0, 0, 0};
        ball->SetActive(false);
    }
}

engine::RoutineHandle Game_T07::IEMoveOverSpeed(GameObject* moved, Vector3 target, float speed,
                                               std::function<void()> callback) {
    return StartRoutine(TimedSteps::MoveOverSpeed(moved->transform(), target, speed, [callback](bool arrived) {
        // A move that ends without arriving skips the callback, so the throw's later steps don't
        // start.
        if (arrived && callback) callback();
    }));
}

engine::Routine Game_T07::IEScaleOverSpeed(engine::Ref<engine::Transform> scaled, Vector3 target, float speed,
                                           std::function<void()> callback) {
    // The Ref is tested again after every frame, so a transform destroyed meanwhile ends the loop
    // without a callback. The speed must be above zero for the scale to arrive.
    while (scaled && (scaled->localScale - target).SqrMagnitude() >= kScaleArrivedSqr) {
        scaled->localScale = TimedSteps::MoveTowards(scaled->localScale, target, speed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
    if (scaled && callback) callback();
}

engine::Canvas* Game_T07::Layer(int card) const {
    engine::GameObject* holder = cards.Holder(card);
    return holder ? holder->GetComponent<engine::Canvas>() : nullptr;
}

void Game_T07::RaiseBoard(int card, bool raised) {
    engine::Canvas* layer = Layer(card);
    if (!layer || card < 0 || card >= kBoards) return;
    if (raised) {
        // A second raise would store 10 as the resting order, and the board would then stay on top
        // after being lowered.
        if (layer->sortingOrder == kRaisedOrder) return;
        restingOrders_[card] = layer->sortingOrder;
        layer->sortingOrder = kRaisedOrder;
    } else {
        layer->sortingOrder = restingOrders_[card];
    }
}

void Game_T07::Stop() {
    StopRoutine(flight_);
    StopRoutine(shrink_);
    MultiTargetFlow::Stop();
}
