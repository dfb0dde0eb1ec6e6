#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/utils/JsonValue.h"
#include "app/utils/OrderedDict.h"
#include "app/utils/SingleWord.h"
#include "app/utils/Symbol.h"
#include "app/utils/WordForming.h"

// Turns the elements of word data into word records:
//   singles:  {"word", "pinyin", "head", "mid", "tail", "tone"}
//   formings: {"word", "pinyin", "b1", "b2"[, "b3"]}, b-list n spelling the
//             n-th character: symbol keys by list position, then a tone mark.
// An element outside that format (a slot key missing from the symbol table,
// a symbol beyond the third slot, a word whose characters do not match its
// b-lists) gives nothing, with a logged error naming it, so that no later
// lookup of its symbols can fail.
class WordDataReader {
public:
    static std::optional<SingleWord> ReadSingle(const JsonValue& element, const OrderedDict<Symbol>& symbols);
    static std::optional<WordForming> ReadForming(const JsonValue& element, const OrderedDict<Symbol>& symbols);
    // The word of a bare symbol: key, word and Zhuyin its letter, pinyin its
    // key, the key in the symbol's own slot.
    static SingleWord BareSymbol(const std::string& key, const Symbol& symbol);

    // The text's characters as code points, each its own UTF-8 text; a byte
    // that is not part of valid UTF-8 counts as one character.
    static std::vector<std::string> SplitCharacters(std::string_view text);
};
