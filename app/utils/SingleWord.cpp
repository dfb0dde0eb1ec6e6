#include "app/utils/SingleWord.h"

#include "app/utils/Symbol.h"

std::string SingleWord::ToneNameOf(std::string_view tone) {
    // The tone marks are the symbol table's keys "39" to "42".
    if (tone.empty()) return {};
    for (const auto& [key, symbol] : Symbol::Table())
        if (symbol.pos == 0 && symbol.zhuyin == tone && std::stoi(key) > 38) return symbol.image;
    return {};
}
