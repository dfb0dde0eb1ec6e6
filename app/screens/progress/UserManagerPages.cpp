// The information and statistics pages of the learner manager.
#include <algorithm>

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/screens/progress/ConfusionRates.h"
#include "app/screens/progress/UserManagerPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/TimeText.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

// Does nothing when the object is null or has no Text, so callers can pass the result of a child
// lookup directly.
void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

std::string Localized(const std::string& key) { return Language::LanguageService::Instance()->GetStringByKey(key); }

// A bar that grows from its left end: its horizontal scale is the ratio.
void SetBar(engine::GameObject* bar, float ratio) {
    if (!bar) return;
    engine::Vector3 scale = bar->transform()->localScale;
    // Keeps the bar inside its track for ratios outside 0 to 1; the other two scale axes are left
    // as they were.
    scale.x = std::clamp(ratio, 0.0f, 1.0f);
    bar->transform()->localScale = scale;
}

// The label of unit row k: the first question entry of unit ±(k + 1).
std::string UnitLabel(const JsonValue& questions, int k) {
    for (const JsonValue& entry : questions.Items()) {
        int unit = entry.Get("unit").ToInt();
        // Row k = 2 matches unit 3 or -3. The value is widened before std::abs because the
        // smallest int has no positive counterpart in int.
        if (std::abs(static_cast<long long>(unit)) != k + 1) continue;
        std::string text = entry.Get("unit_text").ToString();
        // The entry's own text wins. Without one, the label is built from the sign: -3 becomes the
        // localized "test" and 3, a positive unit the localized "unit" and its number.
        if (!text.empty()) return text;
        if (unit < 0) return Localized("test") + " " + std::to_string(-static_cast<long long>(unit));
        return Localized("unit") + " " + std::to_string(unit);
    }
    // A unit that no question belongs to gets an empty label; its row is still shown.
    return "";
}

}  // namespace

// Lists each unordered pair of symbols once, as b starts above a, and keeps those whose share
// counts as confused. Keys are the statistic indices plus one, so the pair 0 and 4 is stored as
// "1" and "5". The strongest confusion comes first.
std::vector<UserManagerPanel::ConfuseItem> UserManagerPanel::ConfusedPairs(const JsonValue& confuses) {
    ConfusionRates rates(confuses);
    std::vector<ConfuseItem> items;
    for (int a = 0; a < ConfusionRates::kSize; ++a)
        for (int b = a + 1; b < ConfusionRates::kSize; ++b) {
            double share = rates.Share(a, b);
            if (ConfusionRates::IsConfused(share))
                items.push_back({std::to_string(a + 1), std::to_string(b + 1), static_cast<float>(share)});
        }
    // The stable sort keeps pairs of equal share in index order, so the list does not change
    // between openings.
    std::stable_sort(items.begin(), items.end(),
                     [](const ConfuseItem& x, const ConfuseItem& y) { return x.percent > y.percent; });
    return items;
}

// Creates one row per content map and fills it for the current learner. Rows are appended to
// mapObjs and later found by map index, so this must run once, with mapObjs empty. It leaves
// currentMapIndex on the last map.
void UserManagerPanel::BuildMapRows() {
    const JsonValue& maps = SystemManager::Instance()->maps;
    if (!maps.IsArray()) return;
    engine::GameObject* rows = infoPanel ? FindIn(infoPanel, kMapRows) : nullptr;
    if (!rows) return;
    UserInfo& learners = *UserInfo::Instance();
    // The click handler holds this checked reference instead of a bare pointer, so a click after
    // the panel is gone has no panel to call.
    engine::Ref<UserManagerPanel> self(this);
    for (int m = 0; m < maps.Count(); ++m) {
        // UserMap() takes no argument and answers for the current map, so the index has to be set
        // before each call.
        learners.currentMapIndex = m;
        engine::GameObject* row = AddRow(mapTemplate, rows->transform(), "Map_" + std::to_string(m));
        // Stored before ShowMapRow runs, because that method looks the row up in mapObjs.
        mapObjs.emplace_back(row);
        SetText(row->FindChild("Text"), maps.Get(m).Get("name").ToString());
        ShowMapRow(m, learners.UserMap());
        if (auto* button = row->GetComponent<engine::Button>())
            button->onClick.AddListener([self, m] {
                AudioManager::Instance()->PlaySound(Define::Sound::Click);
                if (UserManagerPanel* panel = self.Get()) panel->ShowStatistic(m);
            });
    }
}

void UserManagerPanel::ShowMapRow(int map, const JsonValue* mapRecord) {
    // An index past the built rows is ignored, which covers a row area that was never found. A
    // negative index is not allowed.
    engine::GameObject* row = map < static_cast<int>(mapObjs.size()) ? mapObjs[map].Get() : nullptr;
    if (!row) return;
    float accuracy = Accuracy(mapRecord);
    SetText(row->FindChild("Panel/Text_Percent"), std::to_string(WholePercent(accuracy)) + "%");
    SetBar(row->FindChild("Panel/Image"), accuracy);
}

// Shows a page and sets up one action that hides it, used both by the page's back button and by
// the back-action stack. The page must not be null, and its back object must carry a Button.
void UserManagerPanel::ShowPage(engine::GameObject* page, BackAction& action) {
    engine::Ref<engine::GameObject> shown(page);
    action = Utils::Instance()->CreateBackAction([shown] {
        if (engine::GameObject* object = shown.Get()) object->SetActive(false);
    });
    page->SetActive(true);
    if (engine::GameObject* back = page->FindChild(kBack)) {
        auto* button = back->GetComponent<engine::Button>();
        // The page object is reused for each opening, so listeners from earlier openings are
        // dropped; otherwise one click would run several back actions.
        button->onClick.RemoveAllListeners();
        // Captures a copy of the action. It has to be the action assigned above, so the listener
        // is added after that assignment.
        button->onClick.AddListener([action] {
            AudioManager::Instance()->PlaySound(Define::Sound::Click);
            action();
        });
    }
    Utils::Instance()->PushBackAction(action);
}

// Fills the information page for learner index and makes that learner current, which ShowStatistic
// later relies on. An index outside the list leaves everything unchanged.
void UserManagerPanel::ShowInfo(int index) {
    UserInfo& learners = *UserInfo::Instance();
    if (index < 0 || index >= learners.users.Count() || !infoPanel) return;
    JsonValue& user = learners.users[index];
    if (engine::GameObject* avatar = FindIn(infoPanel, kTop + "/Panel_Avatar")) {
        // The page outlives a visit, so the previous learner's avatar is removed before the new
        // one is loaded.
        Utils::Instance()->RemoveAllChild(avatar->transform());
        Avatar2D::Instance()->Load(nullptr, user, avatar->transform());
    }
    SetText(FindIn(infoPanel, kPageTitle), user.Get("name").ToString());
    SetText(FindIn(infoPanel, kTop + "/Text_Register"), Localized("user_register") + user.Get("register_date").ToString());
    SetText(FindIn(infoPanel, kTop + "/Text_Last"), Localized("user_last") + user.Get("last_date").ToString());
    SetText(FindIn(infoPanel, kTop + "/Text_Today"),
            Localized("user_today") + TimeText::HoursMinutes(user.Get("today_seconds").ToInt64()));
    SetText(FindIn(infoPanel, kTop + "/Text_Total"),
            Localized("user_total") + TimeText::DaysHoursMinutes(user.Get("total_seconds").ToInt64()));
    // Must come before the loop, since UserMap() reads the record of the current learner; with the
    // old index the rows would show someone else's accuracy.
    learners.CurrentUserIndex(index);
    for (int m = 0; m < static_cast<int>(mapObjs.size()); ++m) {
        learners.currentMapIndex = m;
        ShowMapRow(m, learners.UserMap());
    }
    ShowPage(infoPanel.Get(), infoBackAction_);
    // The list keeps its position between openings. A normalized position of 1 is the top.
    if (engine::GameObject* list = FindIn(infoPanel, kPageList))
        if (auto* scroll = list->GetComponent<engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

// Shows the current learner's results on one map. The learner is not passed in: it is the one
// ShowInfo last selected.
void UserManagerPanel::ShowStatistic(int map) {
    const JsonValue& maps = SystemManager::Instance()->maps;
    if (!statisticPanel || map >= maps.Count()) return;
    UserInfo& learners = *UserInfo::Instance();
    learners.currentMapIndex = map;
    SetText(FindIn(statisticPanel, kPageTitle), maps.Get(map).Get("name").ToString());
    // Cleared before the record is looked at, so a map without units or confusions shows empty
    // lists rather than the rows of the previous map.
    for (const std::string& path : {kUnitRows, kConfuseRows})
        if (engine::GameObject* rows = FindIn(statisticPanel, path)) Utils::Instance()->RemoveAllChild(rows->transform());
    if (const JsonValue* record = learners.UserMap()) {
        if (record->Has("units")) ShowUnits(*record, maps.Get(map));
        if (record->Has("confuses")) ShowConfuses(*record);
    }
    ShowPage(statisticPanel.Get(), statisticBackAction_);
}

void UserManagerPanel::ShowUnits(const JsonValue& mapRecord, const JsonValue& map) {
    engine::GameObject* rows = FindIn(statisticPanel, kUnitRows);
    if (!rows) return;
    const JsonValue& units = mapRecord.Get("units");
    // Position k of the record holds [right, wrong] for unit k + 1, the same numbering that
    // UnitLabel matches.
    for (int k = 0; k < units.Count(); ++k) {
        engine::GameObject* row = AddRow(unitTemplate, rows->transform(), "Unit_" + std::to_string(k));
        SetText(row->FindChild("Text_Unit"), UnitLabel(map.Get("questions"), k));
        double right = units.Get(k).Get(0).ToFloat(), wrong = units.Get(k).Get(1).ToFloat();
        // With 3 right and 1 wrong this is 3 / 4 = 0.75. A unit with no answers counts as 0
        // instead of dividing by zero.
        double accuracy = right + wrong != 0 ? right / (right + wrong) : 0;
        SetText(row->FindChild("Text_Percent"), std::to_string(WholePercent(accuracy)) + "%");
        SetBar(row->FindChild("Panel/Image"), static_cast<float>(accuracy));
    }
}

void UserManagerPanel::ShowConfuses(const JsonValue& mapRecord) {
    engine::GameObject* rows = FindIn(statisticPanel, kConfuseRows);
    if (!rows) return;
    std::vector<ConfuseItem> items = ConfusedPairs(mapRecord.Get("confuses"));
    // The pairs are already sorted by share, so cutting the list keeps the five strongest.
    if (items.size() > 5) items.resize(5);
    const auto& symbols = SystemManager::Instance()->symbolDict;
    for (size_t i = 0; i < items.size(); ++i) {
        const ConfuseItem& item = items[i];
        engine::GameObject* row = AddRow(confuseTemplate, rows->transform(), "Confuse_" + std::to_string(i));
        SetText(row->FindChild("Text_Percent"), std::to_string(WholePercent(item.percent)) + "%");
        // Pairs each picture's path in the row with the key it shows. The pointers refer to
        // strings inside items, which must not change while the row is filled.
        const std::pair<const char*, const std::string*> sides[] = {{"Image_1/Image", &item.question},
                                                                    {"Image_2/Image", &item.answer}};
        for (const auto& [path, key] : sides) {
            engine::GameObject* image = row->FindChild(path);
            if (!image) continue;
            const Symbol* symbol = symbols.Find(*key);
            // The empty symbol (the unmarked first tone) has no picture.
            bool drawn = symbol && !symbol->image.empty() && symbolAtlas;
            // Hidden when there is nothing to draw; otherwise the copy would go on showing the
            // picture its template was built with.
            image->SetActive(drawn);
            if (drawn) image->GetComponent<engine::Image>()->sprite = symbolAtlas->GetSprite(symbol->image);
        }
    }
}
