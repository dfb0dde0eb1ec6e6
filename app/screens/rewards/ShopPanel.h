#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

struct Avatar2DItem;
class JsonValue;

// The shop of the scene "Shop": ten avatar items for coins, drawn once a
// local day for every learner of the device and kept under "last_shop_date"
// and "shop_item_names". Prices are the catalogue prices times the
// learner's "shop_item_off" (0.5 after a half-price card, until the next
// purchase). A purchase is confirmed, refused when the item is owned or the
// coins are short, else the item is worn at once and paid, and saved.
class ShopPanel : public engine::Component {
public:
    static constexpr int kSlotCount = 10;
    // The part (type - 1) that slot i sells: shopIndexs[i / 2].
    static inline const std::array<int, 5> shopIndexs = {6, 7, 9, 5, 8};
    static inline const std::string kLastShopDateKey = "last_shop_date";
    static inline const std::string kShopItemNamesKey = "shop_item_names";

    // Set by the opener; runs after each purchase and is cleared when the shop closes.
    static inline std::function<void()> finalCB;

    // Set by the scene: "Text_Money", the slot buttons "Button_1" … "Button_10"
    // with their price labels "Text_1" … "Text_10", and "Button_Back".
    engine::Ref<engine::Text> moneyText;
    std::array<engine::Ref<engine::Button>, kSlotCount> itemButtons;
    std::array<engine::Ref<engine::Text>, kSlotCount> priceTexts;
    engine::Ref<engine::Button> backButton;

    // The whole part of factor × the item's price.
    static int Price(const Avatar2DItem& item, double factor);

    void Start() override;

private:
    // The day's assortment: the stored one, or a new draw on another day.
    std::vector<std::string> Assortment();
    std::vector<std::string> Draw();
    void ShowItems();
    void Buy(int slot, const Avatar2DItem& item, int price, double factor);
    void ShowMoney();
    void Close();

    std::vector<std::string> names_;
    BackAction backAction_;
};
