/*
 * Sets only the answer pauses and the main colour, leaving play to AnsweringFlow.
 */
#include "app/game/minigames/listening/Game_T01.h"


Game_T01::Game_T01() {
    rightDelay = 1;
    wrongDelay = 0.5f;
}

void Game_T01::SetColors() { UseColors({1, 1, 1, 1}); }
