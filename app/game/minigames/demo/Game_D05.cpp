/*
 * Shows up to four words, each on a burrow panel, in a sound pass followed by a dig pass.
 * PlaySound walks the slots and hands over to PlayJump, which takes a burrow through Fullscreen,
 * PlayDigging and Windows by callbacks before going on to the next. BlackTransition closes both
 * the full presentation and a single tapped card. The slot number is the common index into the
 * scene's lists, the cards and optionList, so a slot without a word still needs its entry there.
 * The current panel move is held in move_, and ShowCardsForMenu undoes what a dig left behind so
 * that it can be played again.
 */
#include "app/game/minigames/demo/Game_D05.h"

#include <algorithm>
#include <utility>

#include "app/game/flow/PanelMove.h"
#include "app/game/flow/SceneRefs.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using SceneRefs::At;
using SceneRefs::SetShown;

namespace {

constexpr const char* kFlashing = "flashing_2";
constexpr const char* kJump = "groundhog_jump";
constexpr const char* kIdle = "groundhog_idle";
constexpr const char* kState = "State";
// kJumping goes to the animator of the groundhog on top, kDigging and kResting to that of the
// digging one; both read the same parameter name.
constexpr int kJumping = 2;
constexpr int kDigging = 1;
constexpr int kResting = 0;
constexpr const char* kBlackIn = "car_black_1";
constexpr const char* kBlackOut = "car_black_2";
constexpr float kBetweenCards = 0.5f;
constexpr float kBeforeJump = 0.8f;
constexpr float kAfterJump = 0.2f;
constexpr float kBeforeDig = 0.5f;
constexpr float kAfterDig = 0.5f;
const engine::Color kWhite{1, 1, 1, 1};

engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

void SetState(engine::Animator* animator, int state) {
    if (animator) animator->SetInteger(kState, state);
}

}  // namespace

// The start.

void Game_D05::PrepareCards() {
    // Here `difficult` is the number of slots in use, with or without a word: six entry words give
    // 4, two give 2, and the loops over slots stop there.
    difficult = std::min(kBurrows, static_cast<int>(entryWords.size()));
    for (int slot = 0; slot < difficult; ++slot) {
        const SingleWord& word = entryWords[slot];
        if (!word.key.empty()) {
            SetShown(ObjectOf(cards.Frame(slot)), true);
            SetShown(cards.Holder(slot), true);
            engine::Animation* groundhog = At(groundhogAnims, slot);
            SetShown(groundhog ? groundhog->transform()->parent()->gameObject() : nullptr, true);
            DrawCard(word, slot);
            continue;
        }
        // An empty entry holds the slot's place, so that the words after it keep their slot number
        // as index. HasWord reads the empty string as no word.
        optionList.emplace_back();
        wordSizeList.push_back(0);
        engine::GameObject* panel = At(panelObjs, slot);
        if (engine::GameObject* sleeping = sleepTemplate.Get(); sleeping && panel) {
            engine::GameObject* placed = engine::GameObject::Instantiate(sleeping, panel->transform());
            placed->SetActive(true);
            placed->transform()->localScale = engine::Vector3::One();
            placed->transform()->localPosition = {};
        }
    }
}

bool Game_D05::HasWord(int slot) const {
    return slot >= 0 && slot < difficult && slot < static_cast<int>(optionList.size()) && !optionList[slot].empty();
}

// The presentation.

void Game_D05::BeginPresentation() {
    if (difficult <= 0) {
        engine::Log::Warning("Game_D05: the question entry names no word to show");
        // Nothing can be sounded, yet the end menu must still come, so the passes are skipped.
        return BlackTransition();
    }
    PlaySound(0, true);
}

void Game_D05::LightCard(int slot, bool lit) {
    // The mount's clip is started only on lighting; going back to normal changes just the frame
    // and the tint.
    if (lit)
        if (engine::GameObject* mount = cards.Holder(slot))
            if (auto* clips = mount->GetComponent<engine::Animation>()) clips->Play();
    HighlightCard(slot, slot, lit);
    cards.Tint(slot, lit ? kWhite : colors[1]);
}

void Game_D05::PlaySound(int index, bool isNext) {
    if (index < 0 || index >= difficult) return;
    // False on the last slot even when going on, which is where the sound pass turns into the dig
    // pass. With four slots, PlaySound(3, true) leads to PlayJump(0, true), while a tap on card 2
    // leads to PlayJump(2, false).
    const bool goOn = isNext && index < LastSlot();
    // A slot without a word is passed over with no pause. If it is the last one, the dig pass
    // still has to start from here.
    if (!HasWord(index)) {
        if (goOn) return PlaySound(index + 1, true);
        return PlayJump(isNext ? 0 : index, isNext);
    }
    // Lit before the sound starts, so that a sound that cannot be found (and
    // so ends at once) leaves the card back to normal, not lit.
    LightCard(index, true);
    PlayWord(optionList[index], [this, index, isNext, goOn] {
        LightCard(index, false);
        if (goOn)
            Later(kBetweenCards, [this, index] { PlaySound(index + 1, true); });
        else
            PlayJump(isNext ? 0 : index, isNext);
    });
}

void Game_D05::PlayJump(int index, bool isNext) {
    // Unlike PlaySound, which does nothing for an index out of range, this step still leads on to
    // the end menu.
    if (index < 0 || index >= difficult || !utils) return BlackTransition();
    const bool goOn = isNext && index < LastSlot();
    if (!HasWord(index)) {
        if (goOn) return PlayJump(index + 1, true);
        return BlackTransition();
    }
    // The callback that hides the frame is not wrapped in WhileRunning, so it keeps a reference of
    // its own and does not reach through `this`.
    engine::Ref<engine::Animation> frame(At(frameAnims, index));
    SetShown(ObjectOf(frame.Get()), true);
    utils->PlayAnimation(frame, kFlashing, [frame] { SetShown(ObjectOf(frame.Get()), false); });
    // Runs from the start of the flashing, not from its end, so the jump does not depend on how
    // long the frame flashes.
    Later(kBeforeJump, [this, index, goOn] {
        if (audioManager) audioManager->PlaySound(kJumpSound);
        SetState(At(groundhogAnimators, index), kJumping);
        auto dig = WhileRunning([this, index, goOn] {
            SetShown(ObjectOf(At(groundhogDiggingAnims, index)), true);
            engine::GameObject* panel = At(panelObjs, index);
            // Read before Fullscreen moves the panel, as Windows needs the old world position. The
            // zero vector for a missing panel is never used, because Windows then returns at once.
            const engine::Vector3 home = panel ? panel->transform()->position() : engine::Vector3{};
            Fullscreen(index, [this, index, home, goOn] {
                // The word sounds while the digging runs. It has no callback, so the end of the
                // digging, not of the word, sends the panel home.
                PlayWord(optionList[index]);
                PlayDigging(index, [this, index, home, goOn] {
                    Windows(index, home, [this, index, goOn] {
                        if (goOn)
                            PlayJump(index + 1, true);
                        else
                            BlackTransition();
                    });
                });
            });
        });
        utils->PlayAnimation(At(groundhogAnims, index), kJump, dig, kAfterJump);
    });
}

void Game_D05::Fullscreen(int index, std::function<void()> callback) {
    engine::GameObject* panel = At(panelObjs, index);
    if (!panel) return callback();
    // Over the other burrows while it is in the middle.
    auto* own = panel->GetComponent<engine::Canvas>();
    // The canvas is added on demand and removed by Windows on arrival. One that is still there
    // from an earlier move is used again.
    if (!own) own = panel->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = kFullscreenOrder;
    // Ends a move still held in move_ before the new handle replaces it; otherwise the old one
    // could no longer be stopped.
    EndMove();
    move_ = PanelMove::Start(utils, panel, transform()->position(), 1, moveSeconds, WhileRunning(std::move(callback)));
}

void Game_D05::Windows(int index, engine::Vector3 newPos, std::function<void()> callback) {
    engine::Ref<engine::GameObject> panel(At(panelObjs, index));
    if (!panel) return callback();
    EndMove();
    move_ = PanelMove::Start(utils, panel.Get(), newPos, kHomeScale, moveSeconds,
                             WhileRunning([panel, callback = std::move(callback)] {
                                 // The canvas goes only on arrival, so the shrinking panel stays
                                 // above its neighbours all the way. It is destroyed at once, so
                                 // that it is gone before the callback starts the next step.
                                 if (engine::GameObject* home = panel.Get())
                                     if (auto* own = home->GetComponent<engine::Canvas>())
                                         engine::GameObject::DestroyImmediate(own);
                                 callback();
                             }));
}

void Game_D05::PlayDigging(int index, std::function<void()> callback) {
    SetShown(ObjectOf(cards.Frame(index)), true);
    LightCard(index, true);
    SetShown(At(tunnelPanels, index), true);
    Later(kBeforeDig, [this, index, callback] {
        if (engine::Animation* tunnel = At(tunnelAnims, index)) tunnel->Play();
        if (audioManager) audioManager->PlaySound(kDigSound, {}, true);
        SetState(At(groundhogDiggingAnimators, index), kDigging);
        // The digging groundhog's animation sets the length of the dig: when it ends, the
        // groundhog rests and the noise is stopped by name. The card stays lit for kAfterDig
        // longer.
        utils->PlayAnimation(At(groundhogDiggingAnims, index), "", WhileRunning([this, index, callback] {
                                 SetState(At(groundhogDiggingAnimators, index), kResting);
                                 if (audioManager) audioManager->StopSound(kDigSound);
                                 Later(kAfterDig, [this, index, callback] {
                                     LightCard(index, false);
                                     callback();
                                 });
                             }));
    });
}

void Game_D05::BlackTransition() {
    engine::GameObject* black = ObjectOf(blackAnim.Get());
    // Without a cover the end menu opens directly, with no transition.
    if (!black || !utils) return End();
    black->SetActive(true);
    utils->PlayAnimation(blackAnim, kBlackIn, WhileRunning([this] {
                             // End runs between the two clips, so the change to the menu happens
                             // behind the cover. The cover is switched off only after the second
                             // clip.
                             End();
                             utils->PlayAnimation(blackAnim, kBlackOut, WhileRunning([this] {
                                                      SetShown(ObjectOf(blackAnim.Get()), false);
                                                  }));
                         }));
}

// The end menu.

int Game_D05::CardInSlot(int slot) const { return HasWord(slot) ? slot : -1; }

void Game_D05::ShowCardsForMenu() {
    DemoFrame::ShowCardsForMenu();
    for (int slot = 0; slot < difficult; ++slot) {
        if (!HasWord(slot)) continue;
        // Back to the first frame, so that a tapped card digs its tunnel from the beginning again.
        for (engine::Animation* dug : {At(tunnelAnims, slot), At(groundhogDiggingAnims, slot)})
            if (dug) dug->Sample("", 0);
        SetShown(ObjectOf(At(groundhogDiggingAnims, slot)), false);
        SetCardLifted(slot, true);
        SetShown(ObjectOf(cards.Frame(slot)), true);
        engine::Animation* groundhog = At(groundhogAnims, slot);
        engine::Animator* animator = At(groundhogAnimators, slot);
        SetShown(ObjectOf(groundhog), true);
        // The jump and the dive leave the groundhog away from its place, so both it and its
        // animator's object are set back to their parents' origin.
        if (groundhog) groundhog->transform()->localPosition = {};
        if (!animator) continue;
        animator->transform()->localPosition = {};
        animator->Play(kIdle);
        // Off and on: the holder's groundhog stands up again from where it dived.
        if (engine::Transform* parent = animator->transform()->parent())
            if (engine::Transform* holder = parent->parent()) {
                holder->gameObject()->SetActive(false);
                holder->gameObject()->SetActive(true);
            }
    }
}

void Game_D05::HideCards(bool) {
    // Goes over the cards of the scene rather than the slots in use, and lowers them whether one
    // card or all are to be hidden.
    for (int slot = 0; slot < cards.Count(); ++slot) SetCardLifted(slot, false);
}

void Game_D05::SetCardLifted(int slot, bool lifted) {
    engine::GameObject* mount = cards.Holder(slot);
    // Only the override is switched; the sorting order is whatever the canvas already carries.
    // With the override off, the card sorts with its parent canvas again.
    if (auto* canvas = mount ? mount->GetComponent<engine::Canvas>() : nullptr) canvas->overrideSorting = lifted;
}

// Stopping: the panel moves are number ramps of Utils, which its stops leave running.

void Game_D05::Stop() {
    // The move has to be ended by its own handle, in OnDestroy as well, or the ramp would go on
    // moving the panel after the stop.
    EndMove();
    DemoFrame::Stop();
}

void Game_D05::OnDestroy() {
    EndMove();
    DemoFrame::OnDestroy();
}

void Game_D05::EndMove() {
    if (utils && move_) utils->StopRoutine(move_);
    move_ = {};
}
