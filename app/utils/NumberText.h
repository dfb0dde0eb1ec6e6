#pragma once
#include <string>

// A number as the screens show it: the shortest decimal text that reads back
// as the same value, whole values without a decimal point (500, 12.5).
std::string NumberText(double value);
