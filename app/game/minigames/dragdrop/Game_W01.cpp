/*
 * Sets up the shared word-forming flow with its delays, word sound folder and white main colour.
 */
#include "app/game/minigames/dragdrop/Game_W01.h"

#include "app/game/flow/PreloadChain.h"
#include "engine/ui/Image.h"

Game_W01::Game_W01() {
    rightDelay = 1;
    wrongDelay = 0.5f;
    wordSoundFolder = PreloadChain::kWordFormingFolder;
}

void Game_W01::SetColors() { UseColors({1, 1, 1, 1}); }
