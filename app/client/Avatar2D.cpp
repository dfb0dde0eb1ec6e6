/*
 * Dresses a learner's paper doll by turning item names into sprites on numbered image layers. The
 * constructor fills the catalogue and the default suits; Init then builds the atlases from that
 * catalogue, so the catalogue has to exist first. Load calls Init, gives the record a default suit
 * if it has no avatar array, then looks up each name with GetItem and its picture with GetSprite.
 * All instances of the drawing share the one template and the two atlases kept here.
 */
#include "app/client/Avatar2D.h"

#include "app/client/Avatar2DArt.h"
#include "app/scenes/PanelAvatarTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

Avatar2D::Avatar2D() {
    BuildCatalog();
    BuildDefaultSuits();
}

void Avatar2D::Init() {
    // Each resource is tested on its own, so a repeated call only makes what is still missing.
    // That lets Load and both sprite getters call Init first, whatever the order of use.
    if (!avatarItemAtlas) avatarItemAtlas = Avatar2DArt::AvatarAtlas(*this);
    if (!shopItemAtlas) shopItemAtlas = Avatar2DArt::ShopAtlas(*this);
    if (!avatarTemplate) {
        engine::GameObject* made = PanelAvatarTemplate::Build(transform());
        made->SetActive(false);
        avatarTemplate = made;
    }
}

int Avatar2D::SuitOf(const JsonValue& user) {
    const JsonValue& sex = user.Get("sex");
    if (sex.IsNull()) return -1;
    int suit = sex.ToInt(-1);
    // Both the type and the range are tested: the result indexes defaultSuits directly, so a value
    // such as 3 must not get through.
    if (!sex.IsNumber() || suit < 0 || suit >= kSuitCount) {
        engine::Log::Warning("Avatar2D: a learner's \"sex\" " + sex.ToJson() + " names no default suit");
        return -1;
    }
    return suit;
}

bool Avatar2D::FillDefaultAvatar(JsonValue& user) const {
    // An array that is already there is kept even when it is empty, so a learner's own choice is
    // not replaced by a suit.
    if (user.Get("avatar").IsArray()) return true;
    int suit = SuitOf(user);
    if (suit < 0) return false;
    JsonValue avatar = JsonValue::Array();
    for (const std::string& name : defaultSuits[suit]) avatar.Add(name);
    user["avatar"] = std::move(avatar);
    return true;
}

engine::GameObject* Avatar2D::Load(engine::GameObject* root, JsonValue& user, engine::Transform* parent) {
    Init();
    if (!root) {
        root = engine::GameObject::Instantiate(avatarTemplate.Get(), parent);
        root->SetName(kTemplateName);
        root->transform()->localScale = engine::Vector3::One();
        root->transform()->localPosition = engine::Vector3{};
        root->SetActive(true);
    }

    // With neither an avatar nor a usable sex there is nothing to draw, and the layers stay as
    // they are on the given or new object.
    if (!FillDefaultAvatar(user)) return root;

    auto show = [root, this](int layer, const std::string& name) {
        engine::GameObject* image = root->FindChild("Image_" + std::to_string(layer));
        if (!image) return;
        if (auto* graphic = image->GetComponent<engine::Image>()) {
            graphic->sprite = GetSprite(name);
            graphic->SetNativeSize();
        }
        image->SetActive(true);
    };
    const JsonValue& avatar = user.Get("avatar");
    if (avatar.Count() > kPartCount)
        engine::Log::Warning("Avatar2D: a learner's \"avatar\" has more than " + std::to_string(kPartCount) +
                             " parts; the rest are not drawn");
    for (int i = 0; i < avatar.Count() && i < kPartCount; ++i) {
        const Avatar2DItem* item = GetItem(i, avatar.Get(i).ToString());
        if (!item) {
            if (engine::GameObject* image = root->FindChild("Image_" + std::to_string(i + 1))) image->SetActive(false);
            continue;
        }
        // For example, "hair_1_2" at index 5 is drawn on Image_6, and its link item of type 12
        // puts "hair_1_1" on Image_12.
        show(i + 1, item->name);
        if (item->linkItem && !item->linkItem->name.empty()) show(item->linkItem->type, item->linkItem->name);
    }
    return root;
}

const Avatar2DItem* Avatar2D::GetItem(int type, const std::string& name) const {
    if (type < 0 || type >= kPartCount) return nullptr;
    return itemDicts[type].Find(name);
}

engine::SpriteRef Avatar2D::GetSprite(const std::string& name) {
    Init();
    return avatarItemAtlas ? avatarItemAtlas->GetSprite(name) : nullptr;
}

engine::SpriteRef Avatar2D::GetShopSprite(const std::string& name) {
    Init();
    return shopItemAtlas ? shopItemAtlas->GetSprite(name) : nullptr;
}
