#include "app/utils/SingleWord.h"

std::string SingleWord::ToneNameOf(std::string_view tone) {
    if (tone == "ˊ") return "symbol_2nd";
    if (tone == "ˇ") return "symbol_3rd";
    if (tone == "ˋ") return "symbol_4th";
    if (tone == "˙") return "symbol_tone_5th";
    return {};
}
