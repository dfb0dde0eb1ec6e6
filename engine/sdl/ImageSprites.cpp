/*
 * Turns pictures into sprites that carry a texture key instead of pixels. Each factory decodes the
 * picture once, takes its size and frees the surface; Decode() later finds the source again from
 * the key's prefix and decodes it anew. Pictures given as bytes have no file to return to, so they
 * stay in a mutex-guarded store shared by all threads until their sprite's deleter removes them.
 */
#include "engine/sdl/ImageSprites.h"

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/sdl/ImageLibrary.h"
#include "engine/store/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kBytesPrefix = "bytes:";

// Pictures held in memory by key, while a sprite of them lives.
struct ByteStore {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<std::uint8_t>> pictures;
};

ByteStore& Bytes() {
    static ByteStore store;
    return store;
}

SDL_Surface* DecodeBytes(const std::vector<std::uint8_t>& bytes) {
    const ImageLibrary* image = ImageLibrary::Get();
    if (!image) return nullptr;
    // The stream reads the vector's memory without copying it, so the bytes must stay alive and
    // unchanged until Load_RW returns. The 1 makes Load_RW close the stream, also when decoding
    // fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? image->Load_RW(rw, 1) : nullptr;
}

SDL_Surface* DecodeFile(const std::string& file) {
    const ImageLibrary* image = ImageLibrary::Get();
    return image ? image->Load(file.c_str()) : nullptr;
}

// Takes ownership of the picture, which must not be null: only its size is kept, and the surface
// is freed here.
void Fill(Sprite& sprite, std::string name, std::string key, SDL_Surface* picture) {
    sprite.name = std::move(name);
    sprite.texture = std::move(key);
    sprite.size = {static_cast<float>(picture->w), static_cast<float>(picture->h)};
    sprite.textureRect = {0, 0, sprite.size.x, sprite.size.y};
    SDL_FreeSurface(picture);
}

SpriteRef Make(std::string name, std::string key, SDL_Surface* picture) {
    auto sprite = std::make_shared<Sprite>();
    Fill(*sprite, std::move(name), std::move(key), picture);
    return sprite;
}

}  // namespace

const std::vector<std::string>& ImageSprites::Extensions() {
    static const std::vector<std::string> extensions{".png", ".jpg", ".jpeg"};
    return extensions;
}

SpriteRef ImageSprites::FromFile(const std::filesystem::path& file, std::string name) {
    std::string key = std::string(kFilePrefix) + file.string();
    SDL_Surface* picture = Decode(key);
    if (!picture) return nullptr;
    // Without a name the file's stem serves: "art/hero.png" gives "hero".
    return Make(name.empty() ? file.stem().string() : std::move(name), std::move(key), picture);
}

SpriteRef ImageSprites::FromResource(std::string_view path, std::string name) {
    // A missing picture is the usual case (art not made yet): no warning for it.
    std::error_code ec;
    bool exists = false;
    // The error_code overload reports an unreadable path as false instead of throwing.
    for (const auto& extension : Extensions())
        exists = exists || std::filesystem::is_regular_file(Resources::Root() / (std::string(path) + extension), ec);
    if (!exists) return nullptr;
    SDL_Surface* picture = Decode(path);
    if (!picture) return nullptr;
    if (name.empty()) name = std::filesystem::path(path).filename().string();
    return Make(std::move(name), std::string(path), picture);
}

SpriteRef ImageSprites::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    SDL_Surface* picture = DecodeBytes(bytes);
    if (!picture) {
        Log::Warning("ImageSprites: picture '" + name + "' cannot be decoded: " + SDL_GetError());
        return nullptr;
    }
    static std::atomic<std::uint64_t> next{1};
    std::string key = std::string(kBytesPrefix) + std::to_string(next++);
    {
        // Stored only after a successful decode, so undecodable bytes leave no entry behind.
        std::lock_guard lock(Bytes().mutex);
        Bytes().pictures[key] = std::move(bytes);
    }
    // The bytes go with the last reference to their sprite.
    std::shared_ptr<Sprite> sprite(new Sprite, [key](Sprite* s) {
        {
            // The inner scope releases the lock before the sprite itself is deleted.
            std::lock_guard lock(Bytes().mutex);
            Bytes().pictures.erase(key);
        }
        delete s;
    });
    Fill(*sprite, std::move(name), key, picture);
    return sprite;
}

SDL_Surface* ImageSprites::Decode(std::string_view key) {
    SDL_Surface* picture = nullptr;
    std::string what(key);
    if (key.starts_with(kFilePrefix)) {
        picture = DecodeFile(std::string(key.substr(kFilePrefix.size())));
    } else if (key.starts_with(kBytesPrefix)) {
        // Held through the decoding as well, because the stream reads the stored bytes in place
        // and a sprite released on another thread would otherwise erase them midway.
        std::lock_guard lock(Bytes().mutex);
        auto it = Bytes().pictures.find(what);
        if (it == Bytes().pictures.end()) {
            Log::Error("ImageSprites: no picture in memory under " + what);
            return nullptr;
        }
        picture = DecodeBytes(it->second);
    } else if (auto file = Resources::FindFile(key, Extensions())) {
        picture = DecodeFile(file->string());
        // From here the warning names the file actually found, extension included, rather than the
        // key.
        what = file->string();
    } else {
        return nullptr;
    }
    if (!picture) Log::Warning("ImageSprites: cannot read picture " + what + ": " + SDL_GetError());
    return picture;
}

}  // namespace engine
