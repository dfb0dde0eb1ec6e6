#pragma once
#include <functional>
#include <string>

// What the app managers read of the device and what they ask of it. The
// platform layer fills in the facts and applies the requests; until it does,
// the defaults stand: a 60 Hz display and no back key.
struct Device {
    // Facts.
    // The display's refresh rate in Hz (numerator / denominator of its refresh ratio).
    static inline double refreshRate = 60;
    static inline std::string appVersion = "1.0.0";
    // Whether the back key (Escape, which the Android back key produces) went down in this frame.
    static inline std::function<bool()> backKeyDown;

    // Requests.
    static inline int targetFrameRate = 60;
    static inline bool keepScreenAwake = false;
    static inline bool runInBackground = false;
};
