#pragma once
#include "app/game/flow/AnsweringFlow.h"

namespace engine {
class Scene;
}

// T01: hear a word or a Zhuyin symbol and tap the one card among two to five
// that shows it; the answering flow as it stands, with T01's colours (white
// main colour, red for a wrong card) and timings (1 s after a right tap,
// 0.5 s after a wrong one). Its scene "Game_T01" is built by BuildScene
// (Game_T01Scene.cpp).
class Game_T01 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T01";

    Game_T01();

    static void BuildScene(engine::Scene& scene);

protected:
    void SetColors() override;
};
