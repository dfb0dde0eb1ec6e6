/*
 * Drives the avatar singleton through its catalogue, its sprites and its drawing. The catalogue
 * tests read the item maps and look items up by part index and name, following links to second
 * pictures and exclusions. The drawing tests parse a learner record, pass it to Load and read back
 * which sprite each numbered layer shows. Load may write a default suit into the record it is
 * given, so the tests check the record as well as the drawn object. Part indexes run from 0 to 9,
 * while item types and layer names count from 1.
 */
#include "app/client/Avatar2D.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

using engine::GameObject;

namespace {

// GoogleTest builds a new fixture for each test, so each body starts with its own harness, and
// warnings are counted through that harness.
class Avatar2DTest : public ::testing::Test {
protected:
    Avatar2D& avatar() { return *Avatar2D::Instance(); }

    // Layers are found by name and count from 1, so the item at part index 5 is looked for in
    // Image_6.
    static GameObject* Layer(GameObject* root, int n) { return root->FindChild("Image_" + std::to_string(n)); }
    // Reduces a layer to one string to compare. A missing layer and an inactive one both give
    // "(hidden)", so a test that needs the layer to exist must check Layer itself. It looks at
    // activeSelf, not activeInHierarchy, so it also works under an inactive root such as the
    // template.
    static std::string Shown(GameObject* root, int n) {
        GameObject* layer = Layer(root, n);
        if (!layer || !layer->activeSelf()) return "(hidden)";
        const auto* image = layer->GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->name : "(no sprite)";
    }
    static JsonValue Record(const std::string& json) { return JsonValue::Parse(json); }

    engine::testing::Harness h;
};

TEST_F(Avatar2DTest, CatalogueHoldsTheItemsOfEachPartInOrder) {
    // The counts are indexed from 0 and add up to the 104 checked below; the type stored in an
    // item is one higher than its index, so hair at index 5 has type 6.
    const std::vector<int> counts = {20, 5, 5, 5, 5, 13, 13, 15, 14, 9};
    int total = 0;
    for (int part = 0; part < Avatar2D::kPartCount; ++part) {
        EXPECT_EQ(static_cast<int>(avatar().itemDicts[part].size()), counts[part]) << "part " << part + 1;
        for (const auto& [name, item] : avatar().itemDicts[part]) {
            EXPECT_EQ(item.type, part + 1) << name;
            EXPECT_EQ(item.kind, 1) << name;
            EXPECT_EQ(item.name, name);
        }
        total += static_cast<int>(avatar().itemDicts[part].size());
    }
    EXPECT_EQ(total, 104);
    // The first and last names pin the iteration order of the maps, which the counts alone would
    // not notice.
    EXPECT_EQ(avatar().itemDicts[0].begin()->first, "face_a_color_1");
    EXPECT_EQ(avatar().itemDicts[5].begin()->first, "hair_1_2");
    EXPECT_EQ(std::prev(avatar().itemDicts[9].end())->first, "acc_8_2");
}

TEST_F(Avatar2DTest, PricesAreTheBasePricesTimesThirty) {
    struct Row {
        int part;
        const char* name;
        int money;
        int sex;
        const char* shopName;
    };
    // Part is the 0-based index. A shop name usually adds "shop_" to the item name, but two-part
    // items drop their last number: hair_3_2 sells as shop_hair_3, while glasses_1_a keeps its
    // ending. Faces and mouths have price 0 and an empty shop name.
    const std::vector<Row> rows = {
        {8, "hat_3", 1200, 2, "shop_hat_3"},           {6, "cloth_3", 1800, 2, "shop_cloth_3"},
        {5, "hair_3_2", 900, 1, "shop_hair_3"},        {9, "glasses_2", 0, 2, "shop_glasses_2"},
        {5, "hair_1_2", 0, 1, "shop_hair_1"},          {5, "hair_13", 900, 0, "shop_hair_13"},
        {6, "cloth_1", 0, 1, "shop_cloth_1"},          {6, "cloth_2", 0, 0, "shop_cloth_2"},
        {7, "pants_16", 1800, 2, "shop_pants_16"},     {7, "pants_2", 0, 0, "shop_pants_2"},
        {9, "acc_8_2", 1200, 2, "shop_acc_8"},         {9, "glasses_1_a", 1200, 2, "shop_glasses_1_a"},
        {0, "face_e_color_4", 0, 2, ""},               {4, "mouth_5", 0, 2, ""},
    };
    for (const Row& row : rows) {
        const Avatar2DItem* item = avatar().GetItem(row.part, row.name);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->money, row.money) << row.name;
        EXPECT_EQ(item->sex, row.sex) << row.name;
        EXPECT_EQ(item->shopName, row.shopName) << row.name;
    }
    // Every part the shop and the lucky card sell has at least two priced items.
    for (int part = 5; part <= 9; ++part) {
        int priced = 0;
        // The comparison adds 1 for a priced item and 0 for a free one, so glasses_2 at price 0
        // does not help its part reach two.
        for (const auto& [name, item] : avatar().itemDicts[part]) priced += item.money > 0;
        EXPECT_GE(priced, 2) << "part " << part + 1;
    }
}

TEST_F(Avatar2DTest, GetItemLooksOnlyInTheGivenPart) {
    EXPECT_NE(avatar().GetItem(6, "cloth_3"), nullptr);
    EXPECT_EQ(avatar().GetItem(7, "cloth_3"), nullptr);
    // The back half of a hairstyle is reached through the linkItem of its front half, here
    // hair_1_2, and not by a lookup.
    EXPECT_EQ(avatar().GetItem(5, "hair_1_1"), nullptr) << "link items are not in the maps";
    EXPECT_EQ(avatar().GetItem(0, ""), nullptr);
    // These two indexes lie just outside 0 to 9 and must give null instead of reading past the
    // maps.
    EXPECT_EQ(avatar().GetItem(-1, "cloth_3"), nullptr);
    EXPECT_EQ(avatar().GetItem(10, "cloth_3"), nullptr);
}

TEST_F(Avatar2DTest, LinkItemsAndExclusions) {
    struct Row {
        int part;
        const char* name;
        int linkType;  // 0: no link item
        const char* linkName;
    };
    // The link type is the number of the extra layer: 11 for the body colour, 12 for the back of
    // the hair, 13 for the back of an accessory. A face takes the body colour with its own last
    // number, so face_d_color_3 links to body_color_3. hair_7 differs from an item without a link:
    // its link item exists but has an empty name.
    const std::vector<Row> links = {
        {0, "face_a_color_1", 11, "body_color_1"}, {0, "face_d_color_3", 11, "body_color_3"},
        {5, "hair_2_2", 12, "hair_2_1"},           {5, "hair_11_2", 12, "hair_11_1"},
        {5, "hair_7", 12, ""},                     {9, "acc_8_2", 13, "acc_8_1"},
        {1, "eyebrow_1", 0, ""},                   {6, "cloth_6", 0, ""},
        {9, "glasses_1", 0, ""},
    };
    for (const Row& row : links) {
        const Avatar2DItem* item = avatar().GetItem(row.part, row.name);
        ASSERT_NE(item, nullptr) << row.name;
        if (row.linkType == 0) {
            EXPECT_EQ(item->linkItem, nullptr) << row.name;
            continue;
        }
        ASSERT_NE(item->linkItem, nullptr) << row.name;
        EXPECT_EQ(item->linkItem->type, row.linkType) << row.name;
        EXPECT_EQ(item->linkItem->name, row.linkName) << row.name;
    }

    // Gathers the exclusions of all parts and compares the whole map, so an unexpected extra one
    // fails as well as a missing one. The types count from 1: cloth_6 excludes type 8, the pants,
    // and pants_8 excludes type 7, the cloth.
    std::map<std::string, int> excluded;
    for (const auto& dict : avatar().itemDicts)
        for (const auto& [name, item] : dict)
            if (item.linkExcludeItem) {
                EXPECT_EQ(item.linkExcludeItem->name, "") << name;
                excluded[name] = item.linkExcludeItem->type;
            }
    EXPECT_EQ(excluded, (std::map<std::string, int>{{"cloth_6", 8}, {"pants_8", 7}}));
}

TEST_F(Avatar2DTest, DefaultSuits) {
    using Suit = std::array<std::string, Avatar2D::kPartCount>;
    // The suits are indexed by the learner's sex: 0 and 2 give this one, 1 gives the other. The
    // last two places are empty because a default suit wears no hat and no accessory.
    const Suit girl = {"face_c_color_2", "eyebrow_2", "eyes_2", "nose_1", "mouth_2", "hair_5", "cloth_2", "pants_2",
                       "",               ""};
    const Suit boy = {"face_a_color_2", "eyebrow_1", "eyes_1", "nose_4", "mouth_1", "hair_1_2", "cloth_1", "pants_1",
                      "",               ""};
    EXPECT_EQ(avatar().defaultSuits[0], girl);
    EXPECT_EQ(avatar().defaultSuits[1], boy);
    EXPECT_EQ(avatar().defaultSuits[2], girl);
    for (const Suit& suit : avatar().defaultSuits)
        for (int part = 0; part < 8; ++part) EXPECT_NE(avatar().GetItem(part, suit[part]), nullptr) << suit[part];
}

TEST_F(Avatar2DTest, EveryItemHasItsOwnPlaceholderPicture) {
    // No avatar is drawn in this test, so Init is called directly before the sprites are asked
    // for.
    avatar().Init();
    std::set<std::string> avatarTextures, shopTextures;
    int avatarSprites = 0, shopSprites = 0;
    // A failed ASSERT inside the lambda leaves only the lambda. A missing sprite is then reported
    // without entering the set or the counter, and the loop goes on to the next item.
    auto addAvatar = [&](const std::string& name) {
        engine::SpriteRef sprite = avatar().GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
        EXPECT_GT(sprite->size.x, 0);
        // A child sees a picture or a plain shape, never the item's name written on it.
        EXPECT_EQ(engine::PlaceholderArt::Describe(name).label, "") << name;
        avatarTextures.insert(sprite->texture);
        ++avatarSprites;
    };
    // Many items share a link picture, such as the twenty faces with their four body colours.
    // Collecting the names in a set first adds each one once; otherwise the sprite counter would
    // run ahead of the distinct textures.
    std::set<std::string> linkNames;
    for (const auto& dict : avatar().itemDicts)
        for (const auto& [name, item] : dict) {
            addAvatar(name);
            if (item.linkItem && !item.linkItem->name.empty()) linkNames.insert(item.linkItem->name);
            if (item.shopName.empty()) continue;
            engine::SpriteRef shop = avatar().GetShopSprite(item.shopName);
            ASSERT_NE(shop, nullptr) << item.shopName;
            EXPECT_EQ(shop->name, item.shopName);
            // Shop and avatar sprites have different names but must use the same texture, so the
            // texture is compared and not the sprite.
            EXPECT_EQ(shop->texture, avatar().GetSprite(name)->texture) << "the shop shows the item itself";
            shopTextures.insert(shop->texture);
            ++shopSprites;
        }
    for (const std::string& name : linkNames) addAvatar(name);
    EXPECT_EQ(linkNames.size(), 13u);  // four body colours, eight hair backs, one accessory back
    // The set drops repeated textures, so its size equals the counter only when no two are shared:
    // 104 items and 13 link pictures need 117 textures.
    EXPECT_EQ(static_cast<int>(avatarTextures.size()), avatarSprites) << "two items share a picture";
    EXPECT_EQ(static_cast<int>(shopTextures.size()), shopSprites) << "two shop items share a picture";
    EXPECT_EQ(avatar().GetSprite("no_such_item"), nullptr);
    EXPECT_EQ(avatar().GetShopSprite("hat_3"), nullptr) << "shop pictures go by shop name";
}

TEST_F(Avatar2DTest, FirstDrawOfANewLearnerWearsTheSuitOfItsSex) {
    GameObject* parent = GameObject::Create("Parent");
    JsonValue user = Record(R"({"name":"Ann","sex":1})");

    // A null root asks for a new avatar under the given parent. As the record has a sex but no
    // avatar, Load also stores the suit in it, including the two empty places.
    GameObject* root = avatar().Load(nullptr, user, parent->transform());

    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Panel_Avatar");
    EXPECT_EQ(root->parent(), parent);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform()->localScale, engine::Vector3::One());
    EXPECT_EQ(root->transform()->localPosition, engine::Vector3{});
    EXPECT_EQ(user.Get("avatar"), Record(R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2",
                                              "cloth_1","pants_1","",""])"));
    const std::vector<std::string> shown = {"face_a_color_2", "eyebrow_1", "eyes_1", "nose_4", "mouth_1",
                                            "hair_1_2",       "cloth_1",   "pants_1"};
    for (int layer = 1; layer <= 8; ++layer) EXPECT_EQ(Shown(root, layer), shown[layer - 1]) << layer;
    EXPECT_EQ(Shown(root, 9), "(hidden)");
    EXPECT_EQ(Shown(root, 10), "(hidden)");
    // The link layers follow from the suit: face_a_color_2 brings body_color_2, and hair_1_2
    // brings hair_1_1. Layer 13 stays hidden because no accessory is worn.
    EXPECT_EQ(Shown(root, 11), "body_color_2");
    EXPECT_EQ(Shown(root, 12), "hair_1_1");
    EXPECT_EQ(Shown(root, 13), "(hidden)");
    // Each layer takes its sprite's own size.
    for (int layer : {1, 6, 11, 12})
        EXPECT_EQ(Layer(root, layer)->transform()->sizeDelta,
                  Layer(root, layer)->GetComponent<engine::Image>()->sprite->size)
            << layer;
}

TEST_F(Avatar2DTest, ALearnerWithoutAvatarOrSexIsDrawnAsTheTemplateShowsIt) {
    JsonValue user = Record(R"({"name":"Ann"})");
    GameObject* root = avatar().Load(nullptr, user, nullptr);
    ASSERT_NE(root, nullptr);
    for (int layer = 1; layer <= Avatar2D::kLayerCount; ++layer) EXPECT_EQ(Shown(root, layer), "(hidden)") << layer;
    // With no sex there is no suit to choose, so the record must stay without an avatar entry.
    EXPECT_FALSE(user.Has("avatar"));
}

TEST_F(Avatar2DTest, ASexWithoutASuitIsTakenAsNone) {
    // The suits cover 0 to 2, so 3 and -1 fall outside on either side. The text "1" is refused
    // too, although it reads like a valid number.
    for (const char* record : {R"({"sex":3})", R"({"sex":-1})", R"({"sex":"1"})"}) {
        JsonValue user = Record(record);
        GameObject* root = avatar().Load(nullptr, user, nullptr);
        EXPECT_EQ(Shown(root, 1), "(hidden)") << record;
        EXPECT_FALSE(user.Has("avatar")) << record;
    }
    // One warning for each of the three records.
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "names no default suit"), 3);
}

TEST_F(Avatar2DTest, RedrawShowsWornItemsAndLeavesLinkLayersAlone) {
    JsonValue user = Record(R"({"sex":1})");
    // The first draw fills the record's avatar array with the suit, which gives the assignments
    // below places to overwrite.
    GameObject* root = avatar().Load(nullptr, user, nullptr);
    ASSERT_EQ(Shown(root, 12), "hair_1_1");

    // One-part hair: layer 6 shows it, layer 12 keeps what it showed.
    // A cloth name at the pants place hides the pants layer; an unknown name hides its layer.
    user["avatar"][5] = "hair_5";
    user["avatar"][7] = "cloth_3";
    user["avatar"][8] = "hat_19";
    user["avatar"][9] = "acc_8_2";
    user["avatar"][4] = "mouth_9";
    // Passing the existing root redraws it in place and returns the same object instead of making
    // a second avatar.
    EXPECT_EQ(avatar().Load(root, user, nullptr), root);

    EXPECT_EQ(Shown(root, 6), "hair_5");
    EXPECT_EQ(Shown(root, 12), "hair_1_1");
    EXPECT_EQ(Shown(root, 8), "(hidden)");
    // The cloth_3 put at the pants place must not reach the cloth layer, which still shows the
    // suit's cloth_1.
    EXPECT_EQ(Shown(root, 7), "cloth_1");
    EXPECT_EQ(Shown(root, 9), "hat_19");
    EXPECT_EQ(Shown(root, 10), "acc_8_2");
    EXPECT_EQ(Shown(root, 13), "acc_8_1");
    EXPECT_EQ(Shown(root, 5), "(hidden)");
}

TEST_F(Avatar2DTest, OddAvatarArraysDrawWhatTheyCan) {
    // Short arrays draw their parts only; parts past the tenth and non-text names are not drawn.
    JsonValue user = Record(R"({"avatar":["face_b_color_4", 7, null],"sex":0})");
    GameObject* root = avatar().Load(nullptr, user, nullptr);
    EXPECT_EQ(Shown(root, 1), "face_b_color_4");
    EXPECT_EQ(Shown(root, 11), "body_color_4");
    EXPECT_EQ(Shown(root, 2), "(hidden)");
    EXPECT_EQ(Shown(root, 3), "(hidden)");
    // The array keeps its three entries: Load neither pads it to ten nor fills the undrawable
    // places from the suit for sex 0.
    EXPECT_EQ(user.Get("avatar").Count(), 3) << "an existing avatar is not replaced by the suit";

    JsonValue longer = Record(R"({"avatar":["","","","","","","","","","glasses_1","hat_3","acc_a"]})");
    // Redrawing on the same root matters here: layer 11 still holds body_color_4 from the first
    // draw, so it would show if the eleventh entry, hat_3, were drawn there.
    root = avatar().Load(root, longer, nullptr);
    EXPECT_EQ(Shown(root, 10), "glasses_1");
    EXPECT_EQ(Shown(root, 11), "body_color_4") << "layer 11 belongs to the face's link, not to part 11";
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "more than 10 parts"), 1);
}

TEST_F(Avatar2DTest, TheTemplateHasThirteenHiddenLayersAndStaysOutOfSight) {
    avatar().Init();
    GameObject* tmpl = avatar().avatarTemplate.Get();
    ASSERT_NE(tmpl, nullptr);
    // The template must be inactive in the hierarchy; the lookup by name below must not find it,
    // although drawn avatars carry that same name.
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Panel_Avatar"), nullptr);
    EXPECT_EQ(tmpl->transform()->childCount(), Avatar2D::kLayerCount);
    for (int layer = 1; layer <= Avatar2D::kLayerCount; ++layer) {
        ASSERT_NE(Layer(tmpl, layer), nullptr) << layer;
        EXPECT_FALSE(Layer(tmpl, layer)->activeSelf()) << layer;
        EXPECT_NE(Layer(tmpl, layer)->GetComponent<engine::Image>(), nullptr) << layer;
    }
    // Two avatars drawn from it are independent copies.
    JsonValue boy = Record(R"({"sex":1})"), girl = Record(R"({"sex":0})");
    GameObject* first = avatar().Load(nullptr, boy, nullptr);
    GameObject* second = avatar().Load(nullptr, girl, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Shown(first, 6), "hair_1_2");
    EXPECT_EQ(Shown(second, 6), "hair_5");
    // Dressing the two copies must leave the template's own layers hidden, or later avatars would
    // start with leftover clothes.
    EXPECT_EQ(Shown(tmpl, 6), "(hidden)");
}

}  // namespace
