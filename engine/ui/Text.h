#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UTF-8 label drawn in the object's rectangle. Lines break at "\n" and,
// when wrapping, before a word (or any CJK character) that would pass the
// rectangle's width; closing punctuation (，。」 and the like) stays at the
// end of the line before rather than begin one. Widths come from the renderer's font measure; headless
// runs use an estimate (ASCII half the font size, other characters the full size).
class Text : public Graphic {
public:
    ZG_CLONEABLE(Text)

    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    // The face for the renderer; "" is the default CJK face.
    std::string font;
    int fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // The width of a run of text at a font size, in reference pixels.
    using Measure = std::function<float(const std::string& utf8, int fontSize)>;
    static void SetMeasure(Measure measure);
    static float MeasureWidth(const std::string& utf8, int fontSize);

    float lineHeight() const { return fontSize * 1.2f * lineSpacing; }
    // The lines as drawn in the current width (all of them, before any vertical truncation).
    std::vector<std::string> GetLines() const;
    // The size the text needs: its widest unwrapped line, and the height of its lines in the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    bool drawsContent() const override { return !text.empty(); }
};

}  // namespace engine
