#pragma once
#include <functional>

namespace engine {

// Start-up work that the first frame shown does not need (loading a library
// and readying it, starting a worker), held back while a runner draws that
// frame, so that it neither delays the frame nor competes with it, and run
// in the order given right after it is presented. With no runner holding it
// back (the tests, a headless run that draws nothing) work runs at once.
// Main thread.
class AfterFirstFrame {
public:
    // Runs work now, or after the first frame while it is held back.
    static void Run(std::function<void()> work);
    // Held back from here on (the runner, before its first frame).
    static void Hold();
    // Runs what was held back and ends the holding (the runner, once its
    // first frame is presented, or when it stops without one).
    static void Release();
};

}  // namespace engine
