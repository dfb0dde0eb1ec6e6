#pragma once
#include <functional>
#include <string>

// What the downloads and the error report of Utils call of the screens and
// of the mini-game host. The busy overlay, the message dialogs and the host
// fill these in when they are made; an unset hook does nothing (and answers
// false), so the foundation services work before and without them.
struct ScreenHooks {
    // Closes the busy overlay (LoadingPanel.Close).
    static inline std::function<void()> closeLoading;
    // Shows a one-button message with the default OK text; `ok` runs when it
    // is tapped (MessagePanel.ShowMessage).
    static inline std::function<void(const std::string& text, std::function<void()> ok)> showMessage;

    // The live mini-game host (Game.self): whether one exists, its countdown
    // stop, and its exit to the stage map, each on the host of that moment.
    static inline std::function<bool()> hasLiveGame;
    static inline std::function<void()> stopCountDown;
    static inline std::function<void()> exitGame;
};
