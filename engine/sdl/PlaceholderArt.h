#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

// How a sprite without a picture is drawn, decided by its name alone, so the
// same name looks the same in every run: a registered glyph sprite as its
// letter, a registered shape sprite as its shape and colour, a registered
// picture sprite as its emoji, a colour emoji where a word of the name is registered as naming a picture, else a shape
// in a colour with a short label. The app registers its
// cast (its letters and the words of its pictures); the engine knows none.
struct PlaceholderLook {
    enum class Kind { Glyph, Emoji, Shape };
    // Glow: a soft rounded halo, solid inside and fading out towards its edge, without a rim.
    enum class Shape { Circle, RoundedSquare, Triangle, Diamond, Hexagon, Star, Glow };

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
    // name; size 0 takes the look's natural size (a glyph's registered size, else a square of 128).
    static SpriteRef Make(const std::string& name, Vector2 size = {});
    // The name a placeholder texture key stands for; "" for other keys.
    static std::string NameOf(std::string_view textureKey);

    // A sprite name drawn as a glyph (UTF-8), at its own size (0: a square of 128).
    static void RegisterGlyph(const std::string& name, const std::string& glyph, Vector2 size = {});
    // A sprite name drawn as a plain shape of a colour, without a label (a frame, a board).
    static void RegisterShape(const std::string& name, PlaceholderLook::Shape shape, Color color);
    // A word of sprite names that names the thing an emoji (UTF-8) shows.
    static void RegisterPicture(const std::string& word, const std::string& emoji);
    // A sprite name drawn as an emoji (UTF-8) alone, without a label (one of a set told apart by its picture).
    static void RegisterNamedPicture(const std::string& name, const std::string& emoji);
    // What is registered: the glyph of a sprite name, the emoji of a word; "" for none.
    static std::string GlyphOf(std::string_view name);
    static std::string PictureOf(std::string_view word);

    // The words of a name: split at '_', '-', ' ', '.', digits and lower-to-upper case changes, lower case.
    static std::vector<std::string> Words(std::string_view name);
};

}  // namespace engine
