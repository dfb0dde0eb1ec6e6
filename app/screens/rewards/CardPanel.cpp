/*
 * Runs the lucky card from draw to exit as a chain of steps. Start picks the card and sets up the
 * camera; a tap leads to Turn, which records the reward and plays the first clip, then Reveal
 * shows the face and plays the second, ShowBack adds the medal and the back button, and Close
 * leaves. Steps that wait run as callbacks holding a Ref to the panel and do nothing once it is
 * gone. Without Utils or the needed clip the next step runs at once, so the card can still be
 * finished.
 */
#include "app/screens/rewards/CardPanel.h"

#include <utility>
#include <vector>

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/game/MedalTable.h"
#include "app/game/RecordArrays.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/Saturate.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Seconds between the pop of the face, the medal pop-up and the back button.
constexpr float kPopPause = 0.8f;
// The avatar parts an item card draws from: hair, cloth, pants, hat, accessory.
constexpr int kFirstItemPart = 5;
constexpr int kLastItemPart = 9;

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
}

template <class T>
T* Named(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void CardPanel::Start() {
    if (UserInfo* learners = UserInfo::Instance()) learners->InitUser();
    SwitchToCamera();

    engine::Ref<CardPanel> self(this);
    if (engine::Button* back = backButton.Get())
        back->onClick.AddListener([self] {
            if (CardPanel* panel = self.Get()) panel->Close();
        });
    if (Utils* utils = Utils::Instance()) utils->backEnable = false;

    // A fresh GUID seeds the generator, so openings differ. The same generator goes on to draw the
    // coins and the item.
    rand = engine::SystemRandom(engine::Guid::NewGuid().GetHashCode());
    // The upper bound is excluded: the result is 0 to 3, an index into cardSprite.
    cardNumber = rand.Next(0, 4);
    if (engine::Button* card = cardButton.Get())
        card->onClick.AddListener([self] {
            if (CardPanel* panel = self.Get()) panel->Turn();
        });
}

// The camera draws the card in perspective, and the screens below through it too, while the card shows.
void CardPanel::SwitchToCamera() {
    engine::Camera* camera = Named<engine::Camera>(kCameraName);
    // With no camera nothing has been changed yet and the saved references stay empty, so
    // RestoreCamera has nothing to undo.
    if (!camera) return;
    camera_ = camera;
    wasOrthographic_ = camera->orthographic;
    if (auto* own = gameObject()->GetComponent<engine::Canvas>()) {
        own->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        own->worldCamera = camera;
    }
    camera->orthographic = false;
    // Saves a canvas's mode before changing it. The slot is filled only for a canvas that was
    // found, which is how RestoreCamera knows what to put back.
    auto toCamera = [camera](engine::Ref<engine::Canvas>& slot, engine::Canvas::RenderMode& mode,
                             const std::string& name) {
        engine::Canvas* canvas = Named<engine::Canvas>(name);
        if (!canvas) return;
        slot = canvas;
        mode = canvas->renderMode;
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
    };
    toCamera(canvas_, canvasMode_, kCanvasName);
    toCamera(gameCanvas_, gameCanvasMode_, kGameCanvasName);
}

// Each canvas gets its own mode back (a mini-game's canvas is drawn by the camera all along).
void CardPanel::RestoreCamera() {
    // The card's own canvas is not reset, as it goes away with its scene.
    if (engine::Camera* camera = camera_.Get()) camera->orthographic = wasOrthographic_;
    if (engine::Canvas* canvas = canvas_.Get()) canvas->renderMode = canvasMode_;
    if (engine::Canvas* canvas = gameCanvas_.Get()) canvas->renderMode = gameCanvasMode_;
}

void CardPanel::Turn() {
    if (turned_) return;
    turned_ = true;
    PlayClick();
    if (engine::Button* card = cardButton.Get()) card->interactable = false;
    // Comes before the clips because Reveal reads coins and item, and ShowBack reads medalName,
    // which are set in here.
    Record();
    engine::Ref<CardPanel> self(this);
    auto reveal = [self] {
        if (CardPanel* panel = self.Get()) panel->Reveal();
    };
    Utils* utils = Utils::Instance();
    if (utils && cardAnimation && cardAnimation->HasClip("card_rotation_1"))
        utils->PlayAnimation(cardAnimation, "card_rotation_1", reveal);
    else
        reveal();
}

void CardPanel::Record() {
    UserInfo* learners = UserInfo::Instance();
    JsonValue* learner = learners ? learners->User() : nullptr;
    JsonValue* record = learner ? learners->UserMap() : nullptr;
    // Without a record the card still turns, but nothing is stored or given: coins stays 0 and
    // item stays null.
    if (!record) {
        engine::Log::Warning("CardPanel: no current learner or map; the card is not recorded");
        return;
    }
    if (JsonValue* stars = RecordArrays::Field(*record, "stars")) {
        // A negative ordinal skips only the stars entry; the reward below is still given and
        // saved.
        if (starIndex < 0) {
            engine::Log::Warning("CardPanel: the card level has no ordinal; the draw is not recorded");
        } else {
            // Padding fills the levels before this one with 0. With starIndex 3 and one entry
            // stored, the list grows to three entries and the value is added as the fourth; card 2
            // stores -(2 + 1) × 10 = -30. An entry already there is overwritten.
            RecordArrays::PadTo(*stars, starIndex, 0);
            if (stars->Count() > starIndex)
                (*stars)[starIndex] = CardValue(cardNumber);
            else
                stars->Add(CardValue(cardNumber));
        }
    }
    // The record may move when the learner gains a field: it is not used past this point.
    switch (cardNumber) {
        case kCoinCard: RecordCoins(*learner); break;
        case kItemCard: RecordItem(*learner); break;
        case kHalfPriceCard: (*learner)["shop_item_off"] = 0.5; break;
        default: break;
    }
    learners->UpdateUsersJSON();
}

void CardPanel::RecordCoins(JsonValue& learner) {
    // The upper bound is excluded, so the reward is 20 to 50 coins.
    coins = 20 + rand.Next(0, 31);
    const int money = Saturate::Add(learner.Get("money").ToInt(0), coins);
    learner["money"] = money;
    const int stored = learner.Get("medals").Get(MedalTable::kCoins).ToInt(0);
    if (stored >= MedalTable::kGold) return;
    const int tier = MedalTable::CoinTier(money);
    // Only a rise is a medal won; a learner who has spent coins since keeps the medal.
    if (tier <= stored) return;
    if (JsonValue* medals = RecordArrays::Field(learner, "medals")) {
        RecordArrays::PadTo(*medals, MedalTable::kCoins + 1, 0);
        (*medals)[MedalTable::kCoins] = tier;
        medalName = MedalTable::NameOf(MedalTable::kCoins, tier);
    }
}

void CardPanel::RecordItem(JsonValue& learner) {
    Avatar2D* avatars = Avatar2D::Instance();
    if (!avatars) return;
    // The range excludes its end, so the + 1 lets part 9, the accessories, be drawn.
    const int part = engine::Random::Range(kFirstItemPart, kLastItemPart + 1);
    // A uniform draw among the part's priced items, as drawing by position until one has a price.
    std::vector<const Avatar2DItem*> priced;
    for (const auto& [name, candidate] : avatars->itemDicts[part])
        if (candidate.money > 0) priced.push_back(&candidate);
    if (priced.empty()) {
        engine::Log::Warning("CardPanel: avatar part " + std::to_string(part + 1) +
                             " has no item with a price; the item card gives nothing");
        return;
    }
    // The pointer leads into the Avatar2D tables and is read again in Reveal, so those entries
    // have to outlive the turn.
    item = priced[rand.Next(0, static_cast<int>(priced.size()))];

    JsonValue& avatar = learner["avatar"];
    if (!avatar.IsArray()) avatar = JsonValue::Array();
    // The avatar holds one item name per part, empty for none. Item types count from 1, so type 9
    // writes element 8.
    RecordArrays::PadTo(avatar, Avatar2D::kPartCount, "");
    // An exclusion without a name stands for the whole part: whatever is worn there comes off
    // before the new item goes on.
    if (const auto& excluded = item->linkExcludeItem; excluded && excluded->name.empty())
        avatar[excluded->type - 1] = "";
    avatar[item->type - 1] = item->name;
    if (JsonValue* items = RecordArrays::Field(learner, "items")) {
        // An item already owned is put on but not listed a second time.
        for (const JsonValue& owned : items->Items())
            if (owned.ToString() == item->name) return;
        items->Add(item->name);
    }
}

void CardPanel::Reveal() {
    if (engine::Image* face = cardImage.Get()) face->sprite = cardSprite[cardNumber];
    if (cardNumber == kCoinCard)
        if (engine::Text* text = moneyText.Get()) {
            text->text = std::to_string(coins);
            text->gameObject()->SetActive(true);
        }
    // The item is null when RecordItem found nothing to give; the picture then stays hidden.
    if (cardNumber == kItemCard && item)
        if (engine::Image* image = itemImage.Get()) {
            if (Avatar2D* avatars = Avatar2D::Instance()) image->sprite = avatars->GetShopSprite(item->shopName);
            image->gameObject()->SetActive(true);
        }

    engine::Ref<CardPanel> self(this);
    auto popped = [self] {
        CardPanel* panel = self.Get();
        if (!panel) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::End, -1);
        Utils* utils = Utils::Instance();
        if (!utils) return panel->ShowBack();
        if (panel->cardAnimation) panel->cardAnimation->Play("pop");
        // A fixed pause, not the end of the "pop" clip, decides when ShowBack runs.
        utils->StartDelayProcess(kPopPause, [self] {
            if (CardPanel* p = self.Get()) p->ShowBack();
        });
    };
    Utils* utils = Utils::Instance();
    if (utils && cardAnimation && cardAnimation->HasClip("card_rotation_2"))
        utils->PlayAnimation(cardAnimation, "card_rotation_2", popped);
    else
        popped();
}

// The back button, after the medal pop-up when a coin medal was reached.
void CardPanel::ShowBack() {
    auto show = [self = engine::Ref<CardPanel>(this)] {
        if (CardPanel* panel = self.Get())
            if (engine::Button* back = panel->backButton.Get()) back->gameObject()->SetActive(true);
    };
    Utils* utils = Utils::Instance();
    if (medalName.empty() || !medalTemplate || !utils) return show();
    engine::GameObject* medal = engine::GameObject::Instantiate(medalTemplate.Get(), transform());
    medal->transform()->localScale = engine::Vector3::One();
    medal->transform()->localPosition = {};
    if (auto* image = medal->GetComponent<engine::Image>()) {
        image->sprite = medalAtlas ? medalAtlas->GetSprite(medalName) : nullptr;
        // Takes its size from the sprite, so it has to follow the assignment.
        image->SetNativeSize();
    }
    medal->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Medal, -1);
    utils->StartDelayProcess(kPopPause, show);
}

void CardPanel::Close() {
    if (closed_) return;
    closed_ = true;
    PlayClick();
    Utils* utils = Utils::Instance();
    // The callback is cleared before it runs, so it cannot run twice or wipe out one set
    // meanwhile. If it returns true, another scene has taken over, and neither the unload nor the
    // camera reset happens here.
    if (CardAction callback = std::exchange(finalCB, nullptr); callback && callback()) {
        if (utils) utils->backEnable = true;
        return;
    }
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_CARD);
    RestoreCamera();
    if (utils) utils->backEnable = true;
}
