#pragma once
#include <string>

// The mini-games' scenes "Game_" + code, in one table.
namespace MiniGameScenes {

// Registers every mini-game's scene builder (those not registered yet).
void RegisterAll();
// The scene name of a mini-game code.
inline std::string SceneOf(const std::string& code) { return "Game_" + code; }

}  // namespace MiniGameScenes
