/*
 * Runs a round watched by a raccoon whose picture changes with the answers: face 1 for a found
 * card, 2 for a wrong one and 0 otherwise. The overrides add glows, a wrong-answer effect and
 * sounds to MultiTargetFlow, and AfterCleanup and ResetCards return the raccoon to face 0. The
 * opening and closing chain their clips through callbacks and end with `done`, which is called at
 * once if a needed animation is missing.
 */
#include "app/game/minigames/multitarget/Game_T15.h"

#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kWordDelay = 0.6f;
constexpr float kIronDelay = 0.3f;
constexpr float kAppleDelay = 1.5f;
constexpr float kAfterClosingScene = 1;

void Show(const engine::Ref<engine::Animation>& animation, bool shown) {
    if (engine::Animation* a = animation.Get()) a->gameObject()->SetActive(shown);
}

}  // namespace

Game_T15::Game_T15() {
    difficult = 5;
    closeDelay = 2.5f;
    cleanupDelay = 1.5f;
    nextQuestionDelay = 0.2f;
}

void Game_T15::SetColors() { UseColors({1, 0.80784315f, 0.28235295f, 1}); }

void Game_T15::PlayQuestionEffect() {
    if (audioManager) audioManager->PlaySound(std::string(kBubbleSound));
}

void Game_T15::AskQuestion() {
    // The question is marked as asked immediately, although the word is heard only 0.6 s later.
    MarkAsked();
    Later(kWordDelay, [this] { PlayWord(Target().pinyin); });
}

void Game_T15::ShowFound(int card) {
    MultiTargetFlow::ShowFound(card);
    // A card beyond the last glow simply goes without one, and the raccoon still reacts.
    if (card < static_cast<int>(answerRightAnims.size())) Show(answerRightAnims[card], true);
    ShowRaccoon(1);
}

void Game_T15::ShowWrong(int card) {
    MultiTargetFlow::ShowWrong(card);
    engine::Animation* effect = answerWrongAnim.Get();
    engine::GameObject* holder = cards.Holder(card);
    if (effect && holder) {
        // A single effect serves all the cards, so it is moved to the tapped one; it stays visible
        // until AfterCleanup hides it.
        effect->transform()->SetPosition(holder->transform()->position());
        effect->gameObject()->SetActive(true);
    }
    ShowRaccoon(2);
    Later(kIronDelay, [this] {
        if (audioManager) audioManager->PlaySound(std::string(kIronSound));
    });
}

void Game_T15::AfterCleanup() {
    Show(answerWrongAnim, false);
    ShowRaccoon(0);
    MultiTargetFlow::AfterCleanup();
}

void Game_T15::ResetCards() {
    MultiTargetFlow::ResetCards();
    // Several targets may have been found in one question, so every glow is switched off.
    for (const auto& glow : answerRightAnims) Show(glow, false);
    ShowRaccoon(0);
}

void Game_T15::PlayBeginAnimation(std::function<void()> done) {
    if (!utils || !moonAnim.Get() || !raccoonAnim.Get()) {
        done();
        return;
    }
    Show(moonAnim, true);
    utils->PlayAnimation(moonAnim, "", WhileRunning([this, done] {
                             Show(moonAnim, false);
                             // The raccoon appears only after the moon's clip has ended, and
                             // `done` waits for the raccoon's own clip.
                             Show(raccoonAnim, true);
                             utils->PlayAnimation(raccoonAnim, "t15_begin_raccoon", done);
                         }));
}

void Game_T15::PlayEndAnimation(std::function<void()> done) {
    if (audioManager) audioManager->PlaySound(std::string(kLaughSound));
    HideCards();
    if (!utils || !raccoonAnim.Get() || !endAnim.Get()) {
        done();
        return;
    }
    // Nothing waits for the background; only the raccoon's clip leads on to the closing scene.
    utils->PlayAnimation(bgAnim);
    utils->PlayAnimation(raccoonAnim, "t15_end_raccoon", WhileRunning([this, done] {
                             Show(endAnim, true);
                             // The apple sound has its own timer, started together with the
                             // closing clip, so a change to that clip's timing calls for a
                             // matching kAppleDelay.
                             Later(kAppleDelay, [this] {
                                 if (audioManager) audioManager->PlaySound(std::string(kAppleSound));
                             });
                             utils->PlayAnimation(endAnim, "", done, kAfterClosingScene);
                         }));
}

void Game_T15::ShowRaccoon(int face) {
    engine::Image* image = raccoonImage.Get();
    // face must be a valid index into raccoonSprites; an unset sprite leaves the current picture
    // in place.
    if (image && raccoonSprites[face]) image->sprite = raccoonSprites[face];
}
