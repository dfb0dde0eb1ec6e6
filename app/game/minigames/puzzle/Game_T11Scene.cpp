/*
 * Joins the shared puzzle parts to T11's drag-and-drop game. The component is added first because
 * PuzzleScene::Build fills its board, and the loop then takes the movables and pieces from that
 * board. Holes become boxes, and movables become buttons that can be dragged.
 */
#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "app/game/minigames/puzzle/PuzzleScene.h"
#include "app/scenes/MiniGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T11's meadow: the scattered pieces in the answer panel on the left, the
// picture with its holes on the right (PuzzleScene).

void Game_T11::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(PuzzleScene::kMeadow);
    auto* game = root->AddComponent<Game_T11>();
    const PuzzleScene::Parts parts = PuzzleScene::Build(root->transform(), game->puzzle);
    game->answerMainPanel = parts.answerPanel;
    game->boardColors = {PuzzleScene::kRightBoard, PuzzleScene::kWrongBoard, PuzzleScene::kSolvedPlate};
    game->colors[0] = PuzzleScene::kMainColor;
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        engine::Image* hole = parts.holes[slot];
        hole->gameObject()->AddComponent<Box>()->objIndex = slot;
        // Boxes and drags are appended in slot order, so their list positions equal their
        // objIndex.
        game->boxImages.emplace_back(hole);
        engine::GameObject* movable = game->puzzle.Movable(slot);
        auto* button = movable->AddComponent<engine::Button>();
        // The movable has no image of its own, so the button is given the piece's.
        button->targetGraphic = game->puzzle.Piece(slot);
        auto* drag = movable->AddComponent<Drag>();
        drag->objIndex = slot;
        game->cardDrags.emplace_back(drag);
    }
}
