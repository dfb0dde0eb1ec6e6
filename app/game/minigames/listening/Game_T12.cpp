#include "app/game/minigames/listening/Game_T12.h"

#include "app/components/Tween.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kDoorClose = "t12_door_close";
constexpr const char* kGive = "t12_give";
// The hand-over: the food waits, flies to the girl, rests in her hands; the door's sound follows its closing.
constexpr float kFoodWait = 0.5f;
constexpr float kFoodFlight = 1;
constexpr float kFoodRest = 0.4f;
constexpr float kDoorSoundAfterClose = 0.2f;
// The girl of the finale laughs this long after she jumps, and the result comes this long after her jump.
constexpr float kLaughAfterJump = 0.5f;
constexpr float kAfterFinale = 1;

void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->transform()->position() : engine::Vector3{};
}

}  // namespace

Game_T12::Game_T12() {
    difficult = 3;
    rightDelay = kNextQuestionDelay;
    wrongDelay = 0.5f;
    wordAgainDelay = 0.5f;
}

void Game_T12::Start() {
    squirrelPos = PositionOf(squirrelObj);
    AnsweringFlow::Start();
}

void Game_T12::SetColors() { UseColors({1, 1, 1, 1}); }

// The opening: the ride passes, the dust clears and the houses stand.
void Game_T12::PlayBeginAnimation(std::function<void()> done) {
    PlaySound(kMotorSound);
    SetShown(squirrelRideAnim.Get(), true);
    Play(squirrelRideAnim, "", [this, done] {
        SetShown(squirrelRideAnim.Get(), false);
        engine::Ref<engine::Animation> dust = bgAnims[0];
        SetShown(dust.Get(), true);
        Play(dust, "", [dust] { SetShown(dust.Get(), false); });
        for (const auto& house : houseAnims) {
            SetShown(house.Get(), true);
            Play(house);
        }
        done();
    });
}

// The question: the squirrel walks in while the clock and the count already
// run; its cards come when it stops.
void Game_T12::CreateQuestion() {
    GameBase::CreateQuestion();
    StartCountDown();
    ForgetQuestion();
    hintDue_ = false;
    engine::GameObject* squirrel = squirrelObj.Get();
    if (!squirrel || !utils) {
        Arrive();
        return;
    }
    const float sx = transform()->lossyScale().x;
    squirrel->transform()->SetPosition(squirrelPos + engine::Vector3(kWalkInDistance * sx, 0, 0));
    squirrel->SetActive(true);
    Play(squirrelAnim);
    utils->MoveOverSpeed(squirrel, squirrelPos, kWalkInSpeed * sx, WhileRunning([this] { Arrive(); }));
}

void Game_T12::Arrive() {
    if (utils) utils->StopAnimation(squirrelAnim, true);
    SetUpQuestion();
    if (hintDue_ && HasQuestion() && utils) utils->PlayAnimation(CardAnimation(answerIndex), kFlashing);
    hintDue_ = false;
}

// A time-out during the walk-in has no cards to point at yet: it waits for them.
void Game_T12::Timeout() {
    if (!HasQuestion()) {
        hintDue_ = true;
        return;
    }
    AnsweringFlow::Timeout();
}

// A right tap: the other cards go, the door opens and the squirrel delivers.
void Game_T12::OnRightAnswer(int index) {
    AnsweringFlow::OnRightAnswer(index);
    for (int card = 0; card < cards.Count(); ++card)
        if (card != index) SetShown(cards.Frame(card), false);
    Deliver(index);
}

void Game_T12::Deliver(int door) {
    delivering_ = true;
    PlaySound(kDoorSound);
    engine::Animation* doorAnim = door < kDoors ? doorAnims[door].Get() : nullptr;
    if (doorAnim) Play(doorAnims[door]);
    engine::Animation* girl = squirrelGirlAnims[0].Get();
    engine::GameObject* squirrel = squirrelObj.Get();
    if (!doorAnim || !girl || !squirrel || !utils) {
        CloseDelivery(door);
        return;
    }
    // The girl stands in the doorway: under the house, at the door's height.
    engine::Transform* doorPlace = doorAnim->transform();
    engine::Vector3 doorway = doorPlace->position();
    if (engine::Transform* house = doorPlace->parent()) doorway.x = house->position().x;
    girl->transform()->SetPosition(doorway);
    girl->gameObject()->SetActive(true);
    Play(squirrelAnim);
    utils->MoveOverSpeed(squirrel, doorway, kDeliverySpeed * transform()->lossyScale().x,
                         WhileRunning([this, door] { HandOver(door); }));
}

void Game_T12::HandOver(int door) {
    if (utils) utils->StopAnimation(squirrelAnim, true);
    Play(squirrelAnim, kGive);
    engine::GameObject* food = foodTween ? foodTween->gameObject() : nullptr;
    if (!food || !utils) {
        CloseDelivery(door);
        return;
    }
    food->transform()->SetPosition(PositionOf(foodObjs[0]));
    food->SetActive(true);
    Later(kFoodWait, [this, door] {
        engine::GameObject* flown = foodTween ? foodTween->gameObject() : nullptr;
        if (!flown) return CloseDelivery(door);
        utils->MoveOverSeconds(flown, PositionOf(foodObjs[1]), kFoodFlight, WhileRunning([this, door] {
                                   Later(kFoodRest, [this, door] { CloseDelivery(door); });
                               }));
    });
}

void Game_T12::CloseDelivery(int door) {
    SetShown(foodTween.Get(), false);
    SetShown(squirrelGirlAnims[0].Get(), false);
    if (door < kDoors) Play(doorAnims[door], kDoorClose);
    if (utils) utils->StopAnimation(squirrelAnim, true, kGive);
    HideCards();
    Later(kDoorSoundAfterClose, [this] {
        PlaySound(kDoorSound);
        EndDelivery();
    });
}

// The next question waits for the door to have closed, so that the squirrel's
// walk-in never cuts its delivery short.
void Game_T12::AfterRight() {
    if (delivering_) {
        nextDue_ = true;
        return;
    }
    AnsweringFlow::AfterRight();
}

void Game_T12::EndDelivery() {
    delivering_ = false;
    if (!nextDue_) return;
    nextDue_ = false;
    AnsweringFlow::AfterRight();
}

// A wrong tap: the fail sign, and the tapped door opens and closes again.
void Game_T12::OnWrongAnswer(int index) {
    AnsweringFlow::OnWrongAnswer(index);
    if (index >= kDoors) return;
    wrongDoor_ = index;
    SetShown(answerFailAnims[index].Get(), true);
    Play(answerFailAnims[index]);
    PlaySound(kDoorSound);
    Play(doorAnims[index]);
}

void Game_T12::AfterWrong() {
    if (wrongDoor_ >= 0) {
        PlaySound(kDoorSound);
        Play(doorAnims[wrongDoor_], kDoorClose);
        SetShown(answerFailAnims[wrongDoor_].Get(), false);
        wrongDoor_ = -1;
    }
    AnsweringFlow::AfterWrong();
}

// The finale: the street goes, the girl jumps and laughs, then the result.
void Game_T12::PlayEndAnimation(std::function<void()> done) {
    for (const auto& house : houseAnims) SetShown(house.Get(), false);
    HideCards();
    if (engine::GameObject* squirrel = squirrelObj.Get()) squirrel->SetActive(false);
    engine::Ref<engine::Animation> closing = bgAnims[1];
    SetShown(closing.Get(), true);
    Play(closing, "", [this, done] {
        engine::Ref<engine::Animation> girl = squirrelGirlAnims[1];
        SetShown(girl.Get(), true);
        PlaySound(kJumpSound);
        Later(kLaughAfterJump, [this] { PlaySound(kLaughSound); });
        Play(girl, "", done, kAfterFinale);
    });
}

// An animation played through Utils (so Stop ends it), `done` when it has
// ended (and `after` seconds more); without the animation, `done` at once.
void Game_T12::Play(const engine::Ref<engine::Animation>& animation, const std::string& clip,
                    std::function<void()> done, float after) {
    if (!animation || !utils) {
        if (done) done();
        return;
    }
    utils->PlayAnimation(animation, clip, done ? WhileRunning(std::move(done)) : nullptr, after);
}

void Game_T12::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(std::string(name));
}
