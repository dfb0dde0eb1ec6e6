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

// The picture puzzle of a heard word (T11 plays it, D03 shows it): five
// slots, each a hole in the picture and the piece that fills it. Slots 0 to
// 2 take the word's symbols (a one-symbol word slot 1 only, a two-symbol
// word slots 0 and 1), slot 3 the mark of tones 2 to 4, slot 4 the neutral
// tone, and slot 0 the neutral tone of a one-symbol word.
//
// Slot i in the scene: the piece picture answerImages[i], inside the piece's
// movable object, inside its holder (placed by Scatter in the answer panel);
// the piece's symbol image (answerSymbolImages[i] for slots 0 to 2,
// answerToneImages[0] and [1] for slots 3 and 4); its board
// answerBoardImages[i] (a plate shown at the verdict); the cover
// puzzleBoxImages[i] that closes the hole (its parent is the slot's box);
// the tip highlight puzzleTipImages[i]; the final image finalImages[i] on the
// solved picture. Every image of puzzleImages shows the one picture.
struct PuzzleBoard {
    static constexpr int kSlots = 5;
    static constexpr int kToneSlot = 3;
    static constexpr int kNeutralToneSlot = 4;
    // The side of the square each piece takes up for the scatter, its corner
    // with the smallest coordinates at the holder's position.
    static constexpr float kPieceSide = 230;
    static constexpr int kScatterDraws = 100;

    engine::SpriteAtlasRef symbolAtlas;
    std::vector<engine::Ref<engine::Image>> puzzleImages;
    std::vector<engine::Ref<engine::Image>> answerImages;
    std::vector<engine::Ref<engine::Image>> answerBoardImages;
    std::vector<engine::Ref<engine::Image>> answerSymbolImages;
    std::vector<engine::Ref<engine::Image>> answerToneImages;
    std::vector<engine::Ref<engine::Image>> puzzleBoxImages;
    std::vector<engine::Ref<engine::Image>> puzzleTipImages;
    std::vector<engine::Ref<engine::Image>> finalImages;
    // The plate over the solved picture.
    engine::Ref<engine::Image> puzzleBoardImage;
    // The scene's pictures.
    std::vector<engine::SpriteRef> puzzleSprites;

    // What the layout put into a slot.
    struct Slot {
        bool used = false;
        bool tone = false;
        // The value the piece carries: the symbol's letter, or the tone mark.
        std::string value;
        // The piece's sprite: the symbol's, or the tone's (also the name of the tone's sound).
        std::string sprite;
        // The piece's sound: the symbol key, or the tone's sprite name.
        std::string sound;
    };
    using Layout = std::array<Slot, kSlots>;

    // Which slot takes what of the word.
    static Layout SlotsOf(const SingleWord& word, const OrderedDict<Symbol>& symbolDict);
    // Shows the layout: each used slot's piece holder with its sprite at
    // native size (also on its final image), its cover hidden; each idle
    // slot's holder and final image hidden and its cover shown.
    void Lay(const Layout& layout) const;
    // Places the used slots' piece holders at random in [-halfWidth, halfWidth]
    // x [-halfHeight, halfHeight] (the engine's global random range) without
    // overlap: up to kScatterDraws draws per piece; a piece whose draws all
    // collide keeps its position.
    void Scatter(const Layout& layout, float halfWidth, float halfHeight) const;
    // Whether two pieces' squares overlap (squares that only touch do not).
    static bool Collide(engine::Vector2 a, engine::Vector2 b);
    // Sets the picture on every image of puzzleImages.
    void SetPicture(const engine::SpriteRef& sprite) const;
    void ShowFinals(const Layout& layout, bool shown) const;

    engine::Image* Piece(int slot) const;
    engine::Image* PieceSymbol(int slot) const;
    engine::Image* Board(int slot) const;
    engine::Image* Cover(int slot) const;
    engine::Image* Tip(int slot) const;
    engine::Image* Final(int slot) const;
    // The piece's movable object (the piece picture's parent) and its holder (that one's parent).
    engine::GameObject* Movable(int slot) const;
    engine::GameObject* Holder(int slot) const;
};
