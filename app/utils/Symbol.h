#pragma once
#include <string>
#include <utility>
#include <vector>

// One entry of the fixed phonetic-symbol table. Keys "1" to "21" are the
// initials (slot 0), "22" to "24" the medials (slot 1), "25" to "37" the finals
// (slot 2), "38" the empty symbol that stands for the unmarked first tone, and
// "39" to "42" the tone marks ˊ ˇ ˋ ˙ (slot 0). A symbol's statistic index is
// its key minus one.
struct Symbol {
    std::string zhuyin;  // the letter or tone mark; empty for "38"
    std::string image;   // sprite name in the symbol atlas; empty for "38"
    int pos = 0;         // the syllable slot it fills

    static constexpr int kCount = 42;

    // The 42 entries as (key, symbol), in key order "1" to "42".
    static const std::vector<std::pair<std::string, Symbol>>& Table();
};
