#include "app/client/Avatar2DArt.h"

#include <memory>

#include "app/client/Avatar2D.h"
#include "engine/core/Log.h"
#include "engine/sdl/PlaceholderArt.h"

namespace {

engine::SpriteAtlasRef Registered(const std::string& path) {
    engine::SpriteAtlasRef atlas = engine::Sprites::FindAtlas(path);
    if (!atlas) engine::Log::Info("Avatar2D: no art for \"" + path + "\"; drawing placeholders");
    return atlas;
}

}  // namespace

engine::Vector2 Avatar2DArt::LayerSize(int type) {
    switch (type) {
        case 1: return {170, 170};   // face
        case 2: return {110, 22};    // eyebrows
        case 3: return {110, 34};    // eyes
        case 4: return {28, 28};     // nose
        case 5: return {60, 24};     // mouth
        case 6: return {200, 90};    // hair
        case 7: return {190, 130};   // cloth
        case 8: return {150, 110};   // pants
        case 9: return {190, 100};   // hat
        case 10: return {150, 50};   // accessory
        case 11: return {170, 230};  // body
        case 12: return {220, 210};  // hair back
        default: return {240, 240};  // accessory back
    }
}

engine::SpriteAtlasRef Avatar2DArt::AvatarAtlas(const Avatar2D& avatar) {
    if (engine::SpriteAtlasRef art = Registered(Avatar2D::kAvatarAtlasPath)) return art;
    auto atlas = std::make_shared<engine::SpriteAtlas>(Avatar2D::kAvatarAtlasPath);
    for (const auto& dict : avatar.itemDicts)
        for (const auto& [name, item] : dict) {
            atlas->Add(engine::PlaceholderArt::Make(name, LayerSize(item.type)));
            if (item.linkItem && !item.linkItem->name.empty())
                atlas->Add(engine::PlaceholderArt::Make(item.linkItem->name, LayerSize(item.linkItem->type)));
        }
    return atlas;
}

engine::SpriteAtlasRef Avatar2DArt::ShopAtlas(const Avatar2D& avatar) {
    if (engine::SpriteAtlasRef art = Registered(Avatar2D::kShopAtlasPath)) return art;
    auto atlas = std::make_shared<engine::SpriteAtlas>(Avatar2D::kShopAtlasPath);
    for (const auto& dict : avatar.itemDicts)
        for (const auto& [name, item] : dict)
            if (!item.shopName.empty()) {
                // The item's own picture under its shop name: one texture for both, at one size.
                auto sprite = std::make_shared<engine::Sprite>(*engine::PlaceholderArt::Make(name, LayerSize(item.type)));
                sprite->name = item.shopName;
                atlas->Add(std::move(sprite));
            }
    return atlas;
}
