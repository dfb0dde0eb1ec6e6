/*
 * Builds catalogue items, with the shorter constructors filling in what plain or linked items do
 * not need.
 */
#include "app/client/Avatar2DItem.h"

#include <utility>

Avatar2DItem::Avatar2DItem(int kind, int type, int sex, std::string name, std::string shopName,
                           std::shared_ptr<const Avatar2DItem> linkItem, int money)
    : kind(kind),
      type(type),
      sex(sex),
      name(std::move(name)),
      shopName(std::move(shopName)),
      linkItem(std::move(linkItem)),
      money(money) {}

// For items that are drawn on one layer only: the link stays null.
Avatar2DItem::Avatar2DItem(int kind, int type, int sex, std::string name, std::string shopName, int money)
    : Avatar2DItem(kind, type, sex, std::move(name), std::move(shopName), nullptr, money) {}

// For items that have no shop name; their price is 0.
Avatar2DItem::Avatar2DItem(int kind, int type, int sex, std::string name, std::shared_ptr<const Avatar2DItem> linkItem)
    : Avatar2DItem(kind, type, sex, std::move(name), "", std::move(linkItem), 0) {}

// The remaining fields keep the defaults of the class, so the name is empty, which marks a part to
// take off.
Avatar2DItem::Avatar2DItem(int kind, int type) : kind(kind), type(type) {}
