#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Fonts;
struct Sprite;

// A part of a texture to draw.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
};

// The textures sprites draw from. Pictures are decoded on first use and let
// go when they have not been drawn for a while; placeholders are painted once
// per name and painted size into atlas pages and stay. A texture that cannot be made is tried once and
// draws nothing (logged).
class TextureLibrary {
public:
    static constexpr int kPageSize = 1024;

    TextureLibrary(SDL_Renderer* renderer, Fonts& fonts);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    TextureRegion Find(const Sprite& sprite);
    // A soft white spot, for particles without a sprite.
    TextureRegion Dot();
    // Called after each drawn frame.
    void EndFrame();

    int atlasPages() const { return static_cast<int>(pages_.size()); }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastFrame = 0;
    };
    struct Page {
        SDL_Texture* texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };

    TextureRegion Placeholder(const std::string& name, const Sprite& sprite);
    // Puts a painted surface into an atlas page and frees it.
    TextureRegion Pack(SDL_Surface* painted);
    bool Reserve(int w, int h, size_t& page, SDL_Rect& at);
    SDL_Texture* Upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::string, Picture> pictures_;
    std::unordered_map<std::string, TextureRegion> placeholders_;
    TextureRegion dot_;
    bool dotMade_ = false;
    std::vector<Page> pages_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
