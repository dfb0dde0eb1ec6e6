#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/game/flow/DemoFrame.h"
#include "app/game/flow/PuzzleBoard.h"

namespace engine {
class Scene;
}

// D03: how one word is put together. One word of the entry, drawn at random,
// is laid out as T11's picture puzzle; each piece in turn is pointed at,
// sounded and flies into its hole with the chopping sound, and the finished
// picture shows the whole word, which is then sounded. The end menu has no
// blur and no cards; a button over the finished picture says the word again.
// On the demonstration frame; its scene "Game_D03" is built by BuildScene
// (Game_D03Scene.cpp, on the puzzle's scene parts).
class Game_D03 : public DemoFrame {
public:
    static inline const std::string kScene = "Game_D03";
    static constexpr int kFlyingOrder = 9;
    static constexpr int kLandedOrder = 8;
    static constexpr float kFlightSpeed = 1000;

    // Scene-set: the puzzle, the plates shown over the final images while the
    // word sounds, and the button over the finished picture.
    PuzzleBoard puzzle;
    // The answer panel, in which the pieces scatter.
    engine::Ref<engine::GameObject> answerMainPanel;
    std::vector<engine::Ref<engine::Image>> finalBoardImages;
    engine::Ref<engine::Button> finalButton;
    // The drawn word's slots (the pieces' sound names are their symbol keys and tone sprite names).
    PuzzleBoard::Layout layout;
    std::string currentSound;
    // The answer panel's half width and half height, in which the pieces scatter.
    engine::Vector2 answerPanelRect;

    // Presents the next piece from `slot` on, or finishes the picture.
    void Play(int slot, bool goOn) override;

    static void BuildScene(engine::Scene& scene);

protected:
    engine::Color MainColor() const override { return colors[0]; }
    void PrepareCards() override;
    std::vector<SingleWord> PreloadWords() const override;
    void ShowCardsForMenu() override;
    void HideCards(bool isSingle) override;

private:
    void FinishPicture();
    void ShowFinalBoards(bool shown);
};
