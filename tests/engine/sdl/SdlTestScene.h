#pragma once
#include <string>
#include <utility>

#include "engine/sdl/PlaceholderArt.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::sdltest {

// The UI tests' builders: a screen-space canvas covers the 1920x1080 reference
// screen with its centre at (960, 540), y up.
using uitest::MakeCanvas;
using uitest::MakeRect;

// A plain panel of a colour.
inline Image* MakePanel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, Color color) {
    auto* image = MakeRect(name, parent, size, position)->AddComponent<Image>();
    image->fillWithoutSprite = true;
    image->color = color;
    return image;
}

// The cast the sdl tests draw, registered as an app registers its own.
inline void RegisterTestCast() {
    for (auto [name, glyph] : {std::pair{"symbol_01", "ㄅ"}, {"symbol_15", "ㄓ"}, {"symbol_22", "ㄧ"},
                               {"symbol_25", "ㄚ"}, {"symbol_37", "ㄦ"}})
        PlaceholderArt::RegisterGlyph(name, glyph, {128, 128});
    for (auto [name, glyph] : {std::pair{"symbol_2nd", "ˊ"}, {"symbol_3rd", "ˇ"}, {"symbol_4th", "ˋ"},
                               {"symbol_tone_5th", "˙"}})
        PlaceholderArt::RegisterGlyph(name, glyph, {48, 48});
    for (auto [word, emoji] : {std::pair{"squirrel", "🐿"}, {"dolphin", "🐬"}, {"train", "🚂"}, {"camel", "🐫"},
                               {"star", "⭐"}, {"planet", "🪐"}, {"close", "✖"}, {"diamond", "💎"},
                               {"daimond", "💎"}, {"card", "🃏"}})
        PlaceholderArt::RegisterPicture(word, emoji);
}

}  // namespace engine::sdltest
