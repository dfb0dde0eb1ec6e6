/*
 * Resolves sprite names through the Sprites registry, loading or making what it lacks and storing
 * the result there, so later lookups by name find it. Single sprites and atlases share the same
 * fallback from picture to placeholder. Placeholders wanted at a second size stay in a separate
 * map beside the registry.
 */
#include "engine/sdl/SpriteLibrary.h"

#include <map>
#include <tuple>

#include "engine/sdl/ImageSprites.h"
#include "engine/sdl/PlaceholderArt.h"

namespace engine {
namespace {

SpriteRef PictureOrPlaceholder(const std::string& resource, const std::string& name, Vector2 size) {
    if (SpriteRef picture = ImageSprites::FromResource(resource, name)) return picture;
    return PlaceholderArt::Make(name, size);
}

// A placeholder asked for at another size than the one registered under its
// name: one sprite per name and size, so each caller gets its own native size.
SpriteRef PlaceholderAtSize(const std::string& name, Vector2 size) {
    static std::map<std::tuple<std::string, float, float>, SpriteRef> sized;
    SpriteRef& sprite = sized[{name, size.x, size.y}];
    if (!sprite) sprite = PlaceholderArt::Make(name, size);
    return sprite;
}

}  // namespace

SpriteRef SpriteLibrary::Get(const std::string& name, Vector2 size) {
    SpriteRef sprite = Sprites::Find(name);
    if (!sprite) {
        sprite = PictureOrPlaceholder("Sprites/" + name, name, size);
        Sprites::Register(sprite);
    }
    // NameOf is empty for anything but a placeholder. A placeholder registered at 100x100 and
    // asked for at 50x50 gets its own variant; with either side 0 the registered one is returned.
    const bool placeholder = !PlaceholderArt::NameOf(sprite->texture).empty();
    if (placeholder && size.x > 0 && size.y > 0 && sprite->size != size) return PlaceholderAtSize(name, size);
    return sprite;
}

SpriteAtlasRef SpriteLibrary::Atlas(const std::string& atlasPath, const std::vector<std::string>& names, Vector2 size) {
    SpriteAtlasRef atlas = Sprites::FindAtlas(atlasPath);
    if (!atlas) {
        atlas = std::make_shared<SpriteAtlas>(atlasPath);
        Sprites::RegisterAtlas(atlas);
    }
    // The size counts only for names the atlas lacks; sprites added by an earlier call stay as
    // they are.
    for (const auto& name : names)
        if (!atlas->GetSprite(name)) atlas->Add(PictureOrPlaceholder(atlasPath + "/" + name, name, size));
    return atlas;
}

}  // namespace engine
