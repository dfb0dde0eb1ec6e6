#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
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

// SDL_ttf keeps one FreeType library for every font, and FreeType lets faces of a library open and close on
// one thread at a time. Every Fonts and every worker opening faces ahead takes this around each of them.
// Made before any dynamic initialisation, it outlasts the faces a static preload closes at exit.
std::mutex faceLock;

TTF_Font* OpenFace(const std::filesystem::path& path, int pixelSize, long index) {
    std::lock_guard<std::mutex> lock(faceLock);
    return TTF_OpenFontIndex(path.c_str(), pixelSize, index);
}

void CloseFace(TTF_Font* font) {
    std::lock_guard<std::mutex> lock(faceLock);
    TTF_CloseFont(font);
}

}  // namespace

struct Fonts::Preload {
    std::filesystem::path regular;
    SDL_Thread* thread = nullptr;
    std::mutex mutex;
    std::condition_variable ready;
    // By weight, each as soon as it is open (under the mutex): regular first, as texts are measured with it.
    std::map<bool, Opened> opened;
    std::map<bool, bool> taken;

    // Starts the worker with SDL_ttf started for it; none when SDL_ttf does not start.
    static std::unique_ptr<Preload> Start(std::filesystem::path regular) {
        if (TTF_Init() != 0) return nullptr;
        auto preload = std::make_unique<Preload>();
        preload->regular = std::move(regular);
        // An SDL thread, so SDL's per-thread error text goes with it. Without one, they open here.
        preload->thread = SDL_CreateThread(
            [](void* data) {
                auto* self = static_cast<Preload*>(data);
                for (bool bold : {false, true}) {
                    Opened face = OpenWeight(self->regular, bold, kPreloadSize);
                    // A face's first text readies HarfBuzz's shaping plan and FreeType's glyph
                    // tables for it, a good half millisecond: here rather than in the first frame.
                    int w = 0, h = 0;
                    if (face.font) TTF_SizeUTF8(face.font, "注", &w, &h);
                    std::lock_guard<std::mutex> lock(self->mutex);
                    self->opened[bold] = std::move(face);
                    self->ready.notify_all();
                }
                return 0;
            },
            "fonts", preload.get());
        if (!preload->thread)
            for (bool bold : {false, true}) preload->opened[bold] = OpenWeight(preload->regular, bold, kPreloadSize);
        return preload;
    }

    // The face of a weight, once the worker has opened it; given out once.
    std::optional<Opened> Take(bool bold) {
        std::unique_lock<std::mutex> lock(mutex);
        if (taken[bold]) return std::nullopt;
        ready.wait(lock, [&] { return opened.contains(bold); });
        taken[bold] = true;
        Opened face = opened[bold];
        opened.erase(bold);
        return face;
    }

    // Waits for the worker to end.
    void Join() {
        if (thread) SDL_WaitThread(thread, nullptr);
        thread = nullptr;
    }

    // Closes what nobody took and ends its start of SDL_ttf.
    ~Preload() {
        Join();
        for (auto& [bold, face] : opened)
            if (face.font) CloseFace(face.font);
        TTF_Quit();
    }
};

std::unique_ptr<Fonts::Preload>& Fonts::Ahead() {
    static std::unique_ptr<Preload> ahead;
    return ahead;
}

void Fonts::OpenAhead(std::filesystem::path regular) {
    if (!Ahead()) Ahead() = Preload::Start(std::move(regular));
}

std::filesystem::path Fonts::RegularPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"; }
std::filesystem::path Fonts::BoldPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"; }
std::filesystem::path Fonts::EmojiPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

Fonts::Fonts(std::filesystem::path regular) : regular_(std::move(regular)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
    if (Ahead() && Ahead()->regular == regular_) {
        preload_ = std::move(Ahead());
        return;
    }
    preload_ = Preload::Start(regular_);
}

Fonts::~Fonts() {
    AwaitPreload();
    for (auto& [key, open] : faces_) CloseFace(open.font);
    if (emoji_) CloseFace(emoji_);
    if (ready_) TTF_Quit();
}

int Fonts::Step(float pixelSize) {
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (size <= 24) return size;
    if (size <= 64) return size / 2 * 2;
    return size / 4 * 4;
}

Fonts::Opened Fonts::OpenWeight(const std::filesystem::path& regular, bool bold, int pixelSize) {
    // The bold collection when installed, else a synthetic bold of the regular face.
    bool boldFile = bold && Exists(BoldPath());
    Opened opened{nullptr, boldFile ? BoldPath() : regular, {}};
    opened.font = OpenFace(opened.path, pixelSize, kTraditionalChineseFace);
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

void Fonts::AwaitWeight(bool bold) {
    if (!preload_) return;
    if (std::optional<Opened> face = preload_->Take(bold))
        if (TTF_Font* font = Adopt(*face)) faces_[bold] = {font, kPreloadSize, 0};
}

void Fonts::AwaitPreload() {
    if (!preload_) return;
    for (bool bold : {false, true}) AwaitWeight(bold);
    preload_.reset();
}

TTF_Font* Fonts::Text(int pixelSize, bool bold, int outline) {
    if (!ready_) return nullptr;
    AwaitWeight(bold);
    auto it = faces_.find(bold);
    if (it == faces_.end()) {
        AwaitPreload();
        TTF_Font* font = Adopt(OpenWeight(regular_, bold, pixelSize));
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
    emoji_ = OpenFace(EmojiPath(), kEmojiSize, 0);
    if (!emoji_)
        Log::Warning("Fonts: no colour emoji font at " + EmojiPath().string() + " (" + TTF_GetError() +
                     "); placeholders are drawn as shapes");
    return emoji_;
}

}  // namespace engine
