#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Sprites by name for the scene builders: a sprite registered already, else
// the picture "Sprites/" + name from the resources, else the placeholder of
// that name (see PlaceholderArt), which is then registered. Every name thus
// gives a sprite; lookups that must be able to miss use Sprites::Find.
class SpriteLibrary {
public:
    // size sets a placeholder's native size (0: its own); a picture keeps its size.
    static SpriteRef Get(const std::string& name, Vector2 size = {});
    // An atlas of the named sprites: each the picture atlasPath + "/" + name
    // when the resources hold one, else its placeholder. Registered under atlasPath.
    static SpriteAtlasRef Atlas(const std::string& atlasPath, const std::vector<std::string>& names, Vector2 size = {});
};

}  // namespace engine
