#include "app/game/minigames/listening/Game_T01.h"

#include "engine/ui/Image.h"

Game_T01::Game_T01() {
    rightDelay = 1;
    wrongDelay = 0.5f;
}

void Game_T01::SetColors() {
    colors[0] = {1, 1, 1, 1};
    // The scene's normal tint of the symbols, to which a wrong card returns.
    engine::Image* firstSymbol = cards.answerSymbolImages.empty() ? nullptr : cards.answerSymbolImages[0].Get();
    colors[1] = firstSymbol ? firstSymbol->color : engine::Color{1, 1, 1, 1};
    colors[2] = {1, 0, 0, 1};
    AnsweringFlow::SetColors();
}
