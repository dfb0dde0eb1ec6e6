/*
 * Builds the fixed table of phonetic symbols on first use and hands out that same constant table
 * from then on.
 */
#include "app/utils/Symbol.h"

namespace {

std::vector<std::pair<std::string, Symbol>> MakeTable() {
    // Letters in key order; the sprite of letter n is "symbol_" + n in two digits.
    static const char* const kLetters[] = {
        "ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ", "ㄎ", "ㄏ", "ㄐ", "ㄑ", "ㄒ", "ㄓ", "ㄔ", "ㄕ", "ㄖ", "ㄗ",
        "ㄘ", "ㄙ", "ㄧ", "ㄨ", "ㄩ", "ㄚ", "ㄛ", "ㄜ", "ㄝ", "ㄞ", "ㄟ", "ㄠ", "ㄡ", "ㄢ", "ㄣ", "ㄤ", "ㄥ", "ㄦ"};
    std::vector<std::pair<std::string, Symbol>> table;
    table.reserve(Symbol::kCount);
    int key = 1;
    for (const char* letter : kLetters) {
        // Only the sprite number is padded: letter 7 has the key "7" and the sprite "symbol_07".
        std::string number = (key < 10 ? "0" : "") + std::to_string(key);
        // Key 21 is the last of slot 0, 22 the first of slot 1 and 25 the first of slot 2.
        int pos = key <= 21 ? 0 : key <= 24 ? 1 : 2;
        table.emplace_back(std::to_string(key), Symbol{letter, "symbol_" + number, pos});
        ++key;
    }
    // The loop has to end at key 37 for these fixed keys to follow on. SingleWord::ToneNameOf
    // tells tone marks from initials, which share slot 0, by a key above 38.
    table.emplace_back("38", Symbol{"", "", 0});
    table.emplace_back("39", Symbol{"ˊ", "symbol_2nd", 0});
    table.emplace_back("40", Symbol{"ˇ", "symbol_3rd", 0});
    table.emplace_back("41", Symbol{"ˋ", "symbol_4th", 0});
    table.emplace_back("42", Symbol{"˙", "symbol_tone_5th", 0});
    return table;
}

}  // namespace

const std::vector<std::pair<std::string, Symbol>>& Symbol::Table() {
    static const std::vector<std::pair<std::string, Symbol>> table = MakeTable();
    return table;
}
