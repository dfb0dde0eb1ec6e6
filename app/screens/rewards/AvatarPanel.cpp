/*
 * Lets the learner change the avatar on a working copy of the record, user_, and keeps original_
 * to return to. A part button lists its items, and a tap on an item changes the shown layers and
 * the copy together. Ok writes the copy's avatar to the shared record, saves and closes, while
 * Cancel restores the original and leaves the editor open. Parts count from 0 and layers from 1,
 * so part 2 is drawn on layer 3 and stored at position 2 of "avatar".
 */
#include "app/screens/rewards/AvatarPanel.h"

#include <string>

#include "app/client/UserInfo.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

void Click() { AudioManager::Instance()->PlaySound(Define::Sound::Click); }

bool Owns(const JsonValue& user, const std::string& name) {
    for (const JsonValue& item : user.Get("items").Items())
        if (item.ToString() == name) return true;
    return false;
}

// Adds a listener that plays the click effect, then acts.
template <class F>
void OnTap(engine::Button* button, F action) {
    // A button that is not set is passed over, so the callers need no test of their own.
    if (!button) return;
    button->onClick.AddListener([action] {
        Click();
        action();
    });
}

}  // namespace

void AvatarPanel::Start() {
    if (const JsonValue* record = UserInfo::Instance()->User()) {
        user_ = *record;
    } else {
        engine::Log::Warning("AvatarPanel: no current learner; the editor shows an empty avatar");
        user_ = JsonValue::Object();
    }
    // A record without a list of items counts as owning none.
    if (!user_.Get("items").IsArray()) user_["items"] = JsonValue::Array();

    engine::Ref<AvatarPanel> self(this);
    // Turns a member function into a listener that first checks whether the panel still exists.
    auto act = [self](void (AvatarPanel::*member)()) {
        return [self, member] {
            if (AvatarPanel* panel = self.Get()) (panel->*member)();
        };
    };
    backAction_ = Utils::Instance()->CreateBackAction(
        [] { engine::SceneManager::UnloadSceneAsync(Define::SCENE_AVATAR); });
    // Going back needs no undo, because the edits so far are in user_ only.
    OnTap(backButton.Get(), backAction_);
    Utils::Instance()->PushBackAction(backAction_);
    OnTap(okButton.Get(), act(&AvatarPanel::Ok));
    OnTap(cancelButton.Get(), act(&AvatarPanel::Cancel));
    for (int part = 0; part < Avatar2D::kPartCount; ++part)
        OnTap(partButtons[part].Get(), [self, part] {
            if (AvatarPanel* panel = self.Get()) panel->ShowItems(part);
        });
    // Colors count from 1 and their buttons from 0, hence the shift by one.
    for (int color = 1; color <= kColorCount; ++color)
        OnTap(colorButtons[color - 1].Get(), [self, color] {
            if (AvatarPanel* panel = self.Get()) panel->ChooseColor(color);
        });

    skinColor_ = 1;
    if (engine::GameObject* panel = avatarPanel.Get()) Avatar2D::Instance()->Load(panel, user_, nullptr);
    // Taken before any edit can happen, as the state Cancel returns to.
    original_ = user_;
}

void AvatarPanel::ShowItems(int part) {
    if (engine::GameObject* menu = colorMenuPanel.Get()) menu->SetActive(part == 0);
    auto nativeSize = [this](int index) {
        engine::Button* button = index >= 0 ? partButtons[index].Get() : nullptr;
        if (!button) return;
        if (auto* image = button->GetComponent<engine::Image>()) image->SetNativeSize();
    };
    // The former button is enabled before the new one is disabled. When the same part is shown
    // again, as after a color change, its button therefore ends up disabled. A negative shownPart_
    // stands for no part.
    if (shownPart_ >= 0 && partButtons[shownPart_]) partButtons[shownPart_]->interactable = true;
    if (partButtons[part]) partButtons[part]->interactable = false;
    nativeSize(shownPart_);
    nativeSize(part);
    shownPart_ = part;

    engine::ScrollRect* list = itemList.Get();
    engine::Transform* content = list ? list->content.Get() : nullptr;
    if (!content) return;
    Utils::Instance()->RemoveAllChild(content);

    engine::Ref<AvatarPanel> self(this);
    // Hats and accessories can be left off, so their lists begin with an entry without a picture
    // that takes the current one off.
    if (part == kHat || part == kAccessory) {
        engine::GameObject* none = AddEntry(content, "Item_None");
        if (engine::GameObject* image = none->FindChild("Image")) image->SetActive(false);
        OnTap(none->GetComponent<engine::Button>(), [self, part] {
            if (AvatarPanel* panel = self.Get()) panel->TakeOff(part);
        });
    }
    Avatar2D& avatar = *Avatar2D::Instance();
    const std::string colorDigit = std::to_string(skinColor_);
    for (const auto& [name, item] : avatar.itemDicts[part]) {
        // Part 0 lists the names containing the chosen color's digit, so color 2 needs a "2" in
        // the name. Parts 1 to 4 list everything, and later parts just what the learner owns.
        bool listed = part == 0                ? name.find(colorDigit) != std::string::npos
                      : part <= 4              ? true
                                               : Owns(user_, name);
        if (!listed) continue;
        engine::GameObject* entry = AddEntry(content, name);
        // An item with a shop name is pictured from the shop atlas under that name, others from
        // the avatar atlas under their own.
        if (engine::GameObject* image = entry->FindChild("Image"))
            if (auto* picture = image->GetComponent<engine::Image>())
                picture->sprite = item.shopName.empty() ? avatar.avatarItemAtlas->GetSprite(name)
                                                        : avatar.shopItemAtlas->GetSprite(item.shopName);
        // The listener keeps a pointer into itemDicts, so the item must stay there as long as its
        // entry can be tapped.
        const Avatar2DItem* chosen = &item;
        OnTap(entry->GetComponent<engine::Button>(), [self, part, chosen] {
            if (AvatarPanel* panel = self.Get()) panel->PutOn(part, *chosen);
        });
    }
    list->SetNormalizedPosition({0, 1});
}

engine::GameObject* AvatarPanel::AddEntry(engine::Transform* list, const std::string& name) {
    engine::GameObject* entry = engine::GameObject::Instantiate(itemTemplate.Get(), list);
    entry->SetName(name);
    entry->transform()->localScale = engine::Vector3::One();
    entry->SetActive(true);
    return entry;
}

void AvatarPanel::ChooseColor(int color) {
    skinColor_ = color;
    if (engine::Transform* marker = colorMarker.Get())
        if (engine::Button* button = colorButtons[color - 1].Get())
            marker->SetPosition(button->transform()->position());
    // Runs the face button's own listener, which lists part 0 again. The color has to be set
    // before this, since ShowItems filters by it.
    if (engine::Button* face = partButtons[0].Get()) face->onClick.Invoke();
}

void AvatarPanel::PutOn(int part, const Avatar2DItem& item) {
    EnableEdits(true);
    // The last layer may still show the companion picture of the previous accessory. It is hidden
    // first, because the new item's link may show it again below.
    if (part == kAccessory) HideLayer(Avatar2D::kLayerCount);
    ShowLayer(part + 1, item.name);
    // A linked item affects another layer's picture only: an empty name hides that layer, any
    // other name is shown on it. The record is not touched.
    if (const auto& link = item.linkItem) {
        if (link->name.empty()) HideLayer(link->type);
        else ShowLayer(link->type, link->name);
    }
    // An exclusion with an empty name removes the other part from the picture and from the record.
    // Its type is a layer number, so type 6 clears position 5.
    if (const auto& excluded = item.linkExcludeItem; excluded && excluded->name.empty()) {
        HideLayer(excluded->type);
        user_["avatar"][excluded->type - 1] = "";
    }
    user_["avatar"][part] = item.name;
}

void AvatarPanel::TakeOff(int part) {
    EnableEdits(true);
    HideLayer(part + 1);
    // The entry is emptied, not removed, so the other parts keep their positions.
    user_["avatar"][part] = "";
    if (part == kAccessory) HideLayer(Avatar2D::kLayerCount);
}

void AvatarPanel::ShowLayer(int layer, const std::string& name) {
    // Layers outside 1 to kLayerCount and images that are not set are ignored, so item links can
    // be passed on unchecked.
    engine::Image* image = layer >= 1 && layer <= Avatar2D::kLayerCount ? avatarImages[layer - 1].Get() : nullptr;
    if (!image) return;
    image->sprite = Avatar2D::Instance()->GetSprite(name);
    image->SetNativeSize();
    image->gameObject()->SetActive(true);
}

void AvatarPanel::HideLayer(int layer) {
    engine::Image* image = layer >= 1 && layer <= Avatar2D::kLayerCount ? avatarImages[layer - 1].Get() : nullptr;
    if (image) image->gameObject()->SetActive(false);
}

// Ok and Cancel are switched on by an edit and off again by Cancel.
void AvatarPanel::EnableEdits(bool enable) {
    if (engine::Button* ok = okButton.Get()) ok->interactable = enable;
    if (engine::Button* cancel = cancelButton.Get()) cancel->interactable = enable;
}

void AvatarPanel::Ok() {
    // The record is fetched anew and only its avatar is replaced, so other fields changed since
    // Start are kept.
    if (JsonValue* record = UserInfo::Instance()->User()) {
        JsonValue avatar = user_.Get("avatar");
        (*record)["avatar"] = std::move(avatar);
        UserInfo::Instance()->UpdateUsersJSON();
    }
    if (finalCB) {
        // The callback is moved out and cleared before it runs, so it cannot be run a second time
        // from within itself.
        auto callback = std::move(finalCB);
        finalCB = nullptr;
        callback();
    }
    backAction_();
}

void AvatarPanel::Cancel() {
    EnableEdits(false);
    // Layers switched on by the edits are hidden before the original is loaded, otherwise one the
    // original does not use could stay visible.
    for (int layer = 1; layer <= Avatar2D::kLayerCount; ++layer) HideLayer(layer);
    if (engine::GameObject* panel = avatarPanel.Get()) Avatar2D::Instance()->Load(panel, original_, nullptr);
    JsonValue avatar = original_.Get("avatar");
    user_["avatar"] = std::move(avatar);
}
