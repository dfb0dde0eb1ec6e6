#pragma once
#include <array>

#include "app/game/flow/PuzzleBoard.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The picture puzzle's scene parts, shared by T11 and D03: on the left the
// answer panel "Answer_Area/Panel_Answer", in which the five pieces "Piece_i/Piece"
// scatter (each a tile with its board, picture and symbol, on its own canvas
// so it lies above the picture while it moves), on the right the framed
// picture "Image_Puzzle" with the five holes "Hole_i" (each with its cover
// and tip highlight), the plate over the solved picture and, above the
// pieces, the final images. Pieces and holes share one scale, so a piece
// fills its hole. Every part starts as the puzzle expects: holders, boards,
// tips, plate and finals hidden.
namespace PuzzleScene {

inline constexpr engine::Color kMeadow{0.83f, 0.93f, 0.78f, 1};
inline constexpr engine::Color kMainColor{1, 1, 1, 1};
inline constexpr engine::Color kRightBoard{0.42f, 0.78f, 0.45f, 1};
inline constexpr engine::Color kWrongBoard{0.93f, 0.38f, 0.33f, 1};
inline constexpr engine::Color kSolvedPlate{1, 0.98f, 0.9f, 0.7f};
inline constexpr engine::Color kFinalBoard{1, 0.86f, 0.3f, 1};
// The sorting order of a piece's canvas at rest; a flying piece is lifted above it.
inline constexpr int kPieceOrder = 5;

struct Parts {
    engine::GameObject* answerPanel = nullptr;
    engine::GameObject* puzzlePanel = nullptr;
    // The hole of each slot (the slot cover's parent).
    std::array<engine::Image*, PuzzleBoard::kSlots> holes{};
    // A plate behind each final image (hidden), for lighting the finished word.
    std::array<engine::Image*, PuzzleBoard::kSlots> finalBoards{};
};

// Builds the parts under the mini-game's canvas and fills the board's images and pictures.
Parts Build(engine::Transform* canvas, PuzzleBoard& board);

}  // namespace PuzzleScene
