/*
 * Breaks a label's text into lines and derives its preferred size from them. GetLines splits the
 * text into paragraphs, cuts each wrapping paragraph into tokens and fills lines greedily up to
 * the transform's width. Widths come from MeasureWidth, which uses the installed measure or,
 * without one, the estimate, so a change of measure can change line breaks and preferred height.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

Text::Measure& CurrentMeasure() {
    static Text::Measure measure;
    return measure;
}

float Estimate(const std::string& utf8, int fontSize) {
    float width = 0;
    // At size 36 an ASCII character counts 18 and any other 36.
    for (char32_t cp : utf8::Decode(utf8)) width += (cp < 0x80 ? 0.5f : 1.0f) * fontSize;
    return width;
}

std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        // A trailing newline yields a final empty paragraph, and empty text yields one: "a\n"
        // gives "a" and "".
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

// Words of ASCII letters stay whole; spaces and every other character stand alone.
std::vector<std::string> Tokens(const std::string& paragraph) {
    std::vector<std::string> tokens;
    std::string word;
    for (char32_t cp : utf8::Decode(paragraph)) {
        if (cp < 0x80 && cp != ' ') {
            word += static_cast<char>(cp);
            continue;
        }
        if (!word.empty()) tokens.push_back(std::move(word));
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // collected.
        word.clear();
        tokens.push_back(utf8::Encode(cp));
    }
    if (!word.empty()) tokens.push_back(word);
    return tokens;
}

// Closing punctuation never begins a line: where it would pass the width it
// hangs at the end of the line it closes, as Chinese typesetting keeps it.
bool IsClosingMark(const std::string& token) {
    static const std::vector<std::string> marks = {"，", "。", "、", "；", "：", "？", "！", "」", "』",
                                                   "）", "》", "〉", "】", "〕", "．"};
    return std::find(marks.begin(), marks.end(), token) != marks.end();
}

void TrimTrailingSpaces(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

void Text::SetMeasure(Measure measure) { CurrentMeasure() = std::move(measure); }

float Text::MeasureWidth(const std::string& utf8, int fontSize) {
    return CurrentMeasure() ? CurrentMeasure()(utf8, fontSize) : Estimate(utf8, fontSize);
}

std::vector<std::string> Text::GetLines() const {
    std::vector<std::string> lines;
    // Without a transform the limit is 0, and wrapping then puts nearly every token on its own
    // line.
    float limit = transform() ? transform()->sizeDelta.x : 0;
    for (const std::string& paragraph : Paragraphs(text)) {
        if (horizontalOverflow == HorizontalWrapMode::Overflow) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        float width = 0;
        for (const std::string& token : Tokens(paragraph)) {
            float w = MeasureWidth(token, fontSize);
            // The first token of a line is taken however wide it is, so an overlong word overflows
            // instead of leaving an empty line. With a limit of 100 and 36 a character, two
            // characters fit (72) and a third (108) wraps, unless it is a closing mark. The 0.01
            // absorbs rounding in the summed widths.
            if (line.empty() || width + w <= limit + 0.01f || IsClosingMark(token)) {
                line += token;
                width += w;
                continue;
            }
            TrimTrailingSpaces(line);
            lines.push_back(line);
            // A space that falls on the break is dropped, so the next line starts with the token
            // after it.
            line = token == " " ? "" : token;
            width = token == " " ? 0 : w;
        }
        lines.push_back(line);
    }
    return lines;
}

float Text::preferredWidth() const {
    float widest = 0;
    for (const std::string& paragraph : Paragraphs(text)) widest = std::max(widest, MeasureWidth(paragraph, fontSize));
    return widest;
}

float Text::preferredHeight() const {
    // GetLines would return one empty line here, which would give an empty label a line's height.
    if (text.empty()) return 0;
    return static_cast<float>(GetLines().size()) * lineHeight();
}

}  // namespace engine
