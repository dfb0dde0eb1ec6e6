/*
 * Shows two half cards that slide together and give way to the card of the whole word.
 * PrepareCards draws all three cards but leaves the whole one hidden; Join swaps them once the
 * halves have met, and PlayWhole sounds the whole card again. Both finish by calling End from a
 * timer.
 */
#include "app/game/minigames/demo/Game_D02.h"

#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

// The burst starts this long after the halves set off on their last slide.
constexpr float kBoomDelay = 0.3f;
// How long the whole word sounds before the end menu, and after a card tap.
constexpr float kWholeSeconds = 1.5f;
constexpr float kTapSeconds = 1;

}  // namespace

void Game_D02::PrepareCards() {
    if (!ChooseWord()) return;
    // Indexed by card number below, so the order must stay top, bottom, whole.
    const SingleWord* words[] = {&TopWord(), &BottomWord(), &WholeWord()};
    for (int card = kTopCard; card <= kWholeCard; ++card) {
        if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(card != kWholeCard);
        if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(true);
        DrawCard(*words[card], card);
    }
    difficult = 3;
    Spread();
    // The lift is in reference pixels and is turned into world units: at a world scale of 0.5, 100
    // becomes 50.
    if (wordSizeList[kBottomCard] == 2) RaiseHolder(kTopCard, kTallBottomLift * WorldScaleY());
}

void Game_D02::Join() {
    // The halves move in opposite directions by the same distance. Only the bottom one carries the
    // follow-up, so the swap runs once.
    Slide(kTopCard, -moveDistance, {});
    Slide(kBottomCard, moveDistance, [this] {
        PlayWord(optionList[kWholeSound]);
        ShowHalf(kTopCard, false);
        ShowHalf(kBottomCard, false);
        ShowWholeCard(true);
        LightCard(kWholeCard, true);
        Later(kWholeSeconds, [this] {
            LightCard(kWholeCard, false);
            End();
        });
    });
    Later(kBoomDelay, [this] { ShowBoom(true); });
}

void Game_D02::PlayWhole() {
    PlayWord(optionList[kWholeSound]);
    if (engine::GameObject* holder = cards.Holder(kWholeCard); holder && utils)
        utils->PlayAnimation(holder->GetComponent<engine::Animation>(), "answer_success");
    LightCard(kWholeCard, true);
    Later(kTapSeconds, [this] {
        LightCard(kWholeCard, false);
        End();
    });
}

// Frame and symbol colour change together; unlit symbols go back to colors[1].
void Game_D02::LightCard(int card, bool lit) {
    HighlightCard(card, card, lit);
    cards.Tint(card, lit ? engine::Color{1, 1, 1, 1} : colors[1]);
}
