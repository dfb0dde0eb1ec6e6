/*
 * Derives a drawable look from a sprite name and wraps names as sprites whose texture key leads
 * back to the name. The registration calls fill one process-wide cast behind a mutex, and Describe
 * reads it from the most specific entry to the least: whole-name glyph, shape and picture, then
 * single words, then a shape chosen by hash. Looks are worked out afresh on each call, so a
 * registration affects only the Describe calls that come after it.
 */
#include "engine/sdl/PlaceholderArt.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>


namespace engine {
namespace {

// The cast the app registers: glyph sprites by name, and the words that name a picture.
struct Cast {
    // Guards all four maps. It is not recursive, so a function holding it must not call another
    // one that takes it.
    std::mutex lock;
    std::unordered_map<std::string, std::pair<std::string, Vector2>> glyphs;
    std::unordered_map<std::string, std::pair<PlaceholderLook::Shape, Color>> shapes;
    std::unordered_map<std::string, std::string> namedPictures;
    // Keyed by one word, where the other maps take the whole sprite name. Describe looks up
    // lower-case words from Words, so a key with a capital or an underscore never matches there.
    std::unordered_map<std::string, std::string> pictures;
};

Cast& TheCast() {
    // Built on the first call, so registering during static initialisation works whatever the
    // order of the source files.
    static Cast cast;
    return cast;
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended, which would make
    // the hash depend on the platform's char.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Hue runs from 0 to 1. With h = 1/3, s = 0.55 and v = 0.88, c is 0.484, x is 0 and m is 0.396;
// sector 2 then gives green 0.88 with red and blue 0.396.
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
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    const auto& table = cast.pictures;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        auto it = table.find(std::string(word));
        // The exact word goes first, so a registered plural beats its singular. "cats" falls back
        // to "cat", while the length test keeps a short word such as "gas" whole.
        if (it == table.end() && word.size() > 3 && word.back() == 's')
            it = table.find(std::string(word.substr(0, word.size() - 1)));
        if (it != table.end()) return {it->second, i};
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
    // A name made of widget words alone still gets a label: "btn_icon" becomes "btn".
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
        // A moved-from string has an unspecified value, hence the clear that follows.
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
            // Compares with the original name because word is already lower case; a non-empty word
            // guarantees i > 0. "redHeart2" gives red, heart, 2, but "HTTPServer" stays one word.
            bool caseStep = std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]));
            if (digit != lastDigit || caseStep) flush();
        }
        word += static_cast<char>(std::tolower(c));
    }
    flush();
    return words;
}

void PlaceholderArt::RegisterGlyph(const std::string& name, const std::string& glyph, Vector2 size) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    // Registering a name again replaces its earlier entry, as in the other three calls.
    cast.glyphs[name] = {glyph, size};
}

void PlaceholderArt::RegisterShape(const std::string& name, PlaceholderLook::Shape shape, Color color) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    cast.shapes[name] = {shape, color};
}

void PlaceholderArt::RegisterPicture(const std::string& word, const std::string& emoji) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    cast.pictures[word] = emoji;
}

void PlaceholderArt::RegisterNamedPicture(const std::string& name, const std::string& emoji) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    cast.namedPictures[name] = emoji;
}

std::string PlaceholderArt::GlyphOf(std::string_view name) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    auto it = cast.glyphs.find(std::string(name));
    // Returns a copy, so the caller holds nothing inside the map once the lock is released.
    return it == cast.glyphs.end() ? std::string() : it->second.first;
}

std::string PlaceholderArt::PictureOf(std::string_view word) {
    Cast& cast = TheCast();
    std::lock_guard guard(cast.lock);
    auto it = cast.pictures.find(std::string(word));
    return it == cast.pictures.end() ? std::string() : it->second;
}

PlaceholderLook PlaceholderArt::Describe(std::string_view name) {
    PlaceholderLook look;
    std::uint64_t h = Fnv1a(name);
    // The hash picks one of 360 hues; saturation and brightness stay fixed, so names differ in hue
    // only.
    look.color = FromHsv(static_cast<float>(h % 360) / 360.0f, 0.55f, 0.88f);
    if (std::string glyph = GlyphOf(name); !glyph.empty()) {
        look.kind = PlaceholderLook::Kind::Glyph;
        look.text = std::move(glyph);
        look.color = Color::White();
        return look;
    }
    {
        // This scope ends before MatchEmoji runs, since that takes the same lock. GlyphOf, which
        // also locks, is called ahead of it for the same reason.
        Cast& cast = TheCast();
        std::lock_guard guard(cast.lock);
        if (auto shape = cast.shapes.find(std::string(name)); shape != cast.shapes.end()) {
            look.kind = PlaceholderLook::Kind::Shape;
            look.shape = shape->second.first;
            look.color = shape->second.second;
            return look;
        }
        if (auto picture = cast.namedPictures.find(std::string(name)); picture != cast.namedPictures.end()) {
            look.kind = PlaceholderLook::Kind::Emoji;
            look.text = picture->second;
            return look;
        }
    }
    std::vector<std::string> words = Words(name);
    if (EmojiMatch match = MatchEmoji(words); !match.emoji.empty()) {
        // The picture says what the matched word says; the rest of the name tells variants apart.
        look.kind = PlaceholderLook::Kind::Emoji;
        look.text = std::move(match.emoji);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(match.word));
        // Without this, LabelOf would fall back to a widget word: "icon_cat" would be labelled
        // "icon" instead of nothing. "btn_cat_red" keeps "red".
        std::erase_if(words, [](const std::string& w) { return IsWidgetWord(w); });
        look.label = LabelOf(words);
        return look;
    }
    look.label = LabelOf(words);
    look.kind = PlaceholderLook::Kind::Shape;
    // Uses higher bits than a plain remainder of the whole hash. The 6 leaves out Glow, the
    // seventh shape, which therefore appears only when registered.
    look.shape = static_cast<PlaceholderLook::Shape>((h >> 16) % 6);
    return look;
}

SpriteRef PlaceholderArt::Make(const std::string& name, Vector2 size) {
    // One side at or below zero discards both: {0, 64} becomes the registered glyph size or
    // 128x128.
    if (size.x <= 0 || size.y <= 0) {
        size = {128, 128};
        Cast& cast = TheCast();
        std::lock_guard guard(cast.lock);
        auto glyph = cast.glyphs.find(name);
        if (glyph != cast.glyphs.end() && glyph->second.second.x > 0 && glyph->second.second.y > 0)
            size = glyph->second.second;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::string(kKeyPrefix) + name;
    sprite->textureRect = {0, 0, size.x, size.y};
    sprite->size = size;
    return sprite;
}

std::string PlaceholderArt::NameOf(std::string_view textureKey) {
    // "placeholder:cat" gives "cat". The bare prefix gives "", the same as a foreign key.
    if (!textureKey.starts_with(kKeyPrefix)) return "";
    return std::string(textureKey.substr(kKeyPrefix.size()));
}

}  // namespace engine
