#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct DrawItem;

// A text's lines as the UI broke them, and how they sit in the rectangle.
struct TextLayout {
    std::vector<std::string> lines;
    // In the object's units, like the line height.
    float fontSize = 32;
    float lineHeight = 38.4f;
    // Where the block of lines sits: x 0 left to 1 right, y 0 bottom to 1 top.
    float alignX = 0;
    float alignY = 1;
    // Lines below the rectangle's bottom are left out (the first line always shows).
    bool truncate = false;
    bool bold = false;
};

// One thing to draw, in screen space (reference pixels, y up from the bottom).
struct RenderItem {
    // Dot: a soft round spot (a particle without a sprite). Blur: what was
    // drawn before under the rectangle, blurred and tinted (a blur material).
    enum class Kind { Solid, Picture, Dot, Text, Blur };

    Kind kind = Kind::Solid;
    // The item's rectangle: bottom left, bottom right, top right, top left of
    // its local rectangle, so a mirrored or turned object keeps its corners' roles.
    std::array<Vector2, 4> corners;
    Color color;
    // Picture: the sprite and the part of it drawn (0..1 from its bottom left).
    SpriteRef sprite;
    Rect uv{0, 0, 1, 1};
    // A radial fill's amount (clockwise from the bottom); below 0 the whole quad.
    float radialFill = -1;
    // Blur: the radius in screen pixels.
    float blur = 0;
    // Text, and screen pixels per unit of the object (font sizes are in its units).
    TextLayout text;
    float unitScale = 1;
    // Drawing outside this screen rectangle is cut off, when set.
    bool clipped = false;
    Rect clip;
};

// What one frame draws, in order: the UI's draw list (canvases by sorting
// order, each one's graphics in hierarchy order) turned into pictures,
// panels, texts and particles, then the GUI pass's commands over all of it. The
// signature tells two frames that would look the same apart without drawing them.
class RenderList {
public:
    // The loaded scenes' canvases and this frame's GUI commands.
    static RenderList Collect();

    const std::vector<RenderItem>& items() const { return items_; }
    // The colour behind everything: the main camera's background, black without one.
    Color background() const { return background_; }
    std::uint64_t signature() const { return signature_; }

    // What one entry of the UI's draw list draws, appended to out.
    static void ItemsFor(const DrawItem& entry, std::vector<RenderItem>& out);

private:
    void Add(RenderItem item);
    void Hash(const void* data, size_t size);
    void Hash(const std::string& text);

    std::vector<RenderItem> items_;
    Color background_ = Color::Black();
    std::uint64_t signature_ = 1469598103934665603ull;
};

}  // namespace engine
