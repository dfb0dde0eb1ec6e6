/*
 * Shows a learner's progress on one map as two sets of buttons, symbols and pinyins, that sound
 * when tapped. Start wires the fixed buttons and loads the first map; LoadMap undoes the previous
 * map through Reset, then colours the played buttons and gives each button a tap handler for this
 * map. A tap on a played button moves the selection of its set, and a selected symbol also tints
 * the symbols it is confused with. The last indexes, partners_, warnings_ and rates_ record what
 * is on display, so that it can be undone before the next change.
 */
#include "app/screens/progress/LearnInfoPanel.h"

#include "app/client/UserInfo.h"
#include "app/screens/main/HelpPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Color kClear{0, 0, 0, 0};
const std::string kSoundFolder = "Sounds/Game/Word/";

void Click() { AudioManager::Instance()->PlaySound(Define::Sound::Click); }

// An empty name means that no word was found for the button, which then stays silent.
void PlayWord(const std::string& sound) {
    if (!sound.empty()) AudioManager::Instance()->PlaySound(kSoundFolder + sound);
}

// Replaces the button's listeners, so wiring it again for another map leaves one handler and not
// two. Pass false for `click` where the action plays a sound of its own. A missing button is
// skipped.
template <class F>
void OnTap(engine::Button* button, F action, bool click = true) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action, click] {
        if (click) Click();
        action();
    });
}

// The button's own image carries the highlight: clear at rest, white when selected, tinted for a
// confusion partner. The played or unplayed colour sits on the child images instead.
engine::Image* OwnImage(engine::Button* button) { return button ? button->GetComponent<engine::Image>() : nullptr; }

// The coloured faces of a button: its direct children with an image.
void ColourFaces(engine::Button* button, engine::Color color) {
    if (!button) return;
    engine::Transform* t = button->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* face = t->GetChild(i)->gameObject()->GetComponent<engine::Image>()) face->color = color;
}

// The pair holds the right and the wrong count, and either one is enough: [0, 1] is played, [0, 0]
// is not.
bool Played(const JsonValue& pair) { return pair.Get(0).ToFloat() + pair.Get(1).ToFloat() > 0; }

}  // namespace

void LearnInfoPanel::Start() {
    // The callbacks hold this reference and test it on each call, so one that fires after the
    // panel is gone does nothing.
    engine::Ref<LearnInfoPanel> self(this);
    auto act = [self](auto member) {
        return [self, member] {
            if (LearnInfoPanel* panel = self.Get()) member(*panel);
        };
    };
    // The flag is static and outlives the panel, so leaving resets it; otherwise the next opening
    // would start in multiple map mode.
    backAction_ = Utils::Instance()->CreateBackAction([] {
        isMultipleMap = false;
        engine::SceneManager::UnloadSceneAsync(Define::SCENE_LEARNINFO);
    });
    OnTap(backButton.Get(), backAction_);
    Utils::Instance()->PushBackAction(backAction_);
    OnTap(helpButton.Get(), [] { HelpPanel::Open("learn"); });
    for (engine::Button* step : {rightButton.Get(), leftButton.Get()})
        if (step) step->gameObject()->SetActive(isMultipleMap);
    OnTap(rightButton.Get(), act([](LearnInfoPanel& panel) { panel.StepMap(1); }));
    OnTap(leftButton.Get(), act([](LearnInfoPanel& panel) { panel.StepMap(-1); }));
    // extraBackAction_ is assigned further down. The handler reads it through the panel at the
    // time of the tap, so the order of the two statements does not matter.
    OnTap(extraButton.Get(), act([](LearnInfoPanel& panel) {
              panel.ClearSelection(panel.lastPinyinIndex, false);
              if (engine::GameObject* extra = panel.extraPanel.Get()) extra->SetActive(true);
              Utils::Instance()->PushBackAction(panel.extraBackAction_);
          }));
    extraBackAction_ = Utils::Instance()->CreateBackAction([self] {
        if (LearnInfoPanel* panel = self.Get())
            if (engine::GameObject* extra = panel->extraPanel.Get()) extra->SetActive(false);
    });
    OnTap(extraBackButton.Get(), extraBackAction_);

    const JsonValue* user = UserInfo::Instance()->User();
    if (engine::Text* title = titleText.Get())
        title->text = Language::LanguageService::Format(
            Language::LanguageService::Instance()->GetStringByKey("learn_info_title"),
            {user ? user->Get("name").ToString() : ""});
    // With multiple maps the tour begins at the first one, otherwise the map already chosen in
    // UserInfo is shown.
    LoadMap(isMultipleMap ? 0 : UserInfo::Instance()->currentMapIndex);
}

void LearnInfoPanel::StepMap(int step) {
    int count = SystemManager::Instance()->maps.Count();
    if (!isMultipleMap || count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: with 5 maps,
    // going back from 0 gives -1, then 4. Going on from 4 gives 0. The check above keeps count
    // from being 0 here.
    LoadMap(((currentMapIndex + step) % count + count) % count);
}

// Returns both sets to the unplayed look and drops what belongs to the old map. It relies on the
// stored indexes and lists, so it must run before the new map fills them.
void LearnInfoPanel::Reset() {
    for (auto& button : symbolButtons) {
        if (!button) continue;
        if (engine::GameObject* face = button->gameObject()->FindChild("Image"))
            if (auto* image = face->GetComponent<engine::Image>()) image->color = inactiveColor;
        button->onClick.RemoveAllListeners();
    }
    for (auto& button : pinyinButtons) {
        ColourFaces(button.Get(), inactiveColor);
        if (button) button->onClick.RemoveAllListeners();
    }
    for (auto& warning : warnings_)
        if (engine::GameObject* mark = warning.Get()) engine::GameObject::DestroyImmediate(mark);
    warnings_.clear();
    ClearSelection(lastSymbolIndex, true);
    ClearSelection(lastPinyinIndex, false);
    ClearPartners();
    // Without this, a map that has no "confuses" would go on using the rates of the map before it.
    rates_.reset();
}

void LearnInfoPanel::LoadMap(int map) {
    Reset();
    UserInfo& learners = *UserInfo::Instance();
    const JsonValue& maps = SystemManager::Instance()->maps;
    currentMapIndex = map;
    // UserMap takes no index, so the current one is stored in UserInfo before the call. Stepping
    // through maps therefore also changes the index that others read there.
    learners.currentMapIndex = map;
    // No map to show (none stored, or an index out of range): every button stays unplayed and only sounds.
    const JsonValue* record = map >= 0 && map < maps.Count() ? learners.UserMap() : nullptr;
    if (engine::Text* name = mapText.Get()) name->text = maps.Get(map).Get("name").ToString();
    if (record && record->Has("symbols")) ShowWarnings(record->Get("symbols"));
    SetUpPinyins(record);
    SetUpSymbols(record);
}

// Marks symbols answered right less than half the time: 2 right and 3 wrong give 0.4 and a mark, 1
// and 1 give 0.5 and none. Symbols without answers are skipped, which also avoids dividing by
// zero.
void LearnInfoPanel::ShowWarnings(const JsonValue& symbols) {
    if (!warningTemplate) return;
    for (int i = 0; i < kSymbolCount; ++i) {
        double right = symbols.Get(i).Get(0).ToFloat();
        double total = right + symbols.Get(i).Get(1).ToFloat();
        engine::Button* button = symbolButtons[i].Get();
        if (total == 0 || right / total >= 0.5 || !button) continue;
        engine::GameObject* mark = engine::GameObject::Instantiate(warningTemplate.Get(), button->transform());
        mark->SetName("Image_Warning");
        mark->transform()->localScale = engine::Vector3::One();
        mark->transform()->SetPosition(button->transform()->position());
        mark->SetActive(true);
        warnings_.emplace_back(mark);
    }
}

void LearnInfoPanel::SetUpPinyins(const JsonValue* record) {
    const auto& words = SystemManager::Instance()->singleWordDict;
    engine::Ref<LearnInfoPanel> self(this);
    for (int j = 0; j < kPinyinCount; ++j) {
        const std::string& code = learnPinyinList[j];
        // The code is split at its first hyphen, and an empty part before it is allowed. A code
        // needs the hyphen: without one, npos + 1 wraps to 0 and both parts become the whole code.
        const std::string medial = code.substr(0, code.find('-')), final = code.substr(code.find('-') + 1);
        pinyinSounds_[j].clear();
        // Looks for the word made of just these two parts, with no first symbol and no tone. The
        // first match wins; without one the sound stays empty.
        for (const auto& [key, word] : words)
            if (word.symbols[0].empty() && word.symbols[1] == medial && word.symbols[2] == final && word.tone.empty()) {
                pinyinSounds_[j] = word.pinyin;
                break;
            }
        // The presence of the code is enough here, whatever its value, while symbols are judged by
        // their counts.
        bool played = record && record->Has("pinyins") && record->Get("pinyins").Has(code);
        if (played) ColourFaces(pinyinButtons[j].Get(), activeColor);
        OnTap(pinyinButtons[j].Get(), [self, j, played] {
            if (LearnInfoPanel* panel = self.Get()) panel->TapPinyin(j, played);
        }, false);
    }
}

void LearnInfoPanel::SetUpSymbols(const JsonValue* record) {
    const SystemManager& content = *SystemManager::Instance();
    bool confuses = record && record->Has("confuses");
    if (confuses) rates_.emplace(record->Get("confuses"));
    engine::Ref<LearnInfoPanel> self(this);
    for (int i = 0; i < kSymbolCount; ++i) {
        // The dictionary's keys start at "1" and the buttons at 0, so button 0 looks up "1".
        const Symbol* symbol = content.symbolDict.Find(std::to_string(i + 1));
        const SingleWord* word = symbol ? content.singleWordDict.Find(symbol->zhuyin) : nullptr;
        symbolSounds_[i] = word ? word->pinyin : "";
        // A record without "confuses" leaves the symbols unplayed even if it has counts for them.
        // The test comes first because it also covers a null record.
        bool played = confuses && Played(record->Get("symbols").Get(i));
        if (played)
            if (engine::GameObject* face = symbolButtons[i] ? symbolButtons[i]->gameObject()->FindChild("Image") : nullptr)
                face->GetComponent<engine::Image>()->color = activeColor;
        OnTap(symbolButtons[i].Get(), [self, i, played] {
            if (LearnInfoPanel* panel = self.Get()) panel->TapSymbol(i, played);
        }, false);
    }
}

// The sound plays on every tap. Unplayed symbols stop there, and so does a second tap on the
// selected one, which keeps its highlight.
void LearnInfoPanel::TapSymbol(int index, bool played) {
    PlayWord(symbolSounds_[index]);
    if (!played || index == lastSymbolIndex) return;
    ClearSelection(lastSymbolIndex, true);
    // This has to come before Select: the tapped symbol may itself be a tinted partner, and
    // clearing it afterwards would wipe its new white highlight.
    ClearPartners();
    Select(symbolButtons[index].Get(), kSymbolLayer);
    lastSymbolIndex = index;
    TintPartners(index);
}

// Works like TapSymbol, but pinyins have no partners. The two selections are independent, so one
// of each can be lit together.
void LearnInfoPanel::TapPinyin(int index, bool played) {
    PlayWord(pinyinSounds_[index]);
    if (!played || index == lastPinyinIndex) return;
    ClearSelection(lastPinyinIndex, false);
    Select(pinyinButtons[index].Get(), kPinyinLayer);
    lastPinyinIndex = index;
}

void LearnInfoPanel::Select(engine::Button* button, int layer) {
    if (!button) return;
    engine::GameObject* object = button->gameObject();
    if (engine::Image* own = OwnImage(button)) own->color = engine::Color::White();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    // The search starts at the parent because the button now has a canvas of its own, which would
    // be found first. The layer is added to the order found there, or to 0 if there is no canvas
    // above.
    const engine::Canvas* below = object->transform()->parent() ? object->transform()->parent()->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    canvas->sortingOrder = (below ? below->effectiveSortingOrder() : 0) + layer;
    auto* outline = object->AddComponent<engine::Outline>();
    outline->effectColor = outlineColor;
    outline->effectDistance = outlineSize;
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    if (popAnimClip) {
        animation->AddClip(popAnimClip, "pop");
        animation->Play("pop");
    }
}

// `symbol` must match the index passed, as it picks the button list. The index is a reference to
// the stored field and becomes -1, meaning no selection, even when the button is gone; a repeated
// call then does nothing.
void LearnInfoPanel::ClearSelection(int& index, bool symbol) {
    if (index < 0) return;
    engine::Button* button = symbol ? symbolButtons[index].Get() : pinyinButtons[index].Get();
    index = -1;
    if (!button) return;
    engine::GameObject* object = button->gameObject();
    // Takes off what Select added, in reverse order. The animation goes first so that it cannot
    // change the scale again after the reset below, which is needed when the pop is cut short.
    if (auto* animation = object->GetComponent<engine::Animation>()) engine::GameObject::DestroyImmediate(animation);
    if (auto* outline = object->GetComponent<engine::Outline>()) engine::GameObject::DestroyImmediate(outline);
    if (auto* canvas = object->GetComponent<engine::Canvas>()) engine::GameObject::DestroyImmediate(canvas);
    if (engine::Image* own = OwnImage(button)) own->color = kClear;
    object->transform()->localScale = engine::Vector3::One();
}

void LearnInfoPanel::TintPartners(int symbol) {
    if (!rates_) return;
    for (int k = 0; k < kSymbolCount; ++k) {
        if (k == symbol) continue;
        double share = rates_->Share(symbol, k);
        if (!ConfusionRates::IsConfused(share)) continue;
        engine::Color tint = colors[1];
        tint.a = PartnerAlpha(share);
        if (engine::Image* own = OwnImage(symbolButtons[k].Get())) own->color = tint;
        // Remembered so that ClearPartners resets just the tinted buttons.
        partners_.push_back(k);
    }
}

void LearnInfoPanel::ClearPartners() {
    for (int k : partners_)
        if (engine::Image* own = OwnImage(symbolButtons[k].Get())) own->color = kClear;
    partners_.clear();
}
