/*
 * Turns the saved medal levels of the learner and the map into lit or locked pictures and a
 * pop-up. Start wires the back actions, brings the star medal up to date and saves, then passes
 * each slot and tier to ShowMedal, which lights the picture, copies its sprites and attaches a tap
 * that leads to ShowInfo. A slot's level is one number, and each tier below it is earned. The
 * picture names and child paths must match those that the scene builds.
 */
#include "app/screens/rewards/MedalPanel.h"

#include "app/client/UserInfo.h"
#include "app/components/ScrollArrows.h"
#include "app/game/MedalTable.h"
#include "app/game/RecordArrays.h"
#include "app/game/StarRecord.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using engine::GameObject;

// Laid out in threes, bronze to gold, in the order TextIndex expects, with the final medal alone
// at 18. kConditions runs parallel, so an entry moved in one table must move in the other.
const std::array<const char*, MedalPanel::kTextCount> MedalPanel::kTitles = {
    "集氣徽章",   "衝刺徽章",   "火力全開徽章", "小小星遊俠徽章", "大星遊俠徽章", "終極星遊俠徽章", "小星星徽章",
    "大明星徽章", "滿天星徽章", "高手徽章",     "達人徽章",       "神人徽章",     "好棒棒徽章",     "有夠讚徽章",
    "真厲害徽章", "挖到寶徽章", "踩到黃金徽章", "大富翁徽章",     "注音星遊俠闖關徽章"};

const std::array<const char*, MedalPanel::kTextCount> MedalPanel::kConditions = {
    "學習總時間超過1小時", "學習總時間超過2小時",  "學習總時間超過3小時",         "達成連續3天注音學習",
    "達成連續7天注音學習", "達成連續14天注音學習", "獲得33%星星",                 "獲得66%星星",
    "獲得100%星星",        "正確率超過60%且答對10題以上", "正確率超過75%且答對20題以上", "正確率超過90%且答對30題以上",
    "通過詞彙遊戲5次",     "通過詞彙遊戲10次",     "通過詞彙遊戲20次",             "收集金幣500枚",
    "收集金幣1000枚",      "收集金幣2000枚",       "通過全部的遊戲"};

namespace {

// Equals the opacity at which the scene builds a symbol medal not won yet, so the pop-up dims to
// the same degree.
constexpr float kLockedOpacity = 0.3f;

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
}

bool IsSymbolSlot(int slot) { return slot >= MedalTable::kFirstSymbol && slot <= MedalTable::kLastSymbol; }

// Null when the root, the child or its Image is missing; callers test for it and skip that part of
// the picture.
engine::Image* ImageAt(GameObject* root, const std::string& path) {
    GameObject* object = root ? root->FindChild(path) : nullptr;
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// Maps a slot and tier onto the 19 shared texts. The slots up to kStars have three texts each, the
// symbol slots all share the three from index 9, and a slot that matches no test gets the final
// medal's 18. Word games at tier 2 give 12 + 2 = 14, the medal for 20 games.
int MedalPanel::TextIndex(int slot, int tier) {
    if (slot <= MedalTable::kStars) return 3 * slot + tier;
    if (IsSymbolSlot(slot)) return 9 + tier;
    if (slot == MedalTable::kWordGames) return 12 + tier;
    if (slot == MedalTable::kCoins) return 15 + tier;
    return 18;
}

void MedalPanel::Start() {
    Utils* utils = Utils::Instance();
    // The listeners hold this handle instead of the bare pointer and test it when they run, since
    // the panel may be gone by then.
    engine::Ref<MedalPanel> self(this);
    if (utils) {
        backAction_ = utils->CreateBackAction([] {
            PlayClick();
            engine::SceneManager::UnloadSceneAsync(Define::SCENE_MEDAL);
        });
        if (engine::Button* back = backButton.Get()) back->onClick.AddListener([action = backAction_] { action(); });
        utils->PushBackAction(backAction_);
        infoBackAction_ = utils->CreateBackAction([self] {
            PlayClick();
            if (MedalPanel* panel = self.Get())
                if (GameObject* info = panel->infoPanel.Get()) info->SetActive(false);
        });
        if (GameObject* info = infoPanel.Get())
            if (GameObject* close = info->FindChild("Button_Back"))
                if (auto* button = close->GetComponent<engine::Button>())
                    button->onClick.AddListener([action = infoBackAction_] { action(); });
    }
    // The arrows follow the list as laid out now.
    if (GameObject* list = gameObject()->FindChild("Scroll View/Viewport/Content"))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->transform());
    if (GameObject* view = gameObject()->FindChild("Scroll View"))
        if (auto* arrows = view->GetComponent<ScrollArrows>()) arrows->Refresh();

    UserInfo* learners = UserInfo::Instance();
    SystemManager* content = SystemManager::Instance();
    // The back buttons are already wired here, so the wall can still be closed; the pictures get
    // no tap listeners and the counts keep the scene's text.
    if (!learners || !learners->User() || !learners->UserMap()) {
        engine::Log::Warning("MedalPanel: no current learner or map; no medal is shown earned");
        return;
    }
    learners->InitUser();
    // Comes before the save and before the medal arrays are read, so a newly reached star level is
    // stored and shown on this same opening.
    UpdateStarMedal(*learners->UserMap());
    learners->UpdateUsersJSON();
    const JsonValue& learnerMedals = learners->User()->Get("medals");
    const JsonValue& mapMedals = learners->UserMap()->Get("medals");

    std::array<int, 3> counts{};
    for (int slot = 0; slot < MedalTable::kFinal; ++slot) {
        const int value = (MedalTable::IsLearnerSlot(slot) ? learnerMedals : mapMedals).Get(slot).ToInt(0);
        // The dictionary is keyed by a number as text, two less than the slot: slot 5 looks up
        // "3". Without an entry the title simply has no prefix.
        const Symbol* symbol =
            IsSymbolSlot(slot) && content ? content->symbolDict.Find(std::to_string(slot - 2)) : nullptr;
        for (int tier = 0; tier < 3; ++tier) {
            Medal medal;
            // The level tells how many tiers are won: level 2 earns tiers 0 and 1 but not 2, and
            // so adds one to both the bronze and the silver count.
            medal.earned = value > tier;
            medal.title = (symbol ? symbol->zhuyin : "") + kTitles[TextIndex(slot, tier)];
            medal.condition = kConditions[TextIndex(slot, tier)];
            if (ShowMedal(slot * 3 + tier + 1, std::move(medal))) ++counts[tier];
        }
    }
    Medal finalMedal;
    finalMedal.earned = mapMedals.Get(MedalTable::kFinal).ToInt(0) > 0;
    finalMedal.title = kTitles[TextIndex(MedalTable::kFinal, 0)];
    finalMedal.condition = kConditions[TextIndex(MedalTable::kFinal, 0)];
    // The final medal counts as gold.
    if (ShowMedal(kPictureCount, std::move(finalMedal))) ++counts[2];
    for (int tier = 0; tier < 3; ++tier)
        if (engine::Text* count = countTexts[tier].Get()) count->text = std::to_string(counts[tier]);
}

// Reads UserInfo untested, so it may run only after Start has found the instance.
void MedalPanel::UpdateStarMedal(JsonValue& record) {
    const int levelCount = UserInfo::Instance()->levelCount;
    // A map without game levels has no share of stars to win.
    if (levelCount < 1) return;
    // The 3.0 allows three stars per level and makes the division a floating-point one: 20 stars
    // on 10 levels give 20 / 30.0, about 0.67.
    const double share = StarRecord::Sum(record.Get("stars")) / (levelCount * 3.0);
    const int tier = MedalTable::StarShareTier(share);
    JsonValue* medals = RecordArrays::Field(record, "medals");
    if (!medals || tier <= medals->Get(MedalTable::kStars).ToInt(0)) return;
    // The array may still be too short to hold the star slot; the zeros added in front of it read
    // as medals not earned.
    RecordArrays::PadTo(*medals, MedalTable::kStars + 1, 0);
    (*medals)[MedalTable::kStars] = tier;
}

// An earned medal counts even when its picture is missing. The medal comes by value because the
// picture's own sprites are added to it before it moves into the tap listener.
bool MedalPanel::ShowMedal(int n, Medal medal) {
    GameObject* picture = gameObject()->FindChild("Scroll View/Viewport/Content/Image_" + std::to_string(n));
    if (!picture) return medal.earned;
    engine::Image* icon = ImageAt(picture, "Image");
    if (icon) medal.icon = icon->sprite;
    if (engine::Image* symbol = ImageAt(picture, "Image/Image")) {
        medal.symbol = symbol->sprite;
        medal.symbolColor = symbol->color;
    }
    if (medal.earned) {
        if (GameObject* lock = picture->FindChild("Image_Lock")) lock->SetActive(false);
        if (icon) {
            // Undoes the scene's dimming in the form it was applied: a symbol medal is faded
            // through a CanvasGroup, which takes its symbol along, the others through the icon's
            // colour.
            if (auto* group = icon->gameObject()->GetComponent<engine::CanvasGroup>())
                group->alpha = 1;
            else
                icon->color = engine::Color::White();
        }
    }
    // Copied before the medal moves into the listener below, so the return value does not depend
    // on a moved-from object.
    const bool earned = medal.earned;
    if (auto* button = picture->GetComponent<engine::Button>())
        button->onClick.AddListener([self = engine::Ref<MedalPanel>(this), medal = std::move(medal)] {
            if (MedalPanel* panel = self.Get()) panel->ShowInfo(medal);
        });
    return earned;
}

void MedalPanel::ShowInfo(const Medal& medal) {
    GameObject* info = infoPanel.Get();
    if (!info) return;
    info->SetActive(true);
    // Start creates this action once, but it is pushed anew at each opening.
    if (Utils* utils = Utils::Instance()) utils->PushBackAction(infoBackAction_);
    if (engine::Image* icon = iconImage.Get()) {
        icon->sprite = medal.icon;
        // Set for both cases, as all medals share this pop-up and it still has the opacity of the
        // last one shown.
        if (auto* group = icon->gameObject()->GetComponent<engine::CanvasGroup>())
            group->alpha = medal.earned ? 1 : kLockedOpacity;
    }
    if (engine::Text* title = titleText.Get()) title->text = medal.title;
    if (engine::Text* condition = infoText.Get()) condition->text = medal.condition;
    if (GameObject* lock = info->FindChild("Image_Lock")) lock->SetActive(false);
    if (engine::Image* symbol = symbolImage.Get()) {
        // Hides the symbol that an earlier symbol medal may have left showing.
        symbol->gameObject()->SetActive(medal.symbol != nullptr);
        symbol->sprite = medal.symbol;
        symbol->color = medal.symbolColor;
    }
}
