#pragma once
#include <string>

// The direct start of one mini-game (zhuyin-garden --game CODE): the host
// "Game" opens the mini-game on the first question entry of that code in the
// stored (else built-in) content, through SystemManager::LoadTest, so any
// mini-game can be played and seen alone.
namespace DirectStart {

// Selects the entry and the room; the scene to load, or "" with the reason in `error`.
std::string Prepare(const std::string& gameCode, std::string& error);

}  // namespace DirectStart
