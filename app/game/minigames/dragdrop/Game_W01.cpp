#include "app/game/minigames/dragdrop/Game_W01.h"

#include "app/game/flow/PreloadChain.h"
#include "engine/ui/Image.h"

Game_W01::Game_W01() {
    rightDelay = 1;
    wrongDelay = 0.5f;
    wordSoundFolder = PreloadChain::kWordFormingFolder;
}

void Game_W01::SetColors() {
    colors[0] = {1, 1, 1, 1};
    // The scene's normal tint of the symbols, to which a wrong card returns.
    engine::Image* firstSymbol = cards.answerSymbolImages.empty() ? nullptr : cards.answerSymbolImages[0].Get();
    colors[1] = firstSymbol ? firstSymbol->color : engine::Color{1, 1, 1, 1};
    colors[2] = {1, 0, 0, 1};
    AnsweringFlow::SetColors();
}
