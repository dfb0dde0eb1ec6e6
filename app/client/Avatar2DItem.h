#pragma once
#include <memory>
#include <string>

// One item of the avatar catalogue. It is drawn on the layer "Image_" + type:
// part types 1 to 10 are worn items, 11 to 13 the layers of link items.
struct Avatar2DItem {
    int kind = 1;
    int type = 0;
    // 0 or 1 for items of that learner sex, 2 for any.
    int sex = 0;
    // The item's name, also its sprite in the avatar atlas.
    std::string name;
    // Its picture in the shop atlas; empty for items that are never sold.
    std::string shopName;
    // A companion drawn on its own layer whenever this item is drawn (when its name is not empty).
    std::shared_ptr<const Avatar2DItem> linkItem;
    // An item with an empty name whose part type is taken off when this item is acquired.
    std::shared_ptr<const Avatar2DItem> linkExcludeItem;
    // The price in coins; 0 for items that are neither sold nor awarded.
    int money = 0;

    Avatar2DItem(int kind, int type, int sex, std::string name, std::string shopName,
                 std::shared_ptr<const Avatar2DItem> linkItem, int money);
    Avatar2DItem(int kind, int type, int sex, std::string name, std::string shopName, int money);
    Avatar2DItem(int kind, int type, int sex, std::string name, std::shared_ptr<const Avatar2DItem> linkItem);
    Avatar2DItem(int kind, int type);
};
