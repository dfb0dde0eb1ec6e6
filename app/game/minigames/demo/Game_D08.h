#pragma once
#include "app/game/minigames/demo/Game_D06.h"

namespace engine {
class Scene;
}

// Gopher holes with fixed places: the words of "question" come up in holes
// 0 to 3 and those of "other" in holes 4 to 7, all of them, in that order.
// Everything else is as in the random holes.
class Game_D08 : public Game_D06 {
public:
    // The scene "Game_D08" (Game_D06Scene.cpp, with D06's).
    static void BuildScene(engine::Scene& scene);

    static constexpr int kHolesPerList = 4;

protected:
    std::vector<SingleWord> ChooseCards() override;
};
