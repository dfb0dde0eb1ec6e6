/*
 * Fills one card per word, then sounds and lights a card at each Play and leaves the timing and
 * the step to the next card to FinishCardLater. The row is restarted after the drawing and again
 * for the end menu.
 */
#include "app/game/minigames/demo/Game_D01.h"

#include <algorithm>

#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void Game_D01::PrepareCards() {
    std::vector<SingleWord> words = CardWords(0);
    difficult = static_cast<int>(words.size());
    for (int i = 0; i < difficult; ++i) {
        if (engine::GameObject* holder = cards.Holder(i)) holder->SetActive(true);
        if (engine::Image* frame = cards.Frame(i)) frame->gameObject()->SetActive(true);
        DrawCard(words[i], i);
    }
    RestartRow();
}

void Game_D01::Play(int card, bool goOn) {
    // `difficult` holds the number of cards drawn, so a number outside them ends here without
    // sound or highlight.
    if (card < 0 || card >= difficult) return;
    PlayWord(optionList[card]);
    if (engine::GameObject* holder = cards.Holder(card); holder && utils)
        utils->PlayAnimation(holder->GetComponent<engine::Animation>(), "answer_success");
    HighlightCard(card, card, true);
    FinishCardLater(card, goOn, [this, card] { HighlightCard(card, card, false); });
}

void Game_D01::ShowCardsForMenu() {
    DemoFrame::ShowCardsForMenu();
    for (int i = 0; i < difficult; ++i)
        if (engine::Image* frame = cards.Frame(i)) frame->gameObject()->SetActive(true);
    RestartRow();
}

void Game_D01::RestartRow() {
    if (engine::GameObject* row = answerMainPanel.Get()) {
        // Switching off first makes the activation a real change even when the row is already
        // showing.
        row->SetActive(false);
        row->SetActive(true);
    }
}
