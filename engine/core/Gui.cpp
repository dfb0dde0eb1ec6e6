/*
 * Each draw call appends a command holding the colour and depth current at that moment, so
 * changing them affects later calls only, until BeginFrame empties the list and resets both.
 */
#include "engine/core/Gui.h"

namespace engine {

void Gui::DrawTexture(Rect rect, Color textureColor) {
    Color c{textureColor.r * color.r, textureColor.g * color.g, textureColor.b * color.b, textureColor.a * color.a};
    commands_.push_back({GuiCommand::Kind::Texture, rect, c, depth, {}});
}

void Gui::Label(Rect rect, const std::string& text) {
    commands_.push_back({GuiCommand::Kind::Label, rect, color, depth, text});
}

void Gui::BeginFrame() {
    commands_.clear();
    color = Color::White();
    depth = 0;
}

}  // namespace engine
