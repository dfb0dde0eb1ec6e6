/*
 * Ties each word card to a hole and brings the cards up out of them. PrepareCards takes the words
 * from ChooseCards, which also fills answerIndexList, and draws card i in slot answerIndexList[i].
 * Play goes from card to hole through that list and CardInSlot goes back, so the list must stay in
 * step with the words.
 */
#include "app/game/minigames/demo/Game_D06.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/utils/Utils.h"
#include "app/game/flow/QuestionEntry.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

std::vector<SingleWord> Game_D06::ChooseCards() {
    std::vector<SingleWord> words = CardWords(3);

    std::vector<int> holes;
    for (int h = 0; h < kHoles; ++h) holes.push_back(h);
    QuestionEntry::ShuffleByGuid(holes);
    // Distinct holes, one per word: with three words and a shuffle starting 6, 1, 4, card 0 gets
    // hole 6, card 1 hole 1 and card 2 hole 4.
    answerIndexList.assign(holes.begin(), holes.begin() + std::min<size_t>(words.size(), kHoles));
    return words;
}

void Game_D06::PrepareCards() {
    std::vector<SingleWord> words = ChooseCards();
    difficult = static_cast<int>(words.size());
    for (int i = 0; i < difficult; ++i) {
        int hole = answerIndexList[i];
        DrawCard(words[i], hole);
        // The clamp keeps the index within the three scales: size 3 reads entry 2 (0.8), and a
        // size of 0 reads entry 0.
        if (engine::Image* frame = cards.Frame(hole))
            frame->transform()->localScale = scales[std::clamp(words[i].size, 1, 3) - 1];
    }
}

int Game_D06::CardInSlot(int slot) const {
    auto at = std::find(answerIndexList.begin(), answerIndexList.end(), slot);
    return at == answerIndexList.end() ? -1 : static_cast<int>(at - answerIndexList.begin());
}

void Game_D06::Play(int card, bool goOn) {
    if (card < 0 || card >= difficult) return;
    currentIndex = card;
    int hole = answerIndexList[card];
    if (engine::Animation* gopher = gopherAnims[hole].Get()) gopher->gameObject()->SetActive(true);
    SoundPoppingCard(hole, card, goOn);
}

void Game_D06::HideCards(bool isSingle) {
    if (isSingle) return;
    for (int hole = 0; hole < kHoles; ++hole) {
        if (engine::Image* frame = cards.Frame(hole)) frame->gameObject()->SetActive(false);
        engine::Ref<engine::Animation> gopher = gopherAnims[hole];
        if (!gopher || !utils) continue;
        utils->PlayAnimation(gopher, "gopher_down", [gopher] {
            if (engine::Animation* g = gopher.Get()) g->gameObject()->SetActive(false);
        });
    }
}
