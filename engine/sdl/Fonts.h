#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The faces text and placeholder art are drawn with, opened through SDL2_ttf:
// Noto Sans CJK TC (face 3 of the Noto CJK collection) for every text, Bopomofo
// and tone marks included, and Noto Color Emoji (one bitmap size) for
// placeholder pictures. Each text weight (regular, bold) is one face that is
// set to the size and outline asked for (opening a face costs megabytes and
// milliseconds; a change of size or outline only its glyph cache), so a font
// returned is good until the next request of the same weight. Both weights are
// opened on a worker from construction on (or earlier), as the first frame
// needs them, and each is used as soon as it is open; the emoji face on
// first use. A missing text font draws nothing: it is logged
// once as an error, and problem() says what is wrong so that the window can
// tell the user. The runner starts that worker before it opens the window
// (OpenAhead), so that the faces open while the window does. Main thread.
class Fonts {
public:
    static constexpr int kTraditionalChineseFace = 3;
    // The one size the colour emoji font has.
    static constexpr int kEmojiSize = 109;

    static std::filesystem::path RegularPath();
    static std::filesystem::path BoldPath();
    static std::filesystem::path EmojiPath();

    // Starts opening the text faces of `regular` on a worker now; the next
    // Fonts made with the same `regular` takes them.
    static void OpenAhead(std::filesystem::path regular = RegularPath());

    // The text face comes from `regular` (and its bold sibling from BoldPath()).
    explicit Fonts(std::filesystem::path regular = RegularPath());
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The text face at a size in pixels, bold or not, with an outline of so many pixels.
    TTF_Font* Text(int pixelSize, bool bold = false, int outline = 0);
    TTF_Font* Emoji();
    // Why texts cannot be drawn, for the user; empty while the text font opens.
    const std::string& problem() const { return problem_; }

    // Sizes are rounded to steps that grow with the size, so a text that
    // scales smoothly opens a few faces rather than one a frame; the drawn
    // text is scaled from the step to its exact size.
    static int Step(float pixelSize);

private:
    struct Open {
        TTF_Font* font;
        int size;
        int outline;
    };

    struct Opened {
        TTF_Font* font;
        std::filesystem::path path;
        std::string error;
    };

    // Both weights of a regular face opened on a worker (SDL_ttf started for it).
    struct Preload;
    // The preload started ahead of the Fonts that takes it.
    static std::unique_ptr<Preload>& Ahead();

    // Opens the text face of a weight; any thread, and logs nothing.
    static Opened OpenWeight(const std::filesystem::path& regular, bool bold, int pixelSize);
    // The font opened, or nullptr with the problem logged the first time.
    TTF_Font* Adopt(const Opened& opened);
    // Takes the face of a weight from the worker, once it has opened it.
    void AwaitWeight(bool bold);
    // Takes both faces and ends the worker.
    void AwaitPreload();

    std::filesystem::path regular_;
    std::string problem_;
    // By weight: bold or not.
    std::map<bool, Open> faces_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    bool ready_ = false;
    std::unique_ptr<Preload> preload_;
};

}  // namespace engine
