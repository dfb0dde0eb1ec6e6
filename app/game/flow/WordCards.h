#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/utils/OrderedDict.h"
#include "app/utils/Symbol.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

struct SingleWord;
namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The word cards of a mini-game: a fixed group of scene images per card slot
// c, into which one SingleWord is drawn. Card c is the frame image
// answerImages[c] (its parent is the card's holder, in the answering games
// its button), the symbol images answerSymbolImages[3c + k] for the word's
// slots k = 0, 1, 2 (initial, medial, final) and the tone images
// answerToneImages[2c] (the mark of tones 2 to 4, beside the symbols) and
// [2c + 1] (the neutral-tone mark, above them). The scene builder fills every
// field; the arrays' lengths are the most cards a question shows.
struct WordCards {
    static constexpr int kSymbolsPerCard = 3;
    static constexpr int kTonesPerCard = 2;
    // The sprite name of the neutral-tone mark (the symbol table's "42").
    static const std::string& NeutralTone();

    // The sprites of the letters and tone marks, by name.
    engine::SpriteAtlasRef symbolAtlas;
    // [0], [1], [2] the frames of words of 1, 2, 3 symbols; [3], [4], [5] the
    // highlighted (solved) frames of the same sizes.
    std::array<engine::SpriteRef, 6> answerSprites;
    std::vector<engine::Ref<engine::Image>> answerImages;
    std::vector<engine::Ref<engine::Image>> answerSymbolImages;
    std::vector<engine::Ref<engine::Image>> answerToneImages;

    int Count() const { return static_cast<int>(answerImages.size()); }
    engine::Image* Frame(int card) const;
    // The card's holder: the frame image's parent.
    engine::GameObject* Holder(int card) const;

    // Draws the word into card slot `card`: its frame by symbol count, the
    // sprite of each filled symbol slot (empty slots hidden), and its tone
    // mark in the tone image for its tone (both hidden for the first tone).
    void Draw(int card, const SingleWord& word, const OrderedDict<Symbol>& symbolDict) const;
    // The same without the frame (for cards that have none), each shown
    // symbol at its sprite's own size when nativeSize.
    void DrawSymbols(int card, const SingleWord& word, const OrderedDict<Symbol>& symbolDict, bool nativeSize) const;
    // The frame of a word of `size` symbols, highlighted (solved) or normal.
    void SetFrame(int card, int size, bool highlighted) const;
    // Tints the card's three symbol and two tone images.
    void Tint(int card, engine::Color color) const;
    // The sprite index of a frame: size - 1 normally, size + 2 highlighted;
    // a size outside 1 to 3 is taken as the nearest.
    static int FrameIndex(int size, bool highlighted);
};
