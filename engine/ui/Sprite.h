#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

// A picture to draw: a rectangle of a texture. The renderer resolves the
// texture key (a resource path, or a placeholder description); the size is
// the sprite's native size in reference pixels.
struct Sprite {
    std::string name;
    std::string texture;
    Rect textureRect;
    Vector2 size;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A named set of sprites. A sprite it lacks is none, which draws nothing.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void Add(SpriteRef sprite);
    SpriteRef GetSprite(const std::string& name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::string name_;
    std::unordered_map<std::string, SpriteRef> sprites_;
};

using SpriteAtlasRef = std::shared_ptr<SpriteAtlas>;

// Sprites and atlases by name, registered by the art loaders. Lookups of a
// missing name give none and never fail.
class Sprites {
public:
    static void Register(SpriteRef sprite);
    static void RegisterAtlas(SpriteAtlasRef atlas);
    static SpriteRef Find(const std::string& name);
    static SpriteAtlasRef FindAtlas(const std::string& name);
    static void Clear();
};

}  // namespace engine
