#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a sprite without a picture is drawn, decided by its name alone, so the
// same name looks the same in every run: the Bopomofo letters and tone marks
// for the symbol sprites, a colour emoji where a word of the name names a
// thing one shows, else a shape in a colour with a short label.
struct PlaceholderLook {
    enum class Kind { Glyph, Emoji, Shape };
    enum class Shape { Circle, RoundedSquare, Triangle, Diamond, Hexagon, Star };

    Kind kind = Kind::Shape;
    // The glyph or emoji, UTF-8.
    std::string text;
    Shape shape = Shape::RoundedSquare;
    Color color;
    std::string label;
};

class PlaceholderArt {
public:
    // Texture keys of placeholder sprites begin with this.
    static constexpr std::string_view kKeyPrefix = "placeholder:";

    static PlaceholderLook Describe(std::string_view name);
    // A sprite drawn from the catalogue: its texture key is the prefix and the
    // name; size 0 takes the look's natural size (a square of 128, symbols their own).
    static SpriteRef Make(const std::string& name, Vector2 size = {});
    // The name a placeholder texture key stands for; "" for other keys.
    static std::string NameOf(std::string_view textureKey);

    // "symbol_01" … "symbol_37" (the letters), then the four tone marks.
    static const std::vector<std::string>& SymbolNames();
    // The letter or tone mark of a symbol sprite; "" for other names.
    static std::string SymbolGlyph(std::string_view name);
    static bool IsToneMark(std::string_view name);

    // The words of a name: split at '_', '-', ' ', '.', digits and lower-to-upper case changes, lower case.
    static std::vector<std::string> Words(std::string_view name);
    // Every emoji of the keyword table (to check the font draws them all).
    static std::vector<std::string> AllEmoji();
};

}  // namespace engine
