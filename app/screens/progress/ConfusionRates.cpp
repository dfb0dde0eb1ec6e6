/*
 * Turns confusion counts into rates in two passes over each row, because the divisor, the row's
 * sum, is known only after the first; the diagonal stays a count.
 */
#include "app/screens/progress/ConfusionRates.h"

#include <cmath>

ConfusionRates::ConfusionRates(const JsonValue& confuses) {
    for (int row = 0; row < kSize; ++row) {
        double sum = 0;
        for (int column = 0; column < kSize; ++column) {
            rates_[row][column] = confuses.Get(row).Get(column).ToFloat();
            sum += rates_[row][column];
        }
        if (sum == 0) continue;
        for (int column = 0; column < kSize; ++column)
            if (column != row) rates_[row][column] /= sum;
    }
}

// In binary 0.29 × 100 falls just below 29; the small addition keeps it from being cut to 28.
int WholePercent(double ratio) { return static_cast<int>(std::trunc(ratio * 100 + 1e-6)); }
