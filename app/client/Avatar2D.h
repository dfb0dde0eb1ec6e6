#pragma once
#include <array>
#include <string>

#include "app/client/Avatar2DItem.h"
#include "app/utils/JsonValue.h"
#include "app/utils/OrderedDict.h"
#include "app/utils/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The app-wide avatar builder: the fixed catalogue of avatar items with their
// prices, the default suits, and the drawing of a learner's paper-doll
// avatar from the learner record's "avatar" array (one item name per part
// type 1 to 10) on the 13 image layers "Image_1" … "Image_13" of an avatar
// object made from the template "Panel_Avatar". Main thread only.
class Avatar2D : public Singleton<Avatar2D> {
public:
    static constexpr int kPartCount = 10;
    static constexpr int kLayerCount = 13;
    // Default suits by learner "sex" 0, 1 and 2.
    static constexpr int kSuitCount = 3;

    static inline const std::string kAvatarAtlasPath = "Sprite Atlas/Avatar";
    static inline const std::string kShopAtlasPath = "Sprite Atlas/ShopItem";
    static inline const std::string kTemplateName = "Panel_Avatar";

    // Builds the catalogue and the default suits.
    Avatar2D();

    // Avatar sprites by item name, shop pictures by shop name; the registered
    // atlases of those paths, else drawn from the placeholder catalogue.
    engine::SpriteAtlasRef avatarItemAtlas;
    engine::SpriteAtlasRef shopItemAtlas;
    // Kept inactive under this manager; Load makes avatars from copies of it.
    engine::Ref<engine::GameObject> avatarTemplate;
    // The catalogue in catalogue order, map i for part type i + 1.
    std::array<OrderedDict<Avatar2DItem>, kPartCount> itemDicts;
    // The default suit per learner "sex" 0, 1, 2: ten item names by part type.
    std::array<std::array<std::string, kPartCount>, kSuitCount> defaultSuits;

    // Loads the two atlases and the avatar template (once; later calls keep them).
    void Init();
    // Draws the learner record on the avatar object `root`, or on a new one
    // made from the template under `parent` when `root` is none; returns it.
    // A record without "avatar" but with a "sex" first gets the default suit
    // of that sex as "avatar" (in memory: the next save stores it). Each part
    // shows its item on its layer, and its link item on the link's layer;
    // a name not in that part's catalogue hides the layer. An "avatar" that
    // is not an array counts as missing, a "sex" other than 0, 1 or 2 as none
    // (logged); parts past the tenth are not drawn (logged).
    engine::GameObject* Load(engine::GameObject* root, JsonValue& user, engine::Transform* parent);
    // Gives a record without an "avatar" array the default suit of its "sex"
    // (in memory); false when it has none and no usable "sex".
    bool FillDefaultAvatar(JsonValue& user) const;
    // The catalogue item `name` of map `type` (part type - 1); nullptr for none.
    const Avatar2DItem* GetItem(int type, const std::string& name) const;
    engine::SpriteRef GetSprite(const std::string& name);
    engine::SpriteRef GetShopSprite(const std::string& name);

private:
    void BuildCatalog();
    void BuildDefaultSuits();
    // The suit index of a record's "sex"; -1 without a usable one.
    static int SuitOf(const JsonValue& user);
};
