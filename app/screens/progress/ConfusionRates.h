#pragma once
#include <array>

#include "app/utils/JsonValue.h"

// The confusion rates of a map record's "confuses" (42 × 42 counts by
// statistic index, row = the item asked, column = the answer given): each
// count off the diagonal divided by the sum of its row (the diagonal, the
// right answers, included), rows that sum to 0 kept as counts. Missing cells
// count 0.
class ConfusionRates {
public:
    static constexpr int kSize = 42;
    // A pair counts as confused from this share on.
    static constexpr double kConfusedShare = 0.1;

    explicit ConfusionRates(const JsonValue& confuses);

    double Rate(int asked, int answered) const { return rates_[asked][answered]; }
    // The pair's share: the mean of its two rates.
    double Share(int a, int b) const { return (rates_[a][b] + rates_[b][a]) * 0.5; }
    // Whether the share reaches kConfusedShare; sums that the binary fractions
    // leave a hair below it (0.05 + 0.15) still count.
    static bool IsConfused(double share) { return share + 1e-9 >= kConfusedShare; }

private:
    std::array<std::array<double, kSize>, kSize> rates_{};
};

// A share or accuracy as the screens write it: the whole percent, cut toward
// zero (so 2 of 3 is 66), with a hair of tolerance for binary fractions.
int WholePercent(double ratio);
