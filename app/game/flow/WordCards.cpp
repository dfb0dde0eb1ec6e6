/*
 * Draws words into card slots by working out which entries of the flat image arrays belong to a
 * card. Draw sets the frame and leaves symbols and tone marks to DrawSymbols, while SetFrame and
 * Tint restyle a card that is already drawn. The methods are const because they change the scene
 * images and not the struct. A missing image is skipped, so a scene may leave some out.
 */
#include "app/game/flow/WordCards.h"

#include <algorithm>

#include "app/utils/SingleWord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// An index out of range gives null just like an unset reference, so one null check covers both.
engine::Image* At(const std::vector<engine::Ref<engine::Image>>& images, int index) {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index].Get() : nullptr;
}

void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

engine::Image* WordCards::Frame(int card) const { return At(answerImages, card); }

engine::GameObject* WordCards::Holder(int card) const {
    engine::Image* frame = Frame(card);
    engine::Transform* parent = frame ? frame->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

// Takes the image name of the table's last entry, so the neutral tone must stay last there. The
// name is copied once, on first use.
const std::string& WordCards::NeutralTone() {
    static const std::string name = Symbol::Table().back().second.image;
    return name;
}

int WordCards::FrameIndex(int size, bool highlighted) {
    // Size 0 counts as 1 and size 5 as 3, which keeps the result between 0 and 5, the range of
    // answerSprites.
    const int clamped = std::clamp(size, 1, 3);
    return highlighted ? clamped + 2 : clamped - 1;
}

void WordCards::SetFrame(int card, int size, bool highlighted) const {
    engine::Image* frame = Frame(card);
    if (!frame) return;
    frame->sprite = answerSprites[FrameIndex(size, highlighted)];
    // Must follow the sprite change, because the native size is that of the current sprite.
    frame->SetNativeSize();
}

void WordCards::Draw(int card, const SingleWord& word, const OrderedDict<Symbol>& symbolDict) const {
    SetFrame(card, word.size, false);
    DrawSymbols(card, word, symbolDict, false);
}

void WordCards::DrawSymbols(int card, const SingleWord& word, const OrderedDict<Symbol>& symbolDict,
                            bool nativeSize) const {
    for (int slot = 0; slot < kSymbolsPerCard; ++slot) {
        // Slot 1 of card 2 is image 2 * 3 + 1 = 7.
        engine::Image* image = At(answerSymbolImages, card * kSymbolsPerCard + slot);
        if (!image) continue;
        const std::string& key = word.symbols[slot];
        const Symbol* symbol = key.empty() ? nullptr : symbolDict.Find(key);
        if (!key.empty() && !symbol) engine::Log::Warning("WordCards: \"" + word.key + "\" names no symbol " + key);
        if (symbol && symbolAtlas) image->sprite = symbolAtlas->GetSprite(symbol->image);
        if (symbol && nativeSize) image->SetNativeSize();
        Show(image, symbol != nullptr);
    }

    engine::Image* beside = At(answerToneImages, card * kTonesPerCard);
    engine::Image* above = At(answerToneImages, card * kTonesPerCard + 1);
    if (word.toneName.empty()) {
        Show(beside, false);
        Show(above, false);
        return;
    }
    const bool neutral = word.toneName == NeutralTone();
    engine::Image* mark = neutral ? above : beside;
    // The unused mark is hidden explicitly, since the previous word on this card may have shown
    // it.
    Show(neutral ? beside : above, false);
    if (!mark) return;
    if (symbolAtlas) mark->sprite = symbolAtlas->GetSprite(word.toneName);
    // The tone mark takes its sprite's own size whatever nativeSize says.
    mark->SetNativeSize();
    Show(mark, true);
}

void WordCards::Tint(int card, engine::Color color) const {
    for (int slot = 0; slot < kSymbolsPerCard; ++slot)
        if (engine::Image* image = At(answerSymbolImages, card * kSymbolsPerCard + slot)) image->color = color;
    for (int tone = 0; tone < kTonesPerCard; ++tone)
        if (engine::Image* image = At(answerToneImages, card * kTonesPerCard + tone)) image->color = color;
}
