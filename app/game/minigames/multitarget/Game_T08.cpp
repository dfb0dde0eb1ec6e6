/*
 * Runs a whack-a-gopher round by adding gopher and hammer animation to the steps of
 * MultiTargetFlow. ShowCard sends a gopher up and queues its jump; a tap goes through Whack first
 * and then to the base class. ShowFound swaps the gopher for its knocked-out twin, while
 * ShowWrong, RemoveCard and OnLastTarget send gophers back down. One hammer serves all the holes,
 * so a late step that hides it has to consider a newer swing.
 */
#include "app/game/minigames/multitarget/Game_T08.h"

#include <algorithm>

#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kJump = "jump";
constexpr const char* kUp = "gopher_up";
constexpr const char* kDown = "gopher_down";
constexpr const char* kFailFadeout = "gopher_fail_fadeout";
// A gopher starts jumping 0 to 0.7 s after its pop-up, in steps of 0.1 s.
constexpr int kJumpSteps = 8;
constexpr float kJumpStep = 0.1f;
// Used after right and wrong taps alike: the click sound and the gopher's swap or duck are both
// timed from it, so they have to move together.
constexpr float kBlowDelay = 0.2f;
constexpr float kKnockedOutFor = 1;
constexpr float kDistractorsDuck = 0.5f;

}  // namespace

Game_T08::Game_T08() {
    difficult = 6;
    closeDelay = 1.5f;
    cleanupDelay = 1;
    nextQuestionDelay = 0;
}

void Game_T08::SetColors() { UseColors({0, 0.40784314f, 0.39607844f, 1}); }

engine::Animation* Game_T08::Gopher(int card) const {
    return card >= 0 && card < kGophers ? gopherAnims[card].Get() : nullptr;
}

// The holder is what gets placed, shown and hidden, while the swing clip runs on its child, so
// placing the hammer does not disturb the clip. Null when there is no hammer or it has no parent.
engine::GameObject* Game_T08::HammerHolder() const {
    engine::Animation* hammer = hammerAnim.Get();
    engine::Transform* parent = hammer ? hammer->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void Game_T08::ShowCard(int card, const SingleWord& word) {
    MultiTargetFlow::ShowCard(card, word);
    // The clamp keeps the index inside the three scales: size 3 gives scales[2], or 0.7, while
    // size 0 counts as 1 and size 5 as 3.
    if (engine::Image* frame = cards.Frame(card))
        frame->transform()->localScale = scales[std::clamp(word.size, 1, 3) - 1];
    engine::Animation* gopher = Gopher(card);
    if (!gopher || !utils) return;
    gopher->gameObject()->SetActive(true);
    // A jump clip may remain from an earlier question. It is put back only in the callback, after
    // gopher_up, so a rising gopher has no jump to play.
    if (gopher->HasClip(kJump)) gopher->RemoveClip(kJump);
    engine::Ref<engine::Animation> jumper(gopher);
    utils->PlayAnimation(
        jumper, kUp,
        WhileRunning([this, jumper] {
            engine::Animation* g = jumper.Get();
            if (!g || gopherAnimClips.empty() || !gopherAnimClips[0]) return;
            g->AddClip(gopherAnimClips[0], kJump);
            g->Play(kJump);
        }),
        rand.Next(kJumpSteps) * kJumpStep);
}

void Game_T08::Whack(int card) {
    engine::Animation* gopher = Gopher(card);
    // A pending wait means the jump has not started yet; stopping it keeps the jump from starting
    // on a gopher that was just hit.
    if (gopher && utils && utils->HasAnimationWait(*gopher)) utils->StopAnimation(gopher, false);
    engine::GameObject* holder = HammerHolder();
    if (holder && gopher) {
        // The gopher's parent is its stand, which marks the resting place even while a clip is
        // moving the picture.
        holder->transform()->SetPosition(gopher->transform()->parent()->position());
        holder->SetActive(true);
    }
    if (utils && hammerAnim.Get()) {
        // Stopping first lets a quick second tap start the swing afresh.
        utils->StopAnimation(hammerAnim);
        utils->PlayAnimation(hammerAnim);
    }
}

void Game_T08::OnRightAnswer(int index) {
    // Whack comes first so that its StopAnimation cannot cut off something the base class starts
    // on the same gopher.
    Whack(index);
    MultiTargetFlow::OnRightAnswer(index);
}

void Game_T08::OnWrongAnswer(int index) {
    Whack(index);
    MultiTargetFlow::OnWrongAnswer(index);
}

void Game_T08::ShowFound(int card) {
    MultiTargetFlow::ShowFound(card);
    Later(kBlowDelay, [this, card] {
        if (audioManager) audioManager->PlaySound(Define::Sound::Click);
        if (engine::Animation* gopher = Gopher(card)) gopher->gameObject()->SetActive(false);
        // Gopher() checks the range but this array access does not, so card must be 0 to 5.
        if (engine::Animation* twin = gopherFailAnims[card].Get()) twin->gameObject()->SetActive(true);
    });
    Later(kKnockedOutFor, [this, card] {
        if (engine::GameObject* holder = HammerHolder()) holder->SetActive(false);
        engine::Ref<engine::Animation> twin = gopherFailAnims[card];
        if (!twin.Get() || !utils) return;
        utils->PlayAnimation(twin, kFailFadeout, WhileRunning([twin] {
                                 engine::Animation* t = twin.Get();
                                 if (!t) return;
                                 t->gameObject()->SetActive(false);
                                 // Ready for the next time: the twin's clip at its first frame.
                                 t->Sample(kFailFadeout, 0);
                             }));
    });
}

void Game_T08::OnLastTarget() {
    Later(kDistractorsDuck, [this] {
        // TakesTaps is read when the delay ends, so a gopher that ShowWrong has closed by then is
        // not sent down again.
        for (int card = 0; card < CardCount(); ++card)
            if (TakesTaps(card) && utils && Gopher(card)) utils->PlayAnimation(Gopher(card), kDown);
    });
}

void Game_T08::ShowWrong(int card) {
    MultiTargetFlow::ShowWrong(card);
    if (utils && Gopher(card))
        utils->DelayPlayAnimation(kBlowDelay, Gopher(card), kDown, WhileRunning([this, card] {
                                      engine::GameObject* holder = HammerHolder();
                                      engine::Animation* hammer = hammerAnim.Get();
                                      // A hammer still playing is busy with a later tap on another
                                      // gopher, so it stays visible.
                                      if (holder && !(hammer && hammer->isPlaying())) holder->SetActive(false);
                                      SetTakesTaps(card, false);
                                      if (engine::Image* frame = cards.Frame(card))
                                          frame->gameObject()->SetActive(false);
                                  }));
    Later(kBlowDelay, [this] {
        if (audioManager) audioManager->PlaySound(Define::Sound::Click);
    });
}

void Game_T08::RemoveCard(int card) {
    MultiTargetFlow::RemoveCard(card);
    if (utils && Gopher(card)) utils->PlayAnimation(Gopher(card), kDown);
}

void Game_T08::ResetCards() {
    MultiTargetFlow::ResetCards();
    // Goes over all six gophers, not CardCount(), so one without a card in the coming question is
    // hidden too.
    for (int card = 0; card < kGophers; ++card)
        if (engine::Animation* gopher = Gopher(card)) gopher->gameObject()->SetActive(false);
}
