#pragma once
#include <cstdint>

namespace engine {

// A refresh rate as the display reports it: numerator / denominator Hz (59.94 Hz is 60000 / 1001).
struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;

    double value() const { return denominator ? static_cast<double>(numerator) / denominator : 0.0; }
    bool operator==(const RefreshRate&) const = default;
};

// Facts of the display the window is on. The window sets them when it opens
// or moves; headless runs and tests keep 60 Hz or set their own. They go back
// to the default when an engine run ends. Main thread.
class Display {
public:
    static RefreshRate refreshRate();
    static void SetRefreshRate(RefreshRate rate);
};

}  // namespace engine
