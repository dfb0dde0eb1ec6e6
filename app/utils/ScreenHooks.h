#pragma once
#include <functional>

// What the foundation services call of the live mini-game host (Game.self):
// whether one exists, its countdown stop, and its exit to the stage map, each
// on the host of that moment. The host fills these in when it is made; an
// unset hook does nothing (and answers false).
struct ScreenHooks {
    static inline std::function<bool()> hasLiveGame;
    static inline std::function<void()> stopCountDown;
    static inline std::function<void()> exitGame;
};
