#include "engine/sdl/PlaceholderArt.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The letters in the order of the symbol sprites: initials, medials, finals.
constexpr std::array<char32_t, 37> kLetters = {
    U'ㄅ', U'ㄆ', U'ㄇ', U'ㄈ', U'ㄉ', U'ㄊ', U'ㄋ', U'ㄌ', U'ㄍ', U'ㄎ', U'ㄏ', U'ㄐ', U'ㄑ', U'ㄒ', U'ㄓ', U'ㄔ', U'ㄕ', U'ㄖ', U'ㄗ',
    U'ㄘ', U'ㄙ', U'ㄧ', U'ㄨ', U'ㄩ', U'ㄚ', U'ㄛ', U'ㄜ', U'ㄝ', U'ㄞ', U'ㄟ', U'ㄠ', U'ㄡ', U'ㄢ', U'ㄣ', U'ㄤ', U'ㄥ', U'ㄦ'};

struct ToneMark {
    std::string_view name;
    char32_t glyph;
};
constexpr std::array<ToneMark, 4> kToneMarks = {
    {{"symbol_2nd", U'ˊ'}, {"symbol_3rd", U'ˇ'}, {"symbol_4th", U'ˋ'}, {"symbol_tone_5th", U'˙'}}};

// Words that name something an emoji shows. Only emoji the packaged colour font draws.
const std::unordered_map<std::string_view, std::string_view>& EmojiTable() {
    static const std::unordered_map<std::string_view, std::string_view> table = {
        {"squirrel", "🐿"}, {"dog", "🐕"},      {"puppy", "🐶"},    {"rabbit", "🐇"},   {"bunny", "🐰"},
        {"camel", "🐫"},    {"sheep", "🐑"},    {"lamb", "🐑"},     {"dolphin", "🐬"},  {"raccoon", "🦝"},
        {"hamster", "🐹"},  {"mouse", "🐁"},    {"cat", "🐈"},      {"kitten", "🐱"},   {"bear", "🐻"},
        {"panda", "🐼"},    {"monkey", "🐒"},   {"frog", "🐸"},     {"fish", "🐟"},     {"whale", "🐳"},
        {"octopus", "🐙"},  {"crab", "🦀"},     {"turtle", "🐢"},   {"snail", "🐌"},    {"bee", "🐝"},
        {"butterfly", "🦋"}, {"ladybug", "🐞"}, {"bird", "🐦"},     {"chick", "🐤"},    {"chicken", "🐔"},
        {"duck", "🦆"},     {"owl", "🦉"},      {"penguin", "🐧"},  {"fox", "🦊"},      {"elephant", "🐘"},
        {"lion", "🦁"},     {"tiger", "🐯"},    {"cow", "🐄"},      {"pig", "🐖"},      {"horse", "🐎"},
        {"snake", "🐍"},    {"car", "🚗"},      {"train", "🚂"},    {"bus", "🚌"},
        {"truck", "🚚"},    {"bike", "🚲"},     {"boat", "⛵"},     {"ship", "🚢"},     {"plane", "✈"},
        {"airplane", "✈"},  {"rocket", "🚀"},   {"ufo", "🛸"},      {"house", "🏠"},    {"home", "🏠"},
        {"castle", "🏰"},   {"tent", "⛺"},     {"planet", "🪐"},   {"moon", "🌙"},     {"sun", "☀"},
        {"star", "⭐"},     {"cloud", "☁"},     {"rain", "🌧"},     {"snow", "❄"},      {"rainbow", "🌈"},
        {"tree", "🌳"},     {"forest", "🌲"},   {"flower", "🌸"},   {"leaf", "🍃"},     {"grass", "🌿"},
        {"mushroom", "🍄"}, {"cactus", "🌵"},   {"mountain", "⛰"},  {"island", "🏝"},   {"rock", "🪨"},
        {"stone", "🪨"},    {"wood", "🪵"},     {"log", "🪵"},      {"diamond", "💎"},  {"daimond", "💎"},
        {"gem", "💎"},      {"coin", "🪙"},     {"gold", "🥇"},     {"silver", "🥈"},   {"bronze", "🥉"},
        {"medal", "🏅"},    {"trophy", "🏆"},   {"crown", "👑"},    {"gift", "🎁"},     {"balloon", "🎈"},
        {"card", "🃏"},     {"baseball", "⚾"}, {"ball", "⚽"},     {"hammer", "🔨"},   {"pickaxe", "⛏"},
        {"shovel", "⛏"},    {"bomb", "💣"},     {"fire", "🔥"},     {"water", "💧"},
        {"apple", "🍎"},    {"banana", "🍌"},   {"grape", "🍇"},    {"carrot", "🥕"},   {"cake", "🍰"},
        {"candy", "🍬"},    {"egg", "🥚"},      {"heart", "❤"},     {"lock", "🔒"},     {"key", "🔑"},
        {"bell", "🔔"},     {"music", "🎵"},    {"sound", "🔊"},    {"speaker", "🔊"},  {"mic", "🎤"},
        {"book", "📖"},     {"pencil", "✏"},    {"clock", "⏰"},    {"timer", "⏱"},     {"hat", "🎩"},
        {"cap", "🧢"},      {"shirt", "👕"},    {"dress", "👗"},    {"pants", "👖"},    {"shoe", "👟"},
        {"shoes", "👟"},    {"glasses", "👓"},  {"bag", "🎒"},      {"box", "📦"},      {"flag", "🚩"},
        {"map", "🗺"},      {"setting", "⚙"},   {"settings", "⚙"},  {"gear", "⚙"},      {"close", "✖"},
        {"back", "⬅"},      {"next", "➡"},      {"play", "▶"},      {"pause", "⏸"},     {"check", "✔"},
        {"correct", "⭕"},  {"wrong", "❌"},    {"question", "❓"}, {"help", "❓"},
        {"light", "💡"},    {"magnet", "🧲"},   {"basket", "🧺"},   {"ladder", "🪜"},   {"bucket", "🪣"},
        {"hand", "✋"},     {"finger", "👆"},   {"ear", "👂"},      {"eye", "👁"},      {"robot", "🤖"},
        {"ghost", "👻"},    {"drum", "🥁"},     {"guitar", "🎸"},   {"piano", "🎹"},    {"trumpet", "🎺"},
        {"camera", "📷"},   {"phone", "📱"},    {"shop", "🏪"},     {"store", "🏪"},    {"user", "🙂"},
        {"avatar", "🙂"},   {"face", "🙂"},     {"boy", "👦"},      {"girl", "👧"},     {"teacher", "🧑"},
        {"volcano", "🌋"},  {"wave", "🌊"},     {"sea", "🌊"},      {"umbrella", "☂"},  {"kite", "🪁"},
    };
    return table;
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

Color FromHsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h * 6) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

// Words that tell what kind of widget a sprite is, not what it shows.
bool IsWidgetWord(std::string_view word) {
    static constexpr std::array<std::string_view, 9> kWords = {"image", "img", "btn", "button", "sprite",
                                                               "icon",  "ui",  "spr", "pic"};
    for (auto w : kWords)
        if (w == word) return true;
    return false;
}

struct EmojiMatch {
    std::string emoji;
    size_t word = 0;
};

// The first word that names an emoji, as it stands or without a plural "s".
EmojiMatch MatchEmoji(const std::vector<std::string>& words) {
    const auto& table = EmojiTable();
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        auto it = table.find(word);
        if (it == table.end() && word.size() > 3 && word.back() == 's') it = table.find(word.substr(0, word.size() - 1));
        if (it != table.end()) return {std::string(it->second), i};
    }
    return {};
}

std::string LabelOf(const std::vector<std::string>& words) {
    std::string label;
    for (const auto& w : words) {
        if (IsWidgetWord(w)) continue;
        if (!label.empty()) label += ' ';
        label += w;
    }
    if (label.empty() && !words.empty()) label = words.front();
    constexpr size_t kMaxLabel = 16;
    if (label.size() > kMaxLabel) label.resize(kMaxLabel);
    return label;
}

}  // namespace

std::vector<std::string> PlaceholderArt::Words(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool digit = std::isdigit(c) != 0;
        bool alpha = std::isalpha(c) != 0;
        if (!digit && !alpha) {
            flush();
            continue;
        }
        if (!word.empty()) {
            bool lastDigit = std::isdigit(static_cast<unsigned char>(word.back())) != 0;
            bool caseStep = std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]));
            if (digit != lastDigit || caseStep) flush();
        }
        word += static_cast<char>(std::tolower(c));
    }
    flush();
    return words;
}

std::vector<std::string> PlaceholderArt::AllEmoji() {
    std::vector<std::string> all;
    for (const auto& [word, emoji] : EmojiTable()) all.emplace_back(emoji);
    return all;
}

const std::vector<std::string>& PlaceholderArt::SymbolNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (size_t i = 1; i <= kLetters.size(); ++i) out.push_back((i < 10 ? "symbol_0" : "symbol_") + std::to_string(i));
        for (const auto& tone : kToneMarks) out.emplace_back(tone.name);
        return out;
    }();
    return names;
}

std::string PlaceholderArt::SymbolGlyph(std::string_view name) {
    for (const auto& tone : kToneMarks)
        if (tone.name == name) return utf8::Encode(tone.glyph);
    constexpr std::string_view kPrefix = "symbol_";
    if (name.size() != kPrefix.size() + 2 || !name.starts_with(kPrefix)) return "";
    char tens = name[kPrefix.size()], ones = name[kPrefix.size() + 1];
    if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) return "";
    int n = (tens - '0') * 10 + (ones - '0');
    if (n < 1 || n > static_cast<int>(kLetters.size())) return "";
    return utf8::Encode(kLetters[n - 1]);
}

bool PlaceholderArt::IsToneMark(std::string_view name) {
    for (const auto& tone : kToneMarks)
        if (tone.name == name) return true;
    return false;
}

PlaceholderLook PlaceholderArt::Describe(std::string_view name) {
    PlaceholderLook look;
    std::uint64_t h = Fnv1a(name);
    look.color = FromHsv(static_cast<float>(h % 360) / 360.0f, 0.55f, 0.88f);
    if (std::string glyph = SymbolGlyph(name); !glyph.empty()) {
        look.kind = PlaceholderLook::Kind::Glyph;
        look.text = std::move(glyph);
        look.color = Color::White();
        return look;
    }
    std::vector<std::string> words = Words(name);
    if (EmojiMatch match = MatchEmoji(words); !match.emoji.empty()) {
        // The picture says what the matched word says; the rest of the name tells variants apart.
        look.kind = PlaceholderLook::Kind::Emoji;
        look.text = std::move(match.emoji);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(match.word));
        std::erase_if(words, [](const std::string& w) { return IsWidgetWord(w); });
        look.label = LabelOf(words);
        return look;
    }
    look.label = LabelOf(words);
    look.kind = PlaceholderLook::Kind::Shape;
    look.shape = static_cast<PlaceholderLook::Shape>((h >> 16) % 6);
    return look;
}

SpriteRef PlaceholderArt::Make(const std::string& name, Vector2 size) {
    if (size.x <= 0 || size.y <= 0) {
        if (SymbolGlyph(name).empty()) size = {128, 128};
        else size = IsToneMark(name) ? Vector2{48, 48} : Vector2{128, 128};
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::string(kKeyPrefix) + name;
    sprite->textureRect = {0, 0, size.x, size.y};
    sprite->size = size;
    return sprite;
}

std::string PlaceholderArt::NameOf(std::string_view textureKey) {
    if (!textureKey.starts_with(kKeyPrefix)) return "";
    return std::string(textureKey.substr(kKeyPrefix.size()));
}

}  // namespace engine
