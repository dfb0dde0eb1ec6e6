#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

struct SDL_Surface;

namespace engine {

// Sprites of whole pictures (PNG, JPEG, and the other formats SDL2_image
// reads), sized to the picture in pixels. The picture is decoded here to
// learn its size and again by the renderer when it is first drawn. Texture
// keys: "file:" + path for files, "bytes:" + a number for pictures in
// memory (kept while their sprite lives), else a resource path.
// A picture that cannot be read gives no sprite and a logged error.
class ImageSprites {
public:
    // The extensions a resource picture may have, in the order they are tried.
    static const std::vector<std::string>& Extensions();

    static SpriteRef FromFile(const std::filesystem::path& file, std::string name = "");
    // A resource by path without extension ("Sprites/bg_main"); none, without an error, when it does not exist.
    static SpriteRef FromResource(std::string_view path, std::string name = "");
    static SpriteRef FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    // The picture behind a texture key, decoded; the caller frees it. nullptr, logged, when it cannot be read.
    static SDL_Surface* Decode(std::string_view textureKey);
};

}  // namespace engine
