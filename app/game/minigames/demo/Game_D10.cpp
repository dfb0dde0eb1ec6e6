/*
 * Shows a word as a top and a bottom card, which Join then brings together as the combined card.
 * PrepareCards draws both parts, stores their sounds and sizes, and lines the cards up to suit the
 * word's size. Join and PlayWhole both sound the whole word and finish in End, but only Join has
 * the burst and the fading hands.
 */
#include "app/game/minigames/demo/Game_D10.h"

#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// The bottom card's images: its 2nd-to-4th tone mark, its medial and its final.
constexpr int kBottomTone = 2;
constexpr int kBottomMedial = 4;
constexpr int kBottomFinal = 5;
// After the burst the whole word follows; the end menu after it, and after a card tap.
constexpr float kWholeDelay = 0.5f;
constexpr float kWholeSeconds = 1.5f;
constexpr float kTapSeconds = 1;

// Gives null for an index outside the list as well as for an empty reference, so callers need a
// single check.
engine::Image* At(const std::vector<engine::Ref<engine::Image>>& images, int index) {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index].Get() : nullptr;
}

bool Shown(const engine::Image* image) { return image && image->gameObject()->activeSelf(); }

}  // namespace

// The box is the parent of the symbol's image; hiding it hides the symbol too.
engine::GameObject* Game_D10::SlotHolder(int symbolImage) const {
    engine::Image* image = At(cards.answerSymbolImages, symbolImage);
    engine::Transform* parent = image ? image->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void Game_D10::PrepareCards() {
    if (!ChooseWord()) return;
    for (int card : {kTopCard, kBottomCard}) {
        if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(true);
        ShowHalf(card, true);
    }
    ShowWholeCard(false);
    DrawPart(TopWord(), kTopCard);
    DrawPart(BottomWord(), kBottomCard);
    // Comes after both DrawPart calls, each of which appends its own sound, so the list runs top,
    // bottom, whole.
    optionList.push_back(WholeWord().pinyin);
    difficult = 3;
    Spread();
    LineUp();
}

void Game_D10::DrawPart(const SingleWord& word, int card) {
    if (systemManager) cards.DrawSymbols(card, word, systemManager->symbolDict, true);
    optionList.push_back(word.pinyin);
    wordSizeList.push_back(word.size);
}

// The lifts are multiplied by the world scale because they are added to world positions. Only a
// two-symbol word needs more than moving the cards: its bottom part shows a single symbol, so one
// of the two boxes is hidden.
void Game_D10::LineUp() {
    const float s = WorldScaleY();
    RaiseHolder(kTopCard, kTopLift * s);
    if (WholeWord().size != 2) {
        RaiseHolder(kBottomCard, kThreeSymbolLift * s);
        return;
    }
    if (engine::Image* tone = At(cards.answerToneImages, kBottomTone); Shown(tone)) {
        engine::Transform* t = tone->transform();
        t->SetPosition(t->position() + engine::Vector3(0, kToneLift * s, 0));
    }
    engine::GameObject* medialBox = SlotHolder(kBottomMedial);
    engine::GameObject* finalBox = SlotHolder(kBottomFinal);
    if (Shown(At(cards.answerSymbolImages, kBottomMedial))) {
        // The one box left takes the look of the last box of the column.
        if (finalBox) finalBox->SetActive(false);
        auto* medialLook = medialBox ? medialBox->GetComponent<engine::Image>() : nullptr;
        auto* finalLook = finalBox ? finalBox->GetComponent<engine::Image>() : nullptr;
        if (medialLook && finalLook) {
            medialLook->sprite = finalLook->sprite;
            // The size still belongs to the old sprite until it is reset here.
            medialLook->SetNativeSize();
        }
    } else if (medialBox) {
        medialBox->SetActive(false);
    }
    RaiseHolder(kBottomCard, kTwoSymbolLift * s);
}

// With an intro to play, the halves and the burst are out of sight while it runs; without one, the
// cards stay as PrepareCards left them.
void Game_D10::StartAction() {
    if (!preload.intro.empty()) {
        ShowHalf(kTopCard, false);
        ShowHalf(kBottomCard, false);
        ShowBoom(false);
    }
    HalvesDemo::StartAction();
}

void Game_D10::ResetHalves() {
    HalvesDemo::ResetHalves();
    for (const engine::Ref<engine::Animation>& hand : handAnims) {
        if (!hand) continue;
        // Join leaves the hand on "fadeout", so that is stopped before the hand's own clip starts
        // again.
        if (utils) utils->StopAnimation(hand, true);
        hand->Play();
    }
}

// The burst shows at once, the whole word and combined card follow at 0.5 s, and the end menu
// comes at 2 s.
void Game_D10::Join() {
    ShowBoom(true);
    for (const engine::Ref<engine::Animation>& hand : handAnims)
        if (hand && utils) utils->PlayAnimation(hand, "fadeout");
    Later(kWholeDelay, [this] {
        // The part cards stay, the combined card shows around them.
        PlayWord(optionList[kWholeSound]);
        ShowWholeCard(true);
        Later(kWholeSeconds, [this] { End(); });
    });
}

// For a word already joined: just the sound, then the end menu 1 s later.
void Game_D10::PlayWhole() {
    PlayWord(optionList[kWholeSound]);
    Later(kTapSeconds, [this] { End(); });
}
