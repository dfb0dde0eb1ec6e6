#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/game/flow/DragDropFlow.h"
#include "app/game/flow/PuzzleBoard.h"

namespace engine {
class Scene;
}

// T11: hear one word and rebuild it as a picture puzzle: its symbol pieces
// and its tone piece lie scattered in the answer panel and are dragged into
// the holes of a picture. A full puzzle is judged at once: right completes
// the picture (the next question gets a new picture), wrong sends the pieces
// back and the word is tried again with tips (dragging a piece lights its
// hole and sounds it). On the drag-and-drop protocol, with a filled hole
// refusing a drop, a tap only taking a piece out, the chopping sound on each
// placement and the host's count stopped by the first one. Its scene
// "Game_T11" is built by BuildScene (Game_T11Scene.cpp).
class Game_T11 : public DragDropFlow {
public:
    static inline const std::string kScene = "Game_T11";
    static inline const std::string kChopping = "Sounds/Game/Effect/D03_T11_Chopping";

    // Scene-set: the slots, pieces and pictures; boxImages[i] is the hole of slot
    // i (its Box), cardDrags[i] the movable object of piece i.
    PuzzleBoard puzzle;
    // Scene-set: [0] the boards of a right puzzle, [1] of a wrong one, [2] the plate over the solved picture.
    std::array<engine::Color, 3> boardColors{};
    // The answer panel's half width and half height, in which the pieces scatter.
    engine::Vector2 answerPanelRect;
    // Tip mode: on from a wrong puzzle until the next question.
    bool needTip = false;
    // The picture pool: the scene's pictures, then the game-data pictures that loaded.
    std::vector<engine::SpriteRef> puzzleSpriteList;
    // What each slot holds in the current question.
    PuzzleBoard::Layout layout;

    Game_T11();

    // Draws a new picture from the pool.
    void ChangePuzzle();

    void CreateQuestion() override;
    void Stop() override;
    void GameOver() override;
    void OnDestroy() override;

    static void BuildScene(engine::Scene& scene);

protected:
    void SetupCardButtons() override;
    void StartPreload() override;

    void OnPickUp(int card) override;
    void OnPutDown(int card) override;
    void OnAccept(int box, int card) override;
    void OnBoxLeftFree() override {}
    void OnTapAtPlace(int card) override;
    std::string PieceValue(int card) const override { return answerWordList[card]; }
    int PieceCount() const override { return static_cast<int>(answerWordList.size()); }
    void OnRightArrangement(int lastCard) override;
    void OnWrongArrangement() override;

private:
    // The game-data pictures from `index` on, one after another, then `done`.
    void LoadPictures(size_t index, std::function<void()> done);
    void PlayPieceSound(const std::string& name);
    // Every piece back on its holder, its picture shown and its board hidden.
    void ResetPieces();
    void NextQuestionStep();

    bool busyShown_ = false;
};
