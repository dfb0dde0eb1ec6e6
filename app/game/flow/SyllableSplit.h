#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/utils/OrderedDict.h"
#include "app/utils/SingleWord.h"
#include "app/utils/Symbol.h"

// The blending demonstrations' split of a word's syllable into a top part and
// a bottom part, and the words of the store that sound each part.
namespace SyllableSplit {

// The Zhuyin texts of the two parts.
struct Parts {
    std::string topSymbol;
    std::string bottomSymbol;
};

// The word split by its slots: with an initial, the initial on top and the
// medial and final below; without one, the medial on top and the final
// below. The neutral-tone mark goes with the top part, any other mark with
// the bottom part. A word of fewer than two symbols has no split.
std::optional<Parts> Split(const SingleWord& word, const OrderedDict<Symbol>& symbolDict);

// The first word of the store, in store order, whose Zhuyin text is
// `symbol` (so a content word comes before the bare symbol); nullptr when none.
const SingleWord* FindPartWord(std::string_view symbol, const OrderedDict<SingleWord>& singleWordDict);

// The words of the two parts.
struct PartWords {
    SingleWord top;
    SingleWord bottom;
};

// Split, then both part words; nothing when the word cannot be split or a part
// matches no word of the store (logged as a warning naming the word).
std::optional<PartWords> SplitIntoWords(const SingleWord& word, const OrderedDict<Symbol>& symbolDict,
                                        const OrderedDict<SingleWord>& singleWordDict);

}  // namespace SyllableSplit
