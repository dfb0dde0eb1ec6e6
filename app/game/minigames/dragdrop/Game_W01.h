#pragma once
#include "app/game/flow/WordFormingFlow.h"

namespace engine {
class Scene;
}

// W01: hear a word of one to three characters and build it by dragging or
// tapping its character cards (mixed with its confusers) into one box per
// character; the drag-and-drop flow with W01's colours (white main colour,
// red for a wrong arrangement) and timings (1 s after a right arrangement,
// 0.5 s after a wrong one). Its scene "Game_W01" is built by BuildScene
// (Game_W01Scene.cpp).
class Game_W01 : public WordFormingFlow {
public:
    static inline const std::string kScene = "Game_W01";

    Game_W01();

    static void BuildScene(engine::Scene& scene);

protected:
    void SetColors() override;
};
