// The fixed avatar catalogue and the default suits.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/client/Avatar2D.h"

namespace {

// Catalogue prices are written in base units; every item in the maps costs this many times its base price.
constexpr int kPriceFactor = 30;

// Link layers.
constexpr int kBodyColorLayer = 11;
// Hair behind the head is a separate layer from Hair, so one item can lie both in front of and
// behind the face.
constexpr int kHairBackLayer = 12;
constexpr int kAccessoryBackLayer = 13;

// The values are the part types themselves. They start at 1, so map and suit indexes are the part
// minus 1: Hair is 6 and lives in itemDicts[5].
enum Part { Face = 1, Eyebrow, Eyes, Nose, Mouth, Hair, Cloth, Pants, Hat, Accessory };
enum Sex { Girl = 0, Boy = 1, Any = 2 };

// Makes an item without shop name, price or further link. It is never put into the maps, so
// GetItem does not find it and it is reached only through the item that holds it.
std::shared_ptr<const Avatar2DItem> Link(int type, const std::string& name) {
    return std::make_shared<const Avatar2DItem>(1, type, Any, name, nullptr);
}

// An item with an empty name: the part it names is taken off.
std::shared_ptr<const Avatar2DItem> Exclude(int type) { return std::make_shared<const Avatar2DItem>(1, type); }

// Used where the item numbers have gaps, so a plain counting loop would create items that do not
// exist.
std::vector<std::string> Numbered(const std::string& prefix, std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(prefix + std::to_string(n));
    return names;
}

}  // namespace

void Avatar2D::BuildCatalog() {
    // Files an item under its part type. The price is scaled here, once per item, so lists below
    // give base prices: 30 becomes 900, 40 becomes 1200 and 60 becomes 1800. The name is copied
    // first because the item that holds it is moved away in the same call.
    auto add = [this](Avatar2DItem item) {
        item.money *= kPriceFactor;
        std::string name = item.name;
        itemDicts[item.type - 1].Add(std::move(name), std::move(item));
    };

    // Five shapes in four colours give 20 faces. Each links to the body of its own colour, so
    // choosing "face_c_color_2" also draws "body_color_2" and the skin matches.
    for (char shape = 'a'; shape <= 'e'; ++shape)
        for (int color = 1; color <= 4; ++color)
            add({1, Face, Any, std::string("face_") + shape + "_color_" + std::to_string(color),
                 Link(kBodyColorLayer, "body_color_" + std::to_string(color))});

    const std::vector<std::pair<int, std::string>> faceParts = {
        {Eyebrow, "eyebrow_"}, {Eyes, "eyes_"}, {Nose, "nose_"}, {Mouth, "mouth_"}};
    // Five items for each of the four parts, with an empty shop name and price 0, which leaves
    // them out of the placeholder shop atlas.
    for (const auto& [type, prefix] : faceParts)
        for (int n = 1; n <= 5; ++n) add({1, type, Any, prefix + std::to_string(n), "", 0});

    // Two-part hair draws its back part on its own layer; one-part hair names an empty back part.
    for (int n : {1, 2})
        add({1, Hair, Boy, "hair_" + std::to_string(n) + "_2", "shop_hair_" + std::to_string(n),
             Link(kHairBackLayer, "hair_" + std::to_string(n) + "_1"), 0});
    // The same naming as above, but at a price: the "_2" name is the item and front layer, the
    // "_1" name is its back, and the shop name has neither ending.
    for (int n : {3, 4, 8, 9, 10, 11})
        add({1, Hair, Boy, "hair_" + std::to_string(n) + "_2", "shop_hair_" + std::to_string(n),
             Link(kHairBackLayer, "hair_" + std::to_string(n) + "_1"), 30});
    // The empty link name is skipped both when drawing and when placeholders are made, so no
    // sprite is looked up for a back part.
    for (int n : {5, 6, 7, 12, 13})
        add({1, Hair, Girl, "hair_" + std::to_string(n), "shop_hair_" + std::to_string(n), Link(kHairBackLayer, ""),
             30});

    // The two cloths that cost nothing are the ones the default suits wear.
    add({1, Cloth, Boy, "cloth_1", "shop_cloth_1", 0});
    add({1, Cloth, Girl, "cloth_2", "shop_cloth_2", 0});
    for (const auto& name : Numbered("cloth_", {3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})) {
        Avatar2DItem item{1, Cloth, Any, name, "shop_" + name, 60};
        // The exclusion has no constructor parameter, so it is set on the item before add moves it
        // into the map.
        if (name == "cloth_6") item.linkExcludeItem = Exclude(Pants);  // worn without pants
        add(std::move(item));
    }

    add({1, Pants, Boy, "pants_1", "shop_pants_1", 0});
    add({1, Pants, Girl, "pants_2", "shop_pants_2", 0});
    for (const auto& name : Numbered("pants_", {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})) {
        Avatar2DItem item{1, Pants, Any, name, "shop_" + name, 60};
        if (name == "pants_8") item.linkExcludeItem = Exclude(Cloth);  // worn without a cloth
        add(std::move(item));
    }

    for (const auto& name : Numbered("hat_", {3, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}))
        add({1, Hat, Any, name, "shop_" + name, 40});

    for (const std::string name : {"glasses_1", "glasses_1_a", "acc_10", "acc_11", "acc_a", "acc_b", "acc_c"})
        add({1, Accessory, Any, name, "shop_" + name, 40});
    // Kept apart from the other accessories because its price is 0.
    add({1, Accessory, Any, "glasses_2", "shop_glasses_2", 0});
    // The front part sits on layer 10 and "acc_8_1" behind it on layer 13. The shop name drops the
    // part ending, so it cannot be formed from the item name as above.
    add({1, Accessory, Any, "acc_8_2", "shop_acc_8", Link(kAccessoryBackLayer, "acc_8_1"), 40});
}

void Avatar2D::BuildDefaultSuits() {
    // Names stand in part-type order and must match catalogue names exactly, since Load hides the
    // layer of a name it cannot find. The last two, hat and accessory, are empty: no catalogue
    // item has an empty name, so those layers are hidden.
    const std::array<std::string, kPartCount> girl = {"face_c_color_2", "eyebrow_2", "eyes_2", "nose_1", "mouth_2",
                                                      "hair_5",         "cloth_2",   "pants_2", "",      ""};
    const std::array<std::string, kPartCount> boy = {"face_a_color_2", "eyebrow_1", "eyes_1", "nose_4", "mouth_1",
                                                     "hair_1_2",       "cloth_1",   "pants_1", "",      ""};
    // The position is the learner's "sex" value, so 2 gets the same suit as 0.
    defaultSuits = {girl, boy, girl};
}
