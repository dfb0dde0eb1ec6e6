/*
 * Sells the day's items to the current learner. Start repairs the learner's shop fields, fetches
 * the names from Assortment, which calls Draw only when none are stored for today, and lets
 * ShowItems put them on the buttons. A tap goes to Buy, which asks first and does its checks and
 * changes in the confirmation callback. The item names stay the same for the day, while prices and
 * ownership depend on the learner and are worked out again at each ShowItems.
 */
#include "app/screens/rewards/ShopPanel.h"

#include <algorithm>
#include <cmath>

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/PlayDate.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Click() { AudioManager::Instance()->PlaySound(Define::Sound::Click); }

std::string Localized(const std::string& key) { return Language::LanguageService::Instance()->GetStringByKey(key); }

// Keeps empty parts, so "a,,b" gives three names and an empty text gives one empty name. A slot
// that Draw left empty thus keeps its place when the list is read back.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// The inverse of Split as long as no name contains a comma; one that did would shift the slots
// after it.
std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
    return text;
}

bool Owns(const JsonValue& user, const std::string& name) {
    for (const JsonValue& item : user.Get("items").Items())
        if (item.ToString() == name) return true;
    return false;
}

// The learner's price factor; a stored value that is no positive number counts as the full price.
double Factor(const JsonValue& user) {
    double factor = user.Get("shop_item_off").ToFloat(1);
    return factor > 0 ? factor : 1;
}

}  // namespace

// Cuts towards zero: a price of 25 at factor 0.5 is 12.5 and becomes 12.
int ShopPanel::Price(const Avatar2DItem& item, double factor) {
    return static_cast<int>(std::trunc(factor * item.money));
}

void ShopPanel::Start() {
    JsonValue* user = UserInfo::Instance()->User();
    if (user) {
        // Buy adds to this array, so a missing or mistyped field is replaced before anything can
        // be bought.
        if (!user->Get("items").IsArray()) {
            (*user)["items"] = JsonValue::Array();
            UserInfo::Instance()->UpdateUsersJSON();
        }
        if (!user->Has("shop_item_off")) {
            (*user)["shop_item_off"] = 1;
            UserInfo::Instance()->UpdateUsersJSON();
        }
    } else {
        engine::Log::Warning("ShopPanel: no current learner; nothing can be bought");
    }
    ShowMoney();
    names_ = Assortment();
    ShowItems();

    backAction_ = Utils::Instance()->CreateBackAction([this] { Close(); });
    if (engine::Button* back = backButton.Get()) {
        BackAction action = backAction_;
        back->onClick.AddListener([action] {
            Click();
            action();
        });
    }
    Utils::Instance()->PushBackAction(backAction_);
}

std::vector<std::string> ShopPanel::Assortment() {
    auto store = engine::SettingsStore::Current();
    std::string today = PlayDate::Today().Dashed();
    std::string last = store->GetString(kLastShopDateKey);
    // The date and the names are written as a pair below, so a matching date means that the names
    // belong to today.
    if (!last.empty() && last == today) return Split(store->GetString(kShopItemNamesKey));
    std::vector<std::string> names = Draw();
    store->SetString(kLastShopDateKey, today);
    store->SetString(kShopItemNamesKey, Join(names));
    store->Save();
    return names;
}

std::vector<std::string> ShopPanel::Draw() {
    // Drawn among the priced items not chosen yet, which is the same uniform
    // choice as drawing again until a fresh priced item comes up, and always ends.
    engine::SystemRandom rand(engine::Guid::NewGuid().GetHashCode());
    const Avatar2D& avatar = *Avatar2D::Instance();
    std::vector<std::string> names;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::vector<const std::string*> open;
        // Two neighbouring slots share a part: slots 0 and 1 use shopIndexs[0], slots 8 and 9
        // shopIndexs[4]. The pointers refer to the catalogue's own keys, which stay put while
        // nothing changes the dictionary.
        for (const auto& [name, item] : avatar.itemDicts[shopIndexs[slot / 2]])
            if (item.money > 0 && std::find(names.begin(), names.end(), name) == names.end()) open.push_back(&name);
        if (open.empty()) {
            engine::Log::Warning("ShopPanel: no priced item is left for slot " + std::to_string(slot + 1));
            // An empty name holds the place; skipping it would move the later names to slots of
            // another part.
            names.emplace_back();
            continue;
        }
        names.push_back(*open[rand.Next(static_cast<int>(open.size()))]);
    }
    return names;
}

void ShopPanel::ShowItems() {
    const JsonValue* user = UserInfo::Instance()->User();
    double factor = user ? Factor(*user) : 1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::Button* button = itemButtons[slot].Get();
        engine::Text* label = priceTexts[slot].Get();
        if (!button || !label) continue;
        const std::string name = slot < static_cast<int>(names_.size()) ? names_[slot] : "";
        const Avatar2DItem* item = Avatar2D::Instance()->GetItem(shopIndexs[slot / 2], name);
        // ShowItems runs again after a discounted purchase; without this a button would keep its
        // old listener, and one tap would ask twice.
        button->onClick.RemoveAllListeners();
        // A stored name that the catalogue no longer knows leaves its slot empty for the day.
        button->gameObject()->SetActive(item != nullptr);
        label->gameObject()->SetActive(item != nullptr);
        if (!item) {
            engine::Log::Warning("ShopPanel: the item \"" + name + "\" of slot " + std::to_string(slot + 1) +
                                 " is not in the catalogue");
            continue;
        }
        int price = Price(*item, factor);
        label->text = std::to_string(price);
        if (auto* image = button->GetComponent<engine::Image>()) image->sprite = Avatar2D::Instance()->GetShopSprite(item->shopName);
        bool owned = user && Owns(*user, item->name);
        // Without a learner, or with the item owned, the button stays visible but dead and gets no
        // listener.
        button->interactable = user && !owned;
        if (!button->interactable) continue;
        // Price and factor are captured as shown on the label, so the learner is asked for and
        // charged that same amount.
        button->onClick.AddListener([this, slot, item, price, factor] {
            Click();
            Buy(slot, *item, price, factor);
        });
    }
}

void ShopPanel::Buy(int slot, const Avatar2DItem& item, int price, double factor) {
    std::string question = Language::LanguageService::Format(Localized("shop_confirm"), {std::to_string(price)});
    engine::Ref<ShopPanel> self(this);
    const Avatar2DItem* chosen = &item;
    // This runs only once the learner confirms, so the panel and the learner are fetched again,
    // and ownership and coins are checked at that moment rather than at the tap.
    MessagePanel::ShowOkCancel(question, [self, slot, chosen, price, factor] {
        ShopPanel* shop = self.Get();
        JsonValue* user = UserInfo::Instance()->User();
        if (!shop || !user) return;
        if (Owns(*user, chosen->name)) {
            MessagePanel::ShowMessage(Localized("shop_owned"));
            return;
        }
        // Having exactly the price is enough: 12 coins buy an item for 12 and leave 0.
        if (user->Get("money").ToInt64() < price) {
            MessagePanel::ShowMessage(Localized("shop_no_money"));
            return;
        }
        MessagePanel::ShowMessage(Localized("shop_success"));
        if (engine::Button* button = shop->itemButtons[slot].Get()) button->interactable = false;
        (*user)["items"].Add(chosen->name);
        // The discount is used up by one purchase. The item must already be in "items" here,
        // because ShowItems enables each button whose item is not owned; the other labels go back
        // to the full price, such as from 12 to 25.
        if (factor < 1) {
            (*user)["shop_item_off"] = 1;
            shop->ShowItems();
        }
        Avatar2D::Instance()->FillDefaultAvatar(*user);
        JsonValue& avatar = (*user)["avatar"];
        // An exclusion without a name empties its whole part. Types count from 1 and the avatar
        // array from 0, so type 7 is entry 6. Clearing comes before wearing, so the new item stays
        // even if both name the same part.
        if (const auto& excluded = chosen->linkExcludeItem; excluded && excluded->name.empty())
            avatar[excluded->type - 1] = "";
        avatar[chosen->type - 1] = chosen->name;
        (*user)["money"] = user->Get("money").ToInt64() - price;
        // One save after all the changes, so the item, the outfit, the coins and the reset factor
        // are stored together; the opener's callback then finds them done.
        UserInfo::Instance()->UpdateUsersJSON();
        shop->ShowMoney();
        if (finalCB) finalCB();
    });
}

void ShopPanel::ShowMoney() {
    const JsonValue* user = UserInfo::Instance()->User();
    if (engine::Text* text = moneyText.Get()) text->text = user ? user->Get("money").ToString("0") : "0";
}

void ShopPanel::Close() {
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_SHOP);
    // The callback is static and outlives the panel; left set, it would still run for purchases in
    // a shop opened later.
    finalCB = nullptr;
}
