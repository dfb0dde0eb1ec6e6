#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Immediate-mode drawing in the GUI pass, in screen pixels (origin top left).
// Commands are collected each frame and drawn over the scene, lower depth in front.
struct GuiCommand {
    enum class Kind { Texture, Label } kind = Kind::Texture;
    Rect rect;
    Color color;
    int depth = 0;
    std::string text;
};

class Gui {
public:
    static inline Color color = Color::White();
    static inline int depth = 0;

    // A solid texture of textureColor tinted by the current GUI colour.
    static void DrawTexture(Rect rect, Color textureColor);
    static void Label(Rect rect, const std::string& text);

    static const std::vector<GuiCommand>& Commands() { return commands_; }
    static void BeginFrame();

private:
    static inline std::vector<GuiCommand> commands_;
};

}  // namespace engine
