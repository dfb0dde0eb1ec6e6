/*
 * Builds the two halves of the picture puzzle, the framed picture with its holes and the panel
 * with its pieces, and sorts the results into two places. Images that the puzzle logic changes go
 * into the PuzzleBoard's lists, and objects that each game wires itself come back in Parts. The
 * lists are filled by appending in slot order, so the loops must keep that order and the board
 * must come in with empty lists. Everything in a square is placed from its lower left corner.
 */
#include "app/game/minigames/puzzle/PuzzleScene.h"

#include <string>

#include "app/scenes/AppClips.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/anim/Animation.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Sprite.h"

namespace PuzzleScene {
namespace {

using engine::Vector2;

constexpr float kSide = PuzzleBoard::kPieceSide;
constexpr Vector2 kSquare{kSide, kSide};
// The centre of a square as seen from its lower left corner, 115 and 115 for a side of 230.
constexpr Vector2 kMiddle{kSide / 2, kSide / 2};
// Pieces and holes at one scale, so that the 230-unit pieces fit the screen.
constexpr float kScale = 0.82f;
// At scale 0.82 the panel is about 459 wide and spans -770 to -310. The frame is about 754 wide
// and spans 53 to 807, so the two stay apart.
constexpr Vector2 kAnswerPanelAt{-540, -70};
constexpr Vector2 kAnswerPanelSize{560, 600};
constexpr Vector2 kPuzzleAt{430, -40};
constexpr float kPictureSide = 860;
// 60 more than the picture, which leaves a border of 30 on each side.
constexpr float kFrameSide = 920;
// The holes' centres on the picture: the symbols in a row, the tone mark
// below the last, the neutral-tone mark above the first.
constexpr Vector2 kHoleCentres[PuzzleBoard::kSlots] = {{-250, 40}, {0, 40}, {250, 40}, {250, -250}, {-250, 290}};
constexpr float kSymbolScale = 1.6f;
constexpr float kToneScale = 3;

constexpr engine::Color kFrame{0.55f, 0.38f, 0.2f, 1};
constexpr engine::Color kHole{0.2f, 0.16f, 0.12f, 0.55f};
constexpr engine::Color kTip{1, 0.86f, 0.2f, 0.85f};
constexpr engine::Color kPiecePaper{1, 0.97f, 0.88f, 1};
constexpr engine::Color kInk{0.27f, 0.2f, 0.14f, 1};
const char* const kPictures[] = {"castle", "rainbow", "whale", "rocket"};

// The pivot in the lower left corner makes the given position that corner, so children placed at
// kMiddle are centred.
engine::GameObject* CornerNode(const std::string& name, engine::Transform* parent, Vector2 corner) {
    engine::GameObject* node = UiBuild::Node(name, parent, kSquare, corner);
    node->transform()->pivot = {0, 0};
    return node;
}

// A symbol or tone image of a slot, scaled up from its sprite's size (a tone mark's sprite is smaller).
engine::Image* Ink(const std::string& name, engine::Transform* parent, int slot) {
    engine::Image* image = UiBuild::Panel(name, parent, {100, 100}, kMiddle, kInk);
    image->raycastTarget = false;
    image->fillWithoutSprite = false;
    // Slots before kToneSlot carry symbols, the rest tone marks.
    const float scale = slot < PuzzleBoard::kToneSlot ? kSymbolScale : kToneScale;
    image->transform()->localScale = {scale, scale, 1};
    return image;
}

// Returns its argument so that it can wrap a new image inside an append. Raycasts are off because
// these images lie over holes and pieces and would take their taps once shown.
engine::Image* Hidden(engine::Image* image) {
    image->raycastTarget = false;
    image->gameObject()->SetActive(false);
    return image;
}

}  // namespace

Parts Build(engine::Transform* canvas, PuzzleBoard& board) {
    Parts parts;
    board.symbolAtlas = PlaceholderCast::SymbolAtlas();
    for (const char* name : kPictures)
        board.puzzleSprites.push_back(engine::SpriteLibrary::Get(name, {kPictureSide, kPictureSide}));

    // The picture and its holes.
    engine::Image* frame = UiBuild::Panel("Image_Puzzle", canvas, {kFrameSide, kFrameSide}, kPuzzleAt, kFrame);
    frame->raycastTarget = false;
    frame->transform()->localScale = {kScale, kScale, 1};
    parts.puzzlePanel = frame->gameObject();
    engine::Image* picture = UiBuild::Picture("Image_Picture", frame->transform(), {kPictureSide, kPictureSide}, {},
                                              kPictures[0]);
    picture->raycastTarget = false;
    board.puzzleImages.emplace_back(picture);
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        // Turns a centre into a corner: slot 0 at (-250, 40) gives (-365, -75). Neighbours in the
        // row are 250 apart, so squares of 230 leave 20 between them.
        const Vector2 corner{kHoleCentres[slot].x - kMiddle.x, kHoleCentres[slot].y - kMiddle.y};
        engine::Image* hole = UiBuild::Panel("Hole_" + std::to_string(slot), frame->transform(), kSquare, {}, kHole);
        hole->transform()->pivot = {0, 0};
        hole->transform()->localPosition = {corner.x, corner.y, 0};
        // The hole keeps its raycasts while its cover and tip give theirs up, so the pointer meets
        // the hole itself.
        parts.holes[slot] = hole;
        engine::Image* cover = UiBuild::Picture("Image_Cover", hole->transform(), kSquare, kMiddle, kPictures[0]);
        cover->raycastTarget = false;
        // The full picture is already at index 0 of puzzleImages, so the cover of slot i lands at
        // i + 1. In puzzleBoxImages the same cover is at i.
        board.puzzleImages.emplace_back(cover);
        board.puzzleBoxImages.emplace_back(cover);
        // 24 units larger than the hole, so the tip stands out by 12 on each side.
        board.puzzleTipImages.emplace_back(
            Hidden(UiBuild::Panel("Image_Tip", hole->transform(), {kSide + 24, kSide + 24}, kMiddle, kTip)));
    }
    // The plate's colour is partly transparent, so the solved picture still shows through.
    board.puzzleBoardImage = Hidden(
        UiBuild::Panel("Image_Plate", frame->transform(), {kPictureSide, kPictureSide}, {}, kSolvedPlate));

    // The answer panel and its pieces.
    // The scale sits on the panel's parent: the panel's appearance clip scales the panel itself.
    engine::GameObject* area = UiBuild::Node("Answer_Area", canvas, kAnswerPanelSize, kAnswerPanelAt);
    area->transform()->localScale = {kScale, kScale, 1};
    engine::GameObject* panel = UiBuild::Node("Panel_Answer", area->transform(), kAnswerPanelSize, {});
    engine::Animation* appearance = AppClips::Attach(panel, {});
    appearance->clip = AppClips::Get("panel_show");
    appearance->playAutomatically = true;
    parts.answerPanel = panel;
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        // A piece has two levels. The holder keeps its place in the panel and carries the
        // fade-out, while the movable inside it travels and can be brought home by clearing its
        // local position.
        engine::GameObject* holder = CornerNode("Piece_" + std::to_string(slot), panel->transform(), {});
        holder->AddComponent<engine::CanvasGroup>();
        AppClips::Attach(holder, {"answer_fadeout"});
        engine::GameObject* movable = CornerNode("Piece", holder->transform(), {});
        auto* own = movable->AddComponent<engine::Canvas>();
        own->overrideSorting = true;
        own->sortingOrder = kPieceOrder;
        movable->AddComponent<engine::CanvasGroup>();
        // The verdict's board lies over the paper, under the symbol.
        board.answerImages.emplace_back(
            UiBuild::Panel("Image_Piece", movable->transform(), {kSide - 20, kSide - 20}, kMiddle, kPiecePaper));
        board.answerBoardImages.emplace_back(
            Hidden(UiBuild::Panel("Image_Board", movable->transform(), {kSide - 20, kSide - 20}, kMiddle, kRightBoard)));
        engine::Image* symbol = Ink("Image_Symbol", movable->transform(), slot);
        // Symbols are indexed by slot, tones from zero: the image of slot kToneSlot is the first
        // in answerToneImages.
        if (slot < PuzzleBoard::kToneSlot)
            board.answerSymbolImages.emplace_back(symbol);
        else
            board.answerToneImages.emplace_back(symbol);
        holder->SetActive(false);
    }

    // The final images lie above the pieces that fill the holes.
    engine::GameObject* finals = UiBuild::Node("Finals", frame->transform(), {kPictureSide, kPictureSide});
    auto* finalCanvas = finals->AddComponent<engine::Canvas>();
    finalCanvas->overrideSorting = true;
    // Pieces at rest are at 5 and the finals at 8. Being a child of the frame, this canvas keeps
    // the holes' scale and coordinates.
    finalCanvas->sortingOrder = kPieceOrder + 3;
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        // The same sum as for the holes, so each final lies exactly over its hole.
        const Vector2 corner{kHoleCentres[slot].x - kMiddle.x, kHoleCentres[slot].y - kMiddle.y};
        engine::GameObject* place = CornerNode("Final_" + std::to_string(slot), finals->transform(), corner);
        parts.finalBoards[slot] =
            Hidden(UiBuild::Panel("Image_FinalBoard", place->transform(), {kSide - 20, kSide - 20}, kMiddle, kFinalBoard));
        board.finalImages.emplace_back(Hidden(Ink("Image_Final", place->transform(), slot)));
    }
    return parts;
}

}  // namespace PuzzleScene
