#pragma once
#include "engine/ui/Sprite.h"

class Avatar2D;

// The avatar atlases: the art registered under their resource paths, else
// atlases drawn from the engine's placeholder catalogue. The placeholder
// avatar atlas has one sprite for each item and link item of the catalogue,
// by item name, at the size its layer is laid out for; the placeholder shop
// atlas has, under each shop name, the picture of its item at that same size
// (so one texture serves both; shop buttons keep its aspect).
struct Avatar2DArt {
    static engine::SpriteAtlasRef AvatarAtlas(const Avatar2D& avatar);
    static engine::SpriteAtlasRef ShopAtlas(const Avatar2D& avatar);
    // The native size of a placeholder avatar sprite on the layer of a part type (1 to 13).
    static engine::Vector2 LayerSize(int type);
};
