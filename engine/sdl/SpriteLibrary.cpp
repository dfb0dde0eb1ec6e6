#include "engine/sdl/SpriteLibrary.h"

#include "engine/sdl/ImageSprites.h"
#include "engine/sdl/PlaceholderArt.h"

namespace engine {
namespace {

SpriteRef PictureOrPlaceholder(const std::string& resource, const std::string& name, Vector2 size) {
    if (SpriteRef picture = ImageSprites::FromResource(resource, name)) return picture;
    return PlaceholderArt::Make(name, size);
}

}  // namespace

SpriteRef SpriteLibrary::Get(const std::string& name, Vector2 size) {
    if (SpriteRef known = Sprites::Find(name)) return known;
    SpriteRef sprite = PictureOrPlaceholder("Sprites/" + name, name, size);
    Sprites::Register(sprite);
    return sprite;
}

SpriteAtlasRef SpriteLibrary::Atlas(const std::string& atlasPath, const std::vector<std::string>& names, Vector2 size) {
    SpriteAtlasRef atlas = Sprites::FindAtlas(atlasPath);
    if (!atlas) {
        atlas = std::make_shared<SpriteAtlas>(atlasPath);
        Sprites::RegisterAtlas(atlas);
    }
    for (const auto& name : names)
        if (!atlas->GetSprite(name)) atlas->Add(PictureOrPlaceholder(atlasPath + "/" + name, name, size));
    return atlas;
}

}  // namespace engine
