/*
 * Turns a word into a five-slot layout and applies that layout to the scene's images. SlotsOf
 * builds the layout without touching the scene; Lay, Scatter and ShowFinals then take the same
 * layout, so they agree on which slots are used. Lay hides the final images, so ShowFinals has to
 * come after it. The slot accessors return null for a missing image, and the methods here skip
 * such a slot's image or holder.
 */
#include "app/game/flow/PuzzleBoard.h"

#include <algorithm>

#include "app/utils/SingleWord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

engine::Image* At(const std::vector<engine::Ref<engine::Image>>& images, int index) {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index].Get() : nullptr;
}

void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

engine::GameObject* ParentOf(engine::GameObject* object) {
    engine::Transform* parent = object ? object->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

const std::string kNeutralTone = "symbol_tone_5th";

}  // namespace

// The slots follow from word.size and the tone name. A two-symbol word with the neutral tone fills
// slots 0, 1 and 4; a one-symbol word with it fills slot 1 with the symbol and slot 0 with the
// tone.
PuzzleBoard::Layout PuzzleBoard::SlotsOf(const SingleWord& word, const OrderedDict<Symbol>& symbolDict) {
    Layout layout;
    int slot = word.size == 1 ? 1 : 0;
    for (const std::string& key : word.symbols) {
        // An empty key takes up no slot, so the next symbol moves forward; symbols past slot 2 are
        // dropped, which keeps the tone slots free.
        if (key.empty() || slot > 2) continue;
        Slot& piece = layout[slot++];
        piece.used = true;
        piece.sound = key;
        if (const Symbol* symbol = symbolDict.Find(key)) {
            piece.value = symbol->zhuyin;
            piece.sprite = symbol->image;
        } else {
            engine::Log::Warning("PuzzleBoard: \"" + word.key + "\" names no symbol " + key);
            // Without a table entry the key itself serves as the value and the sprite name stays
            // empty, but the slot still counts as used.
            piece.value = key;
        }
    }
    // A word without a tone name leaves both tone slots idle.
    if (word.toneName.empty()) return layout;
    const bool neutral = word.toneName == kNeutralTone;
    const int toneSlot = neutral && word.size == 1 ? 0 : neutral ? kNeutralToneSlot : kToneSlot;
    Slot& tone = layout[toneSlot];
    tone.used = true;
    tone.tone = true;
    tone.value = word.tone;
    tone.sprite = word.toneName;
    tone.sound = word.toneName;
    return layout;
}

void PuzzleBoard::Lay(const Layout& layout) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const Slot& piece = layout[slot];
        if (engine::GameObject* holder = Holder(slot)) holder->SetActive(piece.used);
        Show(Cover(slot), !piece.used);
        Show(Final(slot), false);
        if (!piece.used) continue;
        // Symbols and tones come from the same atlas, which is why a neutral tone can sit in slot
        // 0 and use that slot's symbol image.
        const engine::SpriteRef sprite = symbolAtlas ? symbolAtlas->GetSprite(piece.sprite) : engine::SpriteRef();
        for (engine::Image* image : {PieceSymbol(slot), Final(slot)}) {
            if (!image) continue;
            image->sprite = sprite;
            image->SetNativeSize();
        }
        Show(PieceSymbol(slot), true);
    }
}

bool PuzzleBoard::Collide(engine::Vector2 a, engine::Vector2 b) {
    // The squares overlap only if they do so on both axes. With corners at x = 0 and x = 230, the
    // test 0 + 230 > 230 fails, so pieces side by side do not collide.
    return b.x + kPieceSide > a.x && a.x + kPieceSide > b.x && b.y + kPieceSide > a.y && a.y + kPieceSide > b.y;
}

// Pieces are placed in slot order, each tested against those already placed. The limits apply to
// the corner, so with halfWidth 400 a square can reach x = 630.
void PuzzleBoard::Scatter(const Layout& layout, float halfWidth, float halfHeight) const {
    std::vector<engine::Vector2> placed;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!layout[slot].used) continue;
        for (int draw = 0; draw < kScatterDraws; ++draw) {
            const float x = engine::Random::Range(-halfWidth, halfWidth);
            const float y = engine::Random::Range(-halfHeight, halfHeight);
            const engine::Vector2 at{x, y};
            if (std::any_of(placed.begin(), placed.end(), [at](engine::Vector2 other) { return Collide(at, other); }))
                continue;
            if (engine::GameObject* holder = Holder(slot)) holder->transform()->localPosition = {x, y, 0};
            placed.push_back(at);
            break;
        }
    }
}

void PuzzleBoard::SetPicture(const engine::SpriteRef& sprite) const {
    for (const auto& image : puzzleImages)
        if (image) image->sprite = sprite;
}

void PuzzleBoard::ShowFinals(const Layout& layout, bool shown) const {
    for (int slot = 0; slot < kSlots; ++slot) Show(Final(slot), shown && layout[slot].used);
}

engine::Image* PuzzleBoard::Piece(int slot) const { return At(answerImages, slot); }

engine::Image* PuzzleBoard::PieceSymbol(int slot) const {
    // The tone images have their own list starting at 0, so slot 3 reads entry 0 and slot 4 entry
    // 1.
    return slot < kToneSlot ? At(answerSymbolImages, slot) : At(answerToneImages, slot - kToneSlot);
}

engine::Image* PuzzleBoard::Board(int slot) const { return At(answerBoardImages, slot); }
engine::Image* PuzzleBoard::Cover(int slot) const { return At(puzzleBoxImages, slot); }
engine::Image* PuzzleBoard::Tip(int slot) const { return At(puzzleTipImages, slot); }
engine::Image* PuzzleBoard::Final(int slot) const { return At(finalImages, slot); }

engine::GameObject* PuzzleBoard::Movable(int slot) const {
    engine::Image* piece = Piece(slot);
    return ParentOf(piece ? piece->gameObject() : nullptr);
}

// Two levels above the piece picture; a missing picture or parent on the way gives null.
engine::GameObject* PuzzleBoard::Holder(int slot) const { return ParentOf(Movable(slot)); }
