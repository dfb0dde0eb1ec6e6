/*
 * Cuts a word's syllable into the Zhuyin text of a top and a bottom part and finds a stored word
 * that sounds each of them. SplitIntoWords runs Split first and hands its two strings to
 * FindPartWord; a failure at either step logs a warning and returns nothing, so a caller gets both
 * words or none.
 */
#include "app/game/flow/SyllableSplit.h"

#include "engine/core/Log.h"

namespace SyllableSplit {
namespace {

// An empty key and a key the dictionary lacks both give an empty string, so Split can join slots
// without checking them.
std::string ZhuyinOf(const std::string& key, const OrderedDict<Symbol>& symbolDict) {
    if (key.empty()) return {};
    const Symbol* symbol = symbolDict.Find(key);
    return symbol ? symbol->zhuyin : std::string{};
}

}  // namespace

std::optional<Parts> Split(const SingleWord& word, const OrderedDict<Symbol>& symbolDict) {
    if (word.size < 2) return std::nullopt;
    Parts parts;
    // A two-symbol word with slots 0 and 2 filled comes here: slot 1 adds nothing and the bottom
    // is slot 2 alone. With slot 0 empty, slot 1 moves up to the top.
    if (word.size >= 3 || !word.symbols[0].empty()) {
        parts.topSymbol = ZhuyinOf(word.symbols[0], symbolDict);
        parts.bottomSymbol = ZhuyinOf(word.symbols[1], symbolDict) + ZhuyinOf(word.symbols[2], symbolDict);
    } else {
        parts.topSymbol = ZhuyinOf(word.symbols[1], symbolDict);
        parts.bottomSymbol = ZhuyinOf(word.symbols[2], symbolDict);
    }
    (word.toneName == "symbol_tone_5th" ? parts.topSymbol : parts.bottomSymbol) += word.tone;
    return parts;
}

const SingleWord* FindPartWord(std::string_view symbol, const OrderedDict<SingleWord>& singleWordDict) {
    // Without this check an empty part would match the first word whose own Zhuyin text is empty.
    if (symbol.empty()) return nullptr;
    for (const auto& [key, word] : singleWordDict)
        if (word.symbol == symbol) return &word;
    return nullptr;
}

std::optional<PartWords> SplitIntoWords(const SingleWord& word, const OrderedDict<Symbol>& symbolDict,
                                        const OrderedDict<SingleWord>& singleWordDict) {
    std::optional<Parts> parts = Split(word, symbolDict);
    if (!parts) {
        engine::Log::Warning("SyllableSplit: the word \"" + word.key + "\" has one symbol and cannot be split");
        return std::nullopt;
    }
    const SingleWord* top = FindPartWord(parts->topSymbol, singleWordDict);
    const SingleWord* bottom = FindPartWord(parts->bottomSymbol, singleWordDict);
    // When both parts lack a word, the warning names only the top one.
    if (!top || !bottom) {
        engine::Log::Warning("SyllableSplit: no word sounds the part \"" + (top ? parts->bottomSymbol : parts->topSymbol) +
                             "\" of the word \"" + word.key + "\"");
        return std::nullopt;
    }
    return PartWords{*top, *bottom};
}

}  // namespace SyllableSplit
