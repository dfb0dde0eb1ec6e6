#pragma once
#include <string>

namespace engine {

// The app's identity (from the build) and the run settings the app asks for;
// the frame driver, the window and the input layer read and apply them.
// The settings go back to their defaults when an engine run ends. Main thread.
class Application {
public:
    // sleepTimeout values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static std::string version();
    static std::string productName();

    // Frames a second the frame driver aims at; 60 by default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Whether frames go on while the window is in the background; false by default.
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    // kNeverSleep keeps the screen awake (no screen saver); kSystemSetting by default.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Whether several touches are delivered as several pointers; true by default.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Asks the running engine to quit: its components hear OnApplicationQuit and the frame driver stops.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
