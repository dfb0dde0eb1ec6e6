#pragma once
#include <array>
#include <string>
#include <string_view>

// One single-character word, or one bare phonetic symbol, of the content.
struct SingleWord {
    std::string key;     // its key in the word table: the word itself
    int size = 0;        // the number of filled symbol slots
    std::string word;    // the character, or the symbol's letter or mark
    std::string pinyin;  // romanized syllable with tone digit ("ai4"), or the symbol key of a bare symbol; names its sound
    std::array<std::string, 3> symbols;  // symbol keys of slot 0 (initial), 1 (medial), 2 (final); empty when unfilled
    std::string symbol;    // the Zhuyin of the filled slots in slot order, then the tone mark
    std::string tone;      // "ˊ", "ˇ", "ˋ" or "˙"; empty for the first tone
    std::string toneName;  // sprite name of the tone mark; empty for the first tone

    // The sprite name of a tone mark: "symbol_2nd", "symbol_3rd", "symbol_4th",
    // "symbol_tone_5th" for ˊ ˇ ˋ ˙; empty for any other text.
    static std::string ToneNameOf(std::string_view tone);
};
