#include "app/game/minigames/demo/Game_D09.h"

#include "app/game/flow/SyllableSplit.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

// How long the whole word sounds before the end menu, and after a card tap.
constexpr float kWholeSeconds = 1.5f;
constexpr float kTapSeconds = 1;
// A part stays lit for this share of its half pass.
constexpr float kLitShare = 1 / 1.2f;

}  // namespace

void Game_D09::PrepareCards() {
    difficult = 0;
    if (allWordList.empty() || !systemManager) return ShowNoGameData();
    // One draw only: a word that cannot be split ends the run, it is not drawn again.
    const SingleWord word = allWordList[rand.Next(0, static_cast<int>(allWordList.size()))];
    auto parts = SyllableSplit::Split(word, systemManager->symbolDict);
    auto words = SyllableSplit::SplitIntoWords(word, systemManager->symbolDict, systemManager->singleWordDict);
    if (!parts || !words) return ShowNoGameData();
    topSymbol = parts->topSymbol;
    bottomSymbol = parts->bottomSymbol;
    partWords_ = {words->top, words->bottom, word};

    if (engine::GameObject* holder = cards.Holder(0)) holder->SetActive(true);
    if (engine::Image* frame = cards.Frame(0)) frame->gameObject()->SetActive(true);
    DrawCard(word, 0);
    difficult = 1;
    // The part words hold their symbols in the same slots as the word itself.
    for (int part = 0; part < 2; ++part) {
        const SingleWord& partWord = partWords_[part];
        answerCardImages[part].clear();
        for (int slot = 0; slot < 3; ++slot)
            if (!partWord.symbols[slot].empty() && slot < static_cast<int>(cards.answerSymbolImages.size()))
                answerCardImages[part].push_back(cards.answerSymbolImages[slot]);
        if (!partWord.toneName.empty()) {
            const size_t mark = partWord.toneName == "symbol_tone_5th" ? 1 : 0;
            if (mark < cards.answerToneImages.size()) answerCardImages[part].push_back(cards.answerToneImages[mark]);
        }
    }
    optionList = {partWords_[0].pinyin, partWords_[1].pinyin, word.pinyin};
    EnableCard(0, false);
    EnableCard(1, false);
}

void Game_D09::Play(int card, bool goOn) {
    if (card != 0 || partWords_.empty()) return;
    if (goOn) return PlayPass(0);
    PlayWord(optionList[2]);
    if (engine::GameObject* holder = cards.Holder(0); holder && utils)
        utils->PlayAnimation(holder->GetComponent<engine::Animation>(), "answer_success");
    Later(kTapSeconds, [this] { End(); });
}

void Game_D09::PlayPass(int count) {
    PlayWord(optionList[0]);
    EnableCard(0, true);
    Later(intervalSeconds * kLitShare, [this] { EnableCard(0, false); });
    Later(intervalSeconds, [this, count] {
        PlayWord(optionList[1]);
        EnableCard(1, true);
        Later(intervalSeconds * kLitShare, [this] { EnableCard(1, false); });
        Later(intervalSeconds, [this, count] {
            if (count < 2) return PlayPass(count + 1);
            // The whole word; the card stays lit in the end menu.
            PlayWord(optionList[2]);
            EnableCard(0, true);
            EnableCard(1, true);
            Later(kWholeSeconds, [this] { End(); });
        });
    });
}

void Game_D09::EnableCard(int index, bool enable) {
    if (index < 0 || index > 1) return;
    for (const engine::Ref<engine::Image>& image : answerCardImages[index])
        if (engine::Image* shown = image.Get()) shown->color = answerColors[enable ? 1 : 0];
}

void Game_D09::HideCards(bool isSingle) {
    if (isSingle) return;
    EnableCard(0, false);
    EnableCard(1, false);
}
