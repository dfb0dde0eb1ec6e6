/*
 * Sounds one word in two halves on a single card. PrepareCards sorts the card's images into a top
 * and a bottom group and stores the three sounds. Play then either starts the chain of timed
 * passes or sounds the whole word once, and both ways finish in End. EnableCard does the lighting
 * by recolouring one group.
 */
#include "app/game/minigames/demo/Game_D09.h"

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
    if (!ChooseWord()) return;
    if (engine::GameObject* holder = cards.Holder(0)) holder->SetActive(true);
    if (engine::Image* frame = cards.Frame(0)) frame->gameObject()->SetActive(true);
    DrawCard(WholeWord(), 0);
    difficult = 1;
    // The part words hold their symbols in the same slots as the word itself.
    for (int part = 0; part < 2; ++part) {
        const SingleWord& partWord = part == 0 ? TopWord() : BottomWord();
        // Emptied first, so that preparing again doesn't leave the last word's images in the
        // group.
        answerCardImages[part].clear();
        for (int slot = 0; slot < 3; ++slot)
            if (!partWord.symbols[slot].empty() && slot < static_cast<int>(cards.answerSymbolImages.size()))
                answerCardImages[part].push_back(cards.answerSymbolImages[slot]);
        if (!partWord.toneName.empty()) {
            // The neutral tone has an image of its own, the second; the other tones share the
            // first.
            const size_t mark = partWord.toneName == WordCards::NeutralTone() ? 1 : 0;
            if (mark < cards.answerToneImages.size()) answerCardImages[part].push_back(cards.answerToneImages[mark]);
        }
    }
    // The order must match kTopSound, kBottomSound and kWholeSound, which index this list.
    optionList = {TopWord().pinyin, BottomWord().pinyin, WholeWord().pinyin};
    EnableCard(0, false);
    EnableCard(1, false);
}

void Game_D09::Play(int card, bool goOn) {
    if (card != 0 || optionList.size() <= kWholeSound) return;
    if (goOn) return PlayPass(0);
    PlayWord(optionList[kWholeSound]);
    if (engine::GameObject* holder = cards.Holder(0); holder && utils)
        utils->PlayAnimation(holder->GetComponent<engine::Animation>(), "answer_success");
    Later(kTapSeconds, [this] { End(); });
}

// Each pass queues the next from its own last timer, so nothing overlaps. At an interval of 1 s
// the halves start at 0, 1, 2, 3, 4 and 5 s, the whole word at 6 s and the end menu at 7.5 s.
void Game_D09::PlayPass(int count) {
    PlayWord(optionList[kTopSound]);
    EnableCard(0, true);
    // Goes dark before the next half begins: at 1 s, lit for about 0.83 s and dark for the
    // remaining 0.17 s.
    Later(intervalSeconds * kLitShare, [this] { EnableCard(0, false); });
    Later(intervalSeconds, [this, count] {
        PlayWord(optionList[kBottomSound]);
        EnableCard(1, true);
        Later(intervalSeconds * kLitShare, [this] { EnableCard(1, false); });
        Later(intervalSeconds, [this, count] {
            if (count < 2) return PlayPass(count + 1);
            // The whole word; the card stays lit in the end menu.
            PlayWord(optionList[kWholeSound]);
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

// The card itself stays up; only its lit symbols go back to normal, since the last pass leaves
// both parts lit.
void Game_D09::HideCards(bool isSingle) {
    if (isSingle) return;
    EnableCard(0, false);
    EnableCard(1, false);
}
