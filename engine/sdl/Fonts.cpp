#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The size the text faces open at before a text asks for its own.
constexpr int kPreloadSize = 32;

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::filesystem::path Fonts::RegularPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"; }
std::filesystem::path Fonts::BoldPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"; }
std::filesystem::path Fonts::EmojiPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

Fonts::Fonts(std::filesystem::path regular) : regular_(std::move(regular)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
    // Until it is joined, no other thread uses SDL_ttf: every use asks Text() or Emoji() first.
    // An SDL thread, so SDL's per-thread error text goes with it. Without one, faces open when asked for.
    preloading_ = SDL_CreateThread(
        [](void* fonts) {
            auto* self = static_cast<Fonts*>(fonts);
            for (bool bold : {false, true}) self->preloaded_[bold] = self->OpenWeight(bold, kPreloadSize);
            return 0;
        },
        "fonts", this);
}

Fonts::~Fonts() {
    AwaitPreload();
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

Fonts::Opened Fonts::OpenWeight(bool bold, int pixelSize) const {
    // The bold collection when installed, else a synthetic bold of the regular face.
    bool boldFile = bold && Exists(BoldPath());
    Opened opened{nullptr, boldFile ? BoldPath() : regular_, {}};
    opened.font = TTF_OpenFontIndex(opened.path.c_str(), pixelSize, kTraditionalChineseFace);
    if (!opened.font) {
        opened.error = TTF_GetError();
        return opened;
    }
    if (bold && !boldFile) TTF_SetFontStyle(opened.font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(opened.font, TTF_HINTING_LIGHT);
    return opened;
}

TTF_Font* Fonts::Adopt(const Opened& opened) {
    if (!opened.font && problem_.empty()) {
        problem_ = "The font " + opened.path.string() + " cannot be opened (" + opened.error +
                   "), so no text can be shown. Install the package fonts-noto-cjk and start again.";
        Log::Error("Fonts: " + problem_);
    }
    return opened.font;
}

void Fonts::AwaitPreload() {
    if (!preloading_) return;
    SDL_WaitThread(preloading_, nullptr);
    preloading_ = nullptr;
    for (auto& [bold, opened] : preloaded_)
        if (TTF_Font* font = Adopt(opened)) faces_[bold] = {font, kPreloadSize, 0};
    preloaded_.clear();
}

TTF_Font* Fonts::Text(int pixelSize, bool bold, int outline) {
    if (!ready_) return nullptr;
    AwaitPreload();
    auto it = faces_.find(bold);
    if (it == faces_.end()) {
        TTF_Font* font = Adopt(OpenWeight(bold, pixelSize));
        if (!font) return nullptr;
        it = faces_.emplace(bold, Open{font, pixelSize, 0}).first;
    }
    Open& open = it->second;
    if (open.size != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.size = pixelSize;
    if (open.outline != outline) {
        TTF_SetFontOutline(open.font, outline);
        open.outline = outline;
    }
    return open.font;
}

TTF_Font* Fonts::Emoji() {
    if (emojiTried_) return emoji_;
    emojiTried_ = true;
    if (!ready_) return nullptr;
    AwaitPreload();
    emoji_ = TTF_OpenFont(EmojiPath().c_str(), kEmojiSize);
    if (!emoji_)
        Log::Warning("Fonts: no colour emoji font at " + EmojiPath().string() + " (" + TTF_GetError() +
                     "); placeholders are drawn as shapes");
    return emoji_;
}

}  // namespace engine
