/*
 * Turns a double into its shortest exact decimal text, with "0" for zero, NaN and the infinities.
 */
#include "app/utils/NumberText.h"

#include <charconv>
#include <cmath>

std::string NumberText(double value) {
    // Negative zero shows as 0 too.
    if (!std::isfinite(value) || value == 0) return "0";
    // The longest shortest-form double takes 24 characters, so the conversion cannot run out of
    // room.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, written.ptr);
}
