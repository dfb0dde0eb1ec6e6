#pragma once
#include <optional>
#include <string_view>

// Positions in the map record's "symbols" array and in both dimensions of the
// confusion matrix: symbol key - 1 for the symbols "1" to "37", and 37 to 41
// for the tones (first tone "", then ˊ ˇ ˋ ˙), the positions of the symbol
// entries "38" to "42" that stand for them.
namespace StatisticIndex {

constexpr int kCount = 42;

// The index of a symbol slot's key; nothing for an empty slot or a text that
// is not a key (logged).
std::optional<int> OfKey(std::string_view key);
// The index of a tone text; nothing for any other text.
std::optional<int> OfTone(std::string_view tone);

}  // namespace StatisticIndex
