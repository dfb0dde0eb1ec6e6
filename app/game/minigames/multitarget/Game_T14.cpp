/*
 * Runs a round in which a camel is loaded with one box for each word found. PlayBeginAnimation
 * walks the camel to its place, ShowFound loads it, and BringNextQuestion passes its boxes to a
 * waiting clone before the camel walks in again. PlayEndAnimation then sends the camel and its
 * clones to endObj. Walks use world positions, so distances and speeds in reference pixels are
 * multiplied by Scale(). The begin and end steps report through `done`, which their early exits
 * call as well, so a scene lacking a camel or an end point does not hold up the game.
 */
#include "app/game/minigames/multitarget/Game_T14.h"

#include "app/utils/ActionManager.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A camel walks in from this far right of its place, at this pace (reference pixels).
constexpr float kWalkIn = 600;
// With kWalkIn at 600, a camel takes 600 / 300 = 2 s to walk in.
constexpr float kWalkSpeed = 300;
// ActionManager's moves end within this distance of their goal.
constexpr float kAtGoal = 0.001f;
// The caravan's camels set off one after another.
constexpr float kCaravanGap = 1.6f;
constexpr float kBoomFor = 1;
constexpr float kWordAfterCleanup = 0.5f;
// With a tone mark beside it, the mat's symbol row moves left to make room.
constexpr float kToneShift = -8.3f;

}  // namespace

Game_T14::Game_T14() {
    difficult = 5;
    closeDelay = 1.5f;
    cleanupDelay = 0.5f;
    nextQuestionDelay = 0.2f;
    usesActionManager = true;
}

void Game_T14::Start() {
    // The clones take their waiting place from the camel's resting position, so they are made
    // before any walk has moved it.
    MakeCaravan();
    MultiTargetFlow::Start();
}

void Game_T14::SetColors() { UseColors({0.14901961f, 0.3019608f, 0.65882355f, 1}); }

float Game_T14::Scale() const { return transform()->lossyScale().x; }

// The caravan: five clones of the camel, waiting off to its right.

void Game_T14::MakeCaravan() {
    engine::Animation* camel = camelAnim.Get();
    if (!camel) {
        engine::Log::Warning("Game_T14: the scene has no camel; the run goes without the caravan");
        return;
    }
    GameObject* original = camel->gameObject();
    for (int i = 0; i < kCaravan; ++i) {
        GameObject* clone = GameObject::Instantiate(original, original->transform()->parent());
        clone->transform()->localScale = {1, 1, 1};
        clone->transform()->SetPosition(original->transform()->position() + Vector3(kWalkIn * Scale(), 0, 0));
        DrawBody(clone);
        endCamelAnims[i] = clone->GetComponent<engine::Animation>();
        // Found by name, so the camel's child must be called kPanel. Without it the entry stays
        // null and BringNextQuestion leaves the boxes where they are.
        engine::Transform* boxes = clone->transform()->Find(kPanel);
        endCamelBoxObjs[i] = boxes ? boxes->gameObject() : nullptr;
    }
}

void Game_T14::DrawBody(GameObject* camel) {
    engine::Transform* body = camel->transform()->Find(kBody);
    engine::Image* image = body ? body->gameObject()->GetComponent<engine::Image>() : nullptr;
    // The empty check also protects the draw below, which needs at least one sprite to choose
    // from.
    if (!image || camelSprites.empty()) return;
    image->sprite = camelSprites[rand.Next(static_cast<int>(camelSprites.size()))];
    image->SetNativeSize();
}

// Walks.

void Game_T14::Walk(GameObject* camel, Vector3 goal, std::function<void()> arrived) {
    // `arrived` is called unchecked here, so it must not be empty; Follow accepts an empty one.
    if (Vector3::Distance(camel->transform()->position(), goal) <= kAtGoal) {
        camel->transform()->SetPosition(goal);
        arrived();
        return;
    }
    actionManager->MoveOverSpeed(camel, goal, kWalkSpeed * Scale(), WhileRunning(std::move(arrived)));
}

void Game_T14::Follow(GameObject* camel, GameObject* goal, std::function<void()> arrived) {
    if (Vector3::Distance(camel->transform()->position(), goal->transform()->position()) <= kAtGoal) {
        camel->transform()->SetPosition(goal->transform()->position());
        if (arrived) arrived();
        return;
    }
    actionManager->MoveOverSpeedToObj(camel, goal, kWalkSpeed * Scale(),
                                      arrived ? WhileRunning(std::move(arrived)) : nullptr);
}

void Game_T14::PlayBeginAnimation(std::function<void()> done) {
    engine::Animation* camel = camelAnim.Get();
    if (!camel || !actionManager) {
        done();
        return;
    }
    camel->gameObject()->SetActive(true);
    DrawBody(camel->gameObject());
    if (audioManager) audioManager->PlaySound(std::string(kWalkSound));
    actionManager->PlayAnimation(camelAnim);
    // The current position is taken as the goal, so the camel must be standing at its place when
    // this is called. A walk broken off halfway would move that place for later questions.
    const Vector3 goal = camel->transform()->position();
    camel->transform()->SetPosition(goal + Vector3(kWalkIn * Scale(), 0, 0));
    Walk(camel->gameObject(), goal, [this, done] {
        actionManager->StopAnimation(camelAnim);
        done();
    });
}

void Game_T14::PlayEndAnimation(std::function<void()> done) {
    ShowMat(false);
    if (actionManager) actionManager->PlayAnimation(endAnim);
    HideCards();
    if (audioManager) {
        audioManager->PlaySound(std::string(kCamelEndSound));
        audioManager->PlaySound(std::string(kWalkEndSound), {}, true);
    }
    GameObject* goal = endObj.Get();
    if (!goal || !actionManager) {
        engine::Log::Warning("Game_T14: the scene has no end of the caravan's walk");
        done();
        return;
    }
    if (engine::Animation* camel = camelAnim.Get()) {
        actionManager->PlayAnimation(camelAnim);
        // The current camel walks off without reporting its arrival; the end is timed by the last
        // clone.
        Follow(camel->gameObject(), goal, {});
    }
    for (int i = 0; i < kCaravan; ++i) {
        engine::Animation* camel = endCamelAnims[i].Get();
        if (!camel) continue;
        camel->gameObject()->SetActive(true);
        std::function<void()> arrived;
        // All clones start from the same place at the same pace, so the last to leave is the last
        // to arrive. It sets off after 4 * 1.6 = 6.4 s and, in this scene, walks 2280 pixels in
        // 7.6 s, so `done` comes after about 14 s.
        if (i == kCaravan - 1)
            arrived = [this, done] {
                if (audioManager) audioManager->StopSound(kWalkEndSound);
                done();
            };
        actionManager->StartDelayProcess(i * kCaravanGap, WhileRunning([this, i, arrived] {
                                             engine::Animation* walker = endCamelAnims[i].Get();
                                             GameObject* end = endObj.Get();
                                             if (!walker || !end) return;
                                             actionManager->PlayAnimation(endCamelAnims[i]);
                                             Follow(walker->gameObject(), end, arrived);
                                         }));
    }
    // Without the last clone no arrival would be reported, for instance when MakeCaravan found no
    // camel, so the end is reported here.
    if (!endCamelAnims[kCaravan - 1].Get()) done();
}

// The question.

void Game_T14::PlayQuestionEffect() {
    if (audioManager) audioManager->PlaySound(std::string(kBoxSound));
}

void Game_T14::AskQuestion() {
    // The mat is drawn before the question is asked, since ShowFound only switches it on and does
    // not draw the word.
    FillMat(Target());
    MultiTargetFlow::AskQuestion();
}

void Game_T14::FillMat(const SingleWord& word) {
    if (!systemManager) return;
    mat.Draw(0, word, systemManager->symbolDict);
    engine::Image* symbol = mat.answerSymbolImages.empty() ? nullptr : mat.answerSymbolImages[0].Get();
    if (engine::Transform* row = symbol ? symbol->transform()->parent() : nullptr)
        row->localPosition.x = word.toneName.empty() ? 0 : kToneShift;
}

void Game_T14::ShowMat(bool shown) {
    if (engine::Image* frame = mat.Frame(0)) frame->gameObject()->SetActive(shown);
}

// The answers.

void Game_T14::PlayFoundClip(int card) {
    if (!utils) return;
    engine::Ref<engine::Animation> clips(CardAnimation(card));
    // The fade waits for the success clip to end because both play on the same Animation.
    utils->PlayAnimation(clips, "answer_success", WhileRunning([this, clips] {
                             utils->PlayAnimation(clips, "answer_fadeout");
                         }));
}

void Game_T14::ShowFound(int card) {
    MultiTargetFlow::ShowFound(card);
    LoadBox();
    if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
    // Switching the mat off first makes each further target of a question show it anew;
    // ShowMat(true) alone would change nothing on a mat already visible.
    ShowMat(false);
    ShowMat(true);
}

void Game_T14::LoadBox() {
    GameObject* holder = camelBoxObj.Get();
    GameObject* shape = boxObjs[rand.Next(static_cast<int>(boxObjs.size()))].Get();
    if (!holder || !shape) return;
    GameObject* box = GameObject::Instantiate(shape, holder->transform());
    // The newest box becomes the first child, so the holder's grid gives it the first cell and
    // moves the older ones along.
    box->transform()->SetAsFirstSibling();
    box->transform()->localScale = {1, 1, 1};
    box->transform()->localPosition = {0, 0, 0};
    // The templates are kept hidden and a copy starts out the same way, so it has to be switched
    // on.
    box->SetActive(true);
}

// Replaces the base step instead of extending it: the card vanishes at once and the burst appears
// in its place.
void Game_T14::ShowWrong(int card) {
    engine::Image* frame = cards.Frame(card);
    if (frame) frame->gameObject()->SetActive(false);
    if (audioManager) audioManager->PlaySound(std::string(kExplosionSound));
    GameObject* boom = boomParticle.Get();
    engine::GameObject* holder = cards.Holder(card);
    if (!boom || !holder) return;
    boom->transform()->SetPosition(holder->transform()->position());
    boom->SetActive(true);
    Later(kBoomFor, [this] {
        if (GameObject* shown = boomParticle.Get()) shown->SetActive(false);
    });
}

void Game_T14::AfterCleanup() {
    // Input opens right away, so the learner can tap before the word is heard again half a second
    // later.
    LockInput(false);
    Later(kWordAfterCleanup, [this] { PlayWord(Target().pinyin); });
}

void Game_T14::BringNextQuestion() {
    // Taken now, not inside the delayed step, and needs currentQuestionIndex to be at least 1. An
    // index of 6 gives answered 5, and 5 % 5 = 0, so a sixth question's boxes join those of the
    // first on clone 0.
    const int answered = currentQuestionIndex - 1;
    Later(nextQuestionDelay, [this, answered] {
        GameObject* caravanBoxes = endCamelBoxObjs[answered % kCaravan].Get();
        // SetParent takes the box out of this holder, so child 0 is a different box on each pass
        // and the loop ends when none are left.
        if (GameObject* boxes = camelBoxObj.Get(); boxes && caravanBoxes)
            while (boxes->transform()->childCount() > 0)
                boxes->transform()->GetChild(0)->SetParent(caravanBoxes->transform(), true);
        ShowMat(false);
        // The next question is created only once the camel has reached its place.
        PlayBeginAnimation(WhileRunning([this] { CreateQuestion(); }));
    });
}
