#include "engine/sdl/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path Fonts::RegularPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"; }
std::filesystem::path Fonts::BoldPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"; }
std::filesystem::path Fonts::EmojiPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

Fonts::Fonts(std::filesystem::path regular) : regular_(std::move(regular)) {
    if (TTF_Init() != 0) Log::Error(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
    else ready_ = true;
}

Fonts::~Fonts() {
    for (auto& [key, open] : faces_) TTF_CloseFont(open.font);
    if (emoji_) TTF_CloseFont(emoji_);
    if (ready_) TTF_Quit();
}

int Fonts::Step(float pixelSize) {
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (size <= 24) return size;
    if (size <= 64) return size / 2 * 2;
    return size / 4 * 4;
}

TTF_Font* Fonts::OpenFace(const std::filesystem::path& path, int face, int pixelSize) {
    if (!ready_) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (!font && problem_.empty()) {
        problem_ = "The font " + path.string() + " cannot be opened (" + TTF_GetError() +
                   "), so no text can be shown. Install the package fonts-noto-cjk and start again.";
        Log::Error("Fonts: " + problem_);
    }
    return font;
}

TTF_Font* Fonts::Text(int pixelSize, bool bold, int outline) {
    if (auto it = faces_.find(bold); it != faces_.end()) {
        Open& open = it->second;
        if (open.size != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.size = pixelSize;
        if (open.outline != outline) {
            TTF_SetFontOutline(open.font, outline);
            open.outline = outline;
        }
        return open.font;
    }
    // The bold collection when installed, else a synthetic bold of the regular face.
    bool boldFile = bold && Exists(BoldPath());
    TTF_Font* font = OpenFace(boldFile ? BoldPath() : regular_, kTraditionalChineseFace, pixelSize);
    if (!font) return nullptr;
    if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_[bold] = {font, pixelSize, outline};
    return font;
}

TTF_Font* Fonts::Emoji() {
    if (emojiTried_) return emoji_;
    emojiTried_ = true;
    if (!ready_) return nullptr;
    emoji_ = TTF_OpenFont(EmojiPath().c_str(), kEmojiSize);
    if (!emoji_)
        Log::Warning("Fonts: no colour emoji font at " + EmojiPath().string() + " (" + TTF_GetError() +
                     "); placeholders are drawn as shapes");
    return emoji_;
}

}  // namespace engine
