/*
 * Turns symbol keys and tone texts into array positions by parsing or table lookup, with nullopt
 * for whatever has none.
 */
#include "app/game/StatisticIndex.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace StatisticIndex {

std::optional<int> OfKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    int number = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The parse must use up the whole text, so "12a" fails here like "0", "43" or a number too
    // large for int.
    if (error != std::errc{} || end != key.data() + key.size() || number < 1 || number > kCount) {
        engine::Log::Warning("Game: \"" + std::string(key) + "\" is not a symbol key; it is not counted");
        return std::nullopt;
    }
    return number - 1;
}

std::optional<int> OfTone(std::string_view tone) {
    static constexpr std::array<std::string_view, 5> kTones = {"", "ˊ", "ˇ", "ˋ", "˙"};
    // "ˇ" is element 2, so it gives 39.
    for (size_t i = 0; i < kTones.size(); ++i)
        if (tone == kTones[i]) return 37 + static_cast<int>(i);
    return std::nullopt;
}

}  // namespace StatisticIndex
