/*
 * Deals the words to the bubble slots, card i in slot i, and lets the dolphin blow them out before
 * the base class takes over the sounding. PrepareCards leaves the frames hidden, StartAction sets
 * two timers, and BlowCards hands the first difficult frames to the dolphin.
 */
#include "app/game/minigames/demo/Game_D07.h"

#include <algorithm>

#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kSecondRowFrom = 3;
}  // namespace

void Game_D07::PrepareCards() {
    std::vector<SingleWord> words = CardWords(2);
    difficult = static_cast<int>(words.size());
    // Slots 0 to 2 fill the first row, so a fourth word is the first to need this one.
    if (engine::GameObject* row = answer2Panel.Get()) row->SetActive(difficult > kSecondRowFrom);
    for (int i = 0; i < difficult; ++i) {
        if (engine::GameObject* holder = cards.Holder(i)) holder->SetActive(true);
        if (engine::Image* frame = cards.Frame(i)) {
            frame->gameObject()->SetActive(false);
            frame->transform()->localPosition = engine::Vector3(0, 0, 0);
        }
        DrawCard(words[i], i);
    }
    if (engine::GameObject* row = answerMainPanel.Get()) {
        row->SetActive(false);
        row->SetActive(true);
    }
}

// Both delays count from now, which gives the bubbles one second of flight before the base class
// goes on.
void Game_D07::StartAction() {
    Later(kBlowDelay, [this] { BlowCards(); });
    Later(kGoOnDelay, [this] { DemoFrame::StartAction(); });
}

void Game_D07::BlowCards() {
    if (!utils || !audioManager) return;
    std::vector<engine::Image*> frames;
    for (int i = 0; i < difficult; ++i) frames.push_back(cards.Frame(i));
    dolphin.Blow(*utils, *audioManager, frames, answerMoveSpeed, answerSmallScale);
}

void Game_D07::Play(int card, bool goOn) {
    if (card < 0 || card >= difficult) return;
    SoundPoppingCard(card, card, goOn);
}

void Game_D07::HideCards(bool isSingle) {
    if (isSingle) return;
    // Goes over every slot, not just the difficult ones in use.
    for (int slot = 0; slot < cards.Count(); ++slot)
        if (engine::Image* frame = cards.Frame(slot)) frame->gameObject()->SetActive(false);
}
