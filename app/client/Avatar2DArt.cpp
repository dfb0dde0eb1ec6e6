/*
 * Supplies the avatar and shop atlases, preferring art registered under the resource path and
 * otherwise drawing a placeholder for the catalogue's items. For a placeholder, the part type and
 * the first number in the item name choose a shape, colour or emoji, and the type also sets the
 * size. Both atlas builders walk the avatar's itemDicts, so those maps must be filled before
 * either is called. The shop atlas reuses the avatar pictures under their shop names.
 */
#include "app/client/Avatar2DArt.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <memory>
#include <string>

#include "app/client/Avatar2D.h"
#include "engine/core/Log.h"
#include "engine/sdl/PlaceholderArt.h"

namespace {

using Shape = engine::PlaceholderLook::Shape;

// The first whole number in an item name ("hair_12_2" has 12); 0 for none.
std::size_t NumberIn(const std::string& name) {
    // Without a digit the search gives npos, which is not below the name's size, so the loop is
    // skipped and 0 comes back.
    std::size_t at = name.find_first_of("0123456789");
    std::size_t number = 0;
    // In "hair_12_2" the loop starts at index 5, goes from 1 to 12 and stops at the next
    // underscore. The cast is needed because isdigit is undefined for negative char values.
    for (; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])); ++at)
        number = number * 10 + static_cast<std::size_t>(name[at] - '0');
    return number;
}

// The remainder keeps any number inside the table, so more items than entries simply repeat looks.
// With the four skin tones, colour 1 takes entry 1 and colour 4 wraps round to entry 0.
template <std::size_t N>
const engine::Color& Pick(const std::array<engine::Color, N>& colors, std::size_t number) {
    return colors[number % N];
}

// The same wrap-around for tables of emoji, which hold string literals and so can be handed out as
// plain pointers.
template <std::size_t N>
const char* Pick(const std::array<const char*, N>& pictures, std::size_t number) {
    return pictures[number % N];
}

// Skin tones by face and body colour 1 to 4.
constexpr std::array<engine::Color, 4> kSkins = {{{0.55f, 0.37f, 0.24f, 1},
                                                  {1.0f, 0.87f, 0.74f, 1},
                                                  {0.96f, 0.78f, 0.6f, 1},
                                                  {0.82f, 0.6f, 0.42f, 1}}};
// Seven colours serve more hair items than that, so hair 8 repeats the colour of hair 1.
constexpr std::array<engine::Color, 7> kHairColors = {{{0.25f, 0.16f, 0.1f, 1},
                                                       {0.12f, 0.1f, 0.1f, 1},
                                                       {0.45f, 0.27f, 0.14f, 1},
                                                       {0.93f, 0.78f, 0.4f, 1},
                                                       {0.6f, 0.22f, 0.12f, 1},
                                                       {0.62f, 0.45f, 0.3f, 1},
                                                       {0.85f, 0.45f, 0.18f, 1}}};
// Three colours serve five eyebrows: number 4 looks like number 1, and number 5 like number 2.
constexpr std::array<engine::Color, 3> kBrowColors = {{{0.2f, 0.13f, 0.08f, 1},
                                                       {0.12f, 0.1f, 0.1f, 1},
                                                       {0.35f, 0.22f, 0.12f, 1}}};
constexpr engine::Color kNose{0.8f, 0.5f, 0.42f, 1};
// Nose 5 wraps to entry 0, so noses 1 and 5 are both circles while 2, 3 and 4 each have a shape of
// their own.
constexpr std::array<Shape, 5> kNoseShapes = {Shape::Circle, Shape::Circle, Shape::Triangle, Shape::Diamond,
                                              Shape::RoundedSquare};
// Clothes by item number (8 is not an item).
constexpr std::array<const char*, 15> kClothes = {"👕", "👕", "👚", "👔", "🎽", "🥋", "👗", "🧥",
                                                 "👕", "👘", "🦺", "🥼", "🥻", "🩱", "🧣"};
// Indexed by hat number, up to 19. Entries such as 0 to 2 and 4 match no hat in the catalogue and
// only keep the later ones at their own index.
constexpr std::array<const char*, 20> kHats = {"🎩", "🎩", "🎩", "🎩", "🎩", "🧢", "🧢", "👒", "👒", "🎓",
                                              "👑", "⛑", "🪖", "🎀", "🌸", "🌻", "⭐", "🍓", "🎈", "🐣"};

// How an item without art is drawn, by its part type: a doll of plain shapes
// (face, body, hair, brows and nose in their colours) wearing emoji (eyes,
// mouth, clothes, trousers, hats, glasses and trinkets), never a label.
void RegisterLook(const std::string& name, int type) {
    // Matching parts share this number and so their colour: "face_c_color_2" and "body_color_2"
    // both give 2, and "hair_3_2" and "hair_3_1" both give 3.
    const std::size_t n = NumberIn(name);
    switch (type) {
        case 1: engine::PlaceholderArt::RegisterShape(name, Shape::Circle, Pick(kSkins, n)); return;
        case 11: engine::PlaceholderArt::RegisterShape(name, Shape::RoundedSquare, Pick(kSkins, n)); return;
        case 2: engine::PlaceholderArt::RegisterShape(name, Shape::Diamond, Pick(kBrowColors, n)); return;
        case 3: engine::PlaceholderArt::RegisterNamedPicture(name, "👀"); return;
        case 4: engine::PlaceholderArt::RegisterShape(name, kNoseShapes[n % kNoseShapes.size()], kNose); return;
        case 5: engine::PlaceholderArt::RegisterNamedPicture(name, "👄"); return;
        // Front and back hair use one colour table, so the two layers of a hairstyle look like one
        // piece.
        case 6:
        case 12: engine::PlaceholderArt::RegisterShape(name, Shape::Circle, Pick(kHairColors, n)); return;
        case 7: engine::PlaceholderArt::RegisterNamedPicture(name, Pick(kClothes, n)); return;
        // Odd numbers become shorts and even ones long trousers, which makes the two default
        // suits' pants differ.
        case 8: engine::PlaceholderArt::RegisterNamedPicture(name, n % 2 ? "🩳" : "👖"); return;
        case 9: engine::PlaceholderArt::RegisterNamedPicture(name, Pick(kHats, n)); return;
        // Accessories need their whole names, because "acc_a", "acc_b" and "acc_c" have no number.
        // "glasses_1_a" is tested before the general glasses case, as its number 1 is the same as
        // that of "glasses_1". What is left over, such as "acc_8_2", gets the last picture.
        case 10: {
            const bool glasses = name.starts_with("glasses");
            const char* look = name == "glasses_1_a" ? "🕶"
                             : glasses               ? (n == 2 ? "🥽" : "👓")
                             : name == "acc_a"       ? "🌼"
                             : name == "acc_b"       ? "✨"
                             : name == "acc_c"       ? "🎀"
                             : n == 10               ? "💫"
                             : n == 11               ? "🌟"
                                                     : "🦋";
            engine::PlaceholderArt::RegisterNamedPicture(name, look);
            return;
        }
        // Takes the back layer of accessories, type 13, whose one catalogue item is "acc_8_1".
        default: engine::PlaceholderArt::RegisterNamedPicture(name, "🌈"); return;
    }
}

// The placeholder sprite of an item at its layer's size, drawn as its look.
engine::SpriteRef Placeholder(const std::string& name, int type) {
    // The look has to be registered under the name before Make is asked for a sprite of that name.
    RegisterLook(name, type);
    return engine::PlaceholderArt::Make(name, Avatar2DArt::LayerSize(type));
}

engine::SpriteAtlasRef Registered(const std::string& path) {
    // A missing atlas is logged for information only, since the callers go on to build a
    // replacement.
    engine::SpriteAtlasRef atlas = engine::Sprites::FindAtlas(path);
    if (!atlas) engine::Log::Info("Avatar2D: no art for \"" + path + "\"; drawing placeholders");
    return atlas;
}

}  // namespace

engine::Vector2 Avatar2DArt::LayerSize(int type) {
    // Load calls SetNativeSize on the image, so these sizes decide how large a placeholder part
    // appears on the doll. The default case serves layer 13.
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
    // Registered art is taken as a whole: no placeholders are added to it for items it may lack.
    if (engine::SpriteAtlasRef art = Registered(Avatar2D::kAvatarAtlasPath)) return art;
    auto atlas = std::make_shared<engine::SpriteAtlas>(Avatar2D::kAvatarAtlasPath);
    for (const auto& dict : avatar.itemDicts)
        for (const auto& [name, item] : dict) {
            // The link item is drawn with its own type, so it gets the size and look of its back
            // layer. Links with an empty name, as one-part hair has, are passed over because there
            // is nothing to draw.
            atlas->Add(Placeholder(name, item.type));
            if (item.linkItem && !item.linkItem->name.empty())
                atlas->Add(Placeholder(item.linkItem->name, item.linkItem->type));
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
                auto sprite = std::make_shared<engine::Sprite>(*Placeholder(name, item.type));
                // The rename is made on a copy of the sprite, so the item's own sprite keeps the
                // name by which the avatar atlas is searched.
                sprite->name = item.shopName;
                atlas->Add(std::move(sprite));
            }
    return atlas;
}
