/*
 * Turns JSON elements into word records and refuses, with a logged warning, those whose symbols or
 * characters do not fit. ReadSingle takes symbol keys from three named fields, while ReadForming
 * splits a word into characters and matches each with its b-list. Both check symbol keys against
 * the symbol table before a record is returned, so callers get a complete record or nothing.
 */
#include "app/utils/WordDataReader.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

constexpr const char* kSlotFields[] = {"head", "mid", "tail"};

// A text field: a string as it is, a number as its digits, missing or null
// as the empty text; anything else is outside the format.
bool TextField(const JsonValue& element, std::string_view field, std::string& out) {
    const JsonValue& value = element.Get(field);
    if (!value.IsNull() && !value.IsString() && !value.IsNumber()) return false;
    out = value.ToString();
    return true;
}

// The element's text as an integer, written back in plain digits ("05" reads
// as "5"); nothing when the whole text is not an integer.
std::optional<std::string> AsInteger(const JsonValue& element) {
    std::string text = element.ToString();
    int number = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, number);
    // Trailing characters, as in "3a", and numbers too large for an int are refused as well; a
    // leading minus is accepted.
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return std::to_string(number);
}

// Empty parts are kept, so "a__b" gives "a", "" and "b", and an empty text gives one empty part.
// Positions thus stay in step with the characters they belong to.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The number of bytes of the UTF-8 sequence at text[i], or 1 for a byte that
// does not start a valid one.
size_t SequenceLength(std::string_view text, size_t i) {
    // The cast matters where char is signed: a byte such as 0xE4 would otherwise be negative and
    // pass for ASCII.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xE4 shifted right by four is 0xE, so three
    // bytes. A continuation byte matches no pattern and gives 0, which becomes 1 below, so that
    // SplitCharacters always moves forward.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 1;
    return length;
}

void Refuse(const std::string& what, const std::string& word, const std::string& why) {
    engine::Log::Warning("Word data: " + what + " '" + word + "' skipped: " + why);
}

}  // namespace

std::optional<SingleWord> WordDataReader::ReadSingle(const JsonValue& element, const OrderedDict<Symbol>& symbols) {
    SingleWord single;
    if (!TextField(element, "word", single.word) || single.word.empty()) {
        Refuse("single", element.ToJson(), "no word");
        return std::nullopt;
    }
    if (!TextField(element, "pinyin", single.pinyin) || !TextField(element, "tone", single.tone)) {
        Refuse("single", single.word, "\"pinyin\" or \"tone\" is not a text");
        return std::nullopt;
    }
    for (int slot = 0; slot < 3; ++slot) {
        std::string& key = single.symbols[slot];
        if (!TextField(element, kSlotFields[slot], key)) {
            Refuse("single", single.word, std::string("\"") + kSlotFields[slot] + "\" is not a text");
            return std::nullopt;
        }
        // An empty slot is allowed and keeps its place: head "3", no mid and tail "7" give the
        // slots "3", "", "7" and size 2.
        if (key.empty()) continue;
        const Symbol* symbol = symbols.Find(key);
        if (!symbol) {
            Refuse("single", single.word, "symbol key '" + key + "' is not in the symbol table");
            return std::nullopt;
        }
        single.symbol += symbol->zhuyin;
        ++single.size;
    }
    // The tone comes last, after the letters of the filled slots in head, mid, tail order.
    single.symbol += single.tone;
    single.toneName = SingleWord::ToneNameOf(single.tone);
    single.key = single.word;
    return single;
}

// Accepts words of one to three characters, each needing its own b-list. The pinyin is split at
// underscores and handed out by position; a character without a syllable keeps an empty pinyin,
// and surplus syllables are ignored.
std::optional<WordForming> WordDataReader::ReadForming(const JsonValue& element, const OrderedDict<Symbol>& symbols) {
    WordForming forming;
    if (!TextField(element, "word", forming.word) || forming.word.empty() ||
        !TextField(element, "pinyin", forming.pinyin)) {
        Refuse("forming", element.ToJson(), "no word, or \"pinyin\" is not a text");
        return std::nullopt;
    }
    const std::vector<std::string> characters = SplitCharacters(forming.word);
    const std::vector<std::string> syllables = SplitAt(forming.pinyin, '_');

    for (int n = 1; n <= 3; ++n) {
        const std::string field = "b" + std::to_string(n);
        if (!element.Has(field)) continue;
        const JsonValue& spelling = element.Get(field);
        const size_t index = static_cast<size_t>(n - 1);
        if (!spelling.IsArray()) {
            Refuse("forming", forming.word, "\"" + field + "\" is not a list");
            return std::nullopt;
        }
        // The list size shows how many characters are done, so a gap is caught here: with b1 and
        // b3 but no b2, b3 has index 2 while the list holds 1. The second test catches more
        // b-lists than characters.
        if (index != forming.singleWordList.size() || index >= characters.size()) {
            Refuse("forming", forming.word, "its characters do not match its b-lists");
            return std::nullopt;
        }
        SingleWord character;
        character.word = characters[index];
        if (index < syllables.size()) character.pinyin = syllables[index];
        int position = 0;
        for (const JsonValue& item : spelling.Items()) {
            // For the list 5, 12, "x", with 5 and 12 in the symbol table, the slots become "5",
            // "12", "", the size 2 and the tone "x".
            if (auto key = AsInteger(item)) {
                // The limit applies to symbols only, so a tone mark may stand fourth, after three
                // symbols.
                if (position >= 3 || !symbols.Contains(*key)) {
                    Refuse("forming", forming.word,
                           field + " puts '" + *key + "' in slot " + std::to_string(position) +
                               ", which is past the third slot or not a symbol key");
                    return std::nullopt;
                }
                character.symbols[position] = *key;
                ++character.size;
            } else {
                character.tone = item.ToString();
                character.toneName = SingleWord::ToneNameOf(character.tone);
            }
            // A tone mark uses up a position too, so a symbol after it lands one slot further on.
            ++position;
        }
        forming.singleWordList.push_back(std::move(character));
    }
    // Catches missing b-lists at the end, such as a three-character word with only b1 and b2.
    if (forming.singleWordList.size() != characters.size()) {
        Refuse("forming", forming.word, "its characters do not match its b-lists");
        return std::nullopt;
    }
    forming.key = forming.word;
    return forming;
}

// The symbol's pos is used directly as the slot index, so it must be a valid one. No tone is set.
SingleWord WordDataReader::BareSymbol(const std::string& key, const Symbol& symbol) {
    SingleWord bare;
    bare.key = bare.word = bare.symbol = symbol.zhuyin;
    bare.pinyin = key;
    bare.symbols[symbol.pos] = key;
    bare.size = 1;
    return bare;
}

// Joining the parts gives back the input byte for byte, since each step copies exactly the bytes
// it moves past. An empty text gives an empty list.
std::vector<std::string> WordDataReader::SplitCharacters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}
