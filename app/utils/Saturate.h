#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// The counters of the learner records come from stored and downloaded text
// and may already sit at the end of the int range: sums stop at the ends
// instead of overflowing, and numbers become ints only within the range.
namespace Saturate {

// `value` cut toward zero and held to the int range; NaN gives 0.
inline int ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int Add(int a, int b) { return ToInt(static_cast<double>(static_cast<std::int64_t>(a) + b)); }

}  // namespace Saturate
