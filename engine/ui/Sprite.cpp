/*
 * Keeps sprites and atlases in hash maps keyed by their own names, one map inside each atlas and a
 * process-wide pair behind the Sprites functions.
 */
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

struct Catalog {
    std::unordered_map<std::string, SpriteRef> sprites;
    std::unordered_map<std::string, SpriteAtlasRef> atlases;
};

Catalog& TheCatalog() {
    // Built on the first call, so it exists whenever a caller registers something, even during
    // static initialisation.
    static Catalog catalog;
    return catalog;
}

}  // namespace

void SpriteAtlas::Add(SpriteRef sprite) {
    // std::move is only a cast, so the name is still readable for the key; the pointer moves in
    // the assignment itself. A second sprite of the same name replaces the first.
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

SpriteRef SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

void Sprites::Register(SpriteRef sprite) {
    if (sprite) TheCatalog().sprites[sprite->name] = std::move(sprite);
}

void Sprites::RegisterAtlas(SpriteAtlasRef atlas) {
    if (atlas) TheCatalog().atlases[atlas->name()] = std::move(atlas);
}

SpriteRef Sprites::Find(const std::string& name) {
    auto& sprites = TheCatalog().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

SpriteAtlasRef Sprites::FindAtlas(const std::string& name) {
    auto& atlases = TheCatalog().atlases;
    auto it = atlases.find(name);
    return it == atlases.end() ? nullptr : it->second;
}

void Sprites::Clear() {
    TheCatalog().sprites.clear();
    TheCatalog().atlases.clear();
}

}  // namespace engine
