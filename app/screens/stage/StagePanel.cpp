/*
 * Builds the stage map screen in one run of Start, then reacts to taps and page turns. Start picks
 * up the learner and content map, settles the play lock, wires the fixed buttons, has
 * StageMap::Read fill map_ and makes the unit and level buttons from it. Those buttons hold
 * indices into map_, and the label and list vectors run parallel to its units, so the order of
 * units must not change afterwards. The learner's room carries the chosen level out of this screen
 * and tells the next opening which unit to show again.
 */
#include "app/screens/stage/StagePanel.h"

#include <functional>
#include <utility>

#include "app/client/Avatar2D.h"
#include "app/client/LearnerKeys.h"
#include "app/client/UserInfo.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/ScreenParts.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/rewards/AvatarPanel.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/screens/rewards/ShopPanel.h"
#include "app/screens/stage/PlayLock.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/NumberText.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

// The float divisor matters: 219 / 255 in whole numbers would be 0, while this gives about 0.86.
constexpr engine::Color kLockedText{219 / 255.0f, 219 / 255.0f, 219 / 255.0f, 1};
// Seconds the earphone hint shows before the help and the closing message.
constexpr float kEarphoneSeconds = 2;
const char* const kClosingMessage = "使用完畢請點擊「離開」到主畫面";

std::string Localized(const std::string& key) {
    return Language::LanguageService::Instance()->GetStringByKey(key);
}

// A missing object or one without a Text is passed over, so callers can hand in the result of
// Child unchecked.
void SetText(GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Text>()) label->text = text;
}

engine::Text* TextOf(GameObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

GameObject* Make(const engine::Ref<GameObject>& original, engine::Transform* parent, int number) {
    return ScreenParts::Copy(original, parent, number);
}

void LoadOnTop(const std::string& scene) { ScreenParts::LoadOnTop(scene, "StagePanel"); }

}  // namespace

GameObject* StagePanel::Child(const std::string& path) const { return gameObject()->FindChild(path); }

engine::Button* StagePanel::ButtonAt(const std::string& path) const {
    GameObject* object = Child(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Listeners are added, not replaced, so wiring a path twice would play the click and run the
// action twice. An empty action is allowed and leaves a button that just clicks.
void StagePanel::Wire(GameObject* root, const std::string& path, std::function<void()> action) {
    GameObject* object = root ? root->FindChild(path) : nullptr;
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([action = std::move(action)] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
        if (action) action();
    });
}

void StagePanel::Start() {
    UserInfo* learners = UserInfo::Instance();
    SystemManager* content = SystemManager::Instance();
    learner_ = learners ? learners->User() : nullptr;
    // UserMap is asked for only when there is a current learner; the null record then covers both
    // missing cases in the test below.
    JsonValue* record = learner_ ? learners->UserMap() : nullptr;
    if (!record || !content) {
        engine::Log::Warning("StagePanel: no current learner or content map; the map stays empty");
        // With learner_ null, WireControls stops after the exit and menu buttons, so the learner
        // can still leave the empty screen.
        learner_ = nullptr;
        WireControls();
        return;
    }
    // The learner record moves when its map record is made: taken again after UserMap.
    learner_ = learners->User();
    const JsonValue& map = content->maps.Get(learners->currentMapIndex);

    SetText(Child("Text_Map"), map.Get("name").ToString());
    if (!learner_->Has("money")) {
        (*learner_)["money"] = 0;
        learners->UpdateUsersJSON();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(static_cast<int>(Define::Music::Main), false);
    ShowLearner();
    DrawAvatar();

    // The field goes in as the default and comes back as what is left today. This has to precede
    // the lockSeconds test further down, which decides whether the lock is shown.
    lockSeconds = PlayLock::Settle(learners->users, learners->CurrentUserIndex(), lockSeconds);
    WireControls();

    int returnUnit = 0;
    Room& room = learners->room;
    // An index of 0 or more means a level or card was started from the map earlier. Its unit
    // number is read before the room is cleared, since the index is needed to find it. A
    // returnUnit of 0 stands for no return.
    if (room.questionIndex >= 0) {
        returnUnit = static_cast<int>(content->questions.Get(room.questionIndex).Get("unit").ToFloat(0));
        room.Clear();
    }

    // The title function serves units without their own text: unit -2 gets the localized "test"
    // followed by 2, unit 4 the localized "unit" followed by 4.
    map_ = StageMap::Read(content->questions, learners->UserMap()->Get("stars"), StageMap::ShowAll(*learner_, map),
                          [](int unit) { return unit < 0 ? Localized("test") + std::to_string(-unit)
                                                         : Localized("unit") + std::to_string(unit); });
    BuildUnits();
    BuildLevels();
    // Card levels are left out of this count, although they do use up ordinals.
    learners->levelCount = map_.gameLevelCount;
    if (GameObject* number = Child("Panel_Level/Scroll View/Text_Number")) number->SetActive(false);
    // The page callbacks are in place before ChoosePage and AddFinishPage move the views, so page
    // changes reported from then on reach the arrow handling. They hold a Ref to the panel and do
    // nothing once it is gone.
    if (engine::PagingScrollView* view = stageView_.Get())
        view->pageCallback = [self = engine::Ref<StagePanel>(this)](int page) {
            if (StagePanel* panel = self.Get()) panel->OnStagePage(page);
        };
    if (engine::PagingScrollView* view = levelView_.Get())
        view->pageCallback = [self = engine::Ref<StagePanel>(this)](int page) {
            if (StagePanel* panel = self.Get()) panel->OnLevelPage(page);
        };

    // This runs before AddFinishPage, which jumps relative to the shownPage_ chosen here.
    ChoosePage(returnUnit);
    if (lockSeconds > 0) ShowLock();
    medalFlagKey_ = LearnerKeys::MedalNew(learners->users, learners->CurrentUserIndex(), map.Get("name").ToString());
    // A stored 1 marks a new medal on this map for this learner; tapping the medal button sets it
    // back to 0.
    if (engine::SettingsStore::Current()->GetInt(medalFlagKey_, 0) == 1)
        if (GameObject* dot = Child("Button_Medal/Image")) dot->SetActive(true);
    if (learners->UserMap()->Has("finish_date")) AddFinishPage();
    // The hint belongs to a plain opening. It is left out when a unit is shown again after a
    // level, and when isFinish is set; that flag is used up by this one opening.
    if (reopenUnit_ < 0 && !learners->isFinish) RunEarphoneHint();
    learners->isFinish = false;
}

void StagePanel::ShowLearner() {
    SetText(Child("Text_Account"), learner_->Get("name").ToString());
    SetText(Child("Text_Money"), NumberText(learner_->Get("money").ToFloat(0)));
}

void StagePanel::DrawAvatar() {
    // The avatar editor and the shop have this method run again when they finish, so the earlier
    // avatar is removed first; otherwise the two would overlap in the holder.
    if (GameObject* old = avatar_.Get()) GameObject::Destroy(old);
    Avatar2D* avatars = Avatar2D::Instance();
    GameObject* holder = Child("Panel_Avatar");
    if (!avatars || !holder) return;
    GameObject* avatar = avatars->Load(nullptr, *learner_, holder->transform());
    // The paper doll is drawn for the avatar editor's size; here it fits the holder.
    const float scale = holder->transform()->sizeDelta.y / avatar->transform()->sizeDelta.y;
    // Both axes take the ratio of the heights, which keeps the proportions: a holder 300 high and
    // an avatar 600 high give a scale of 0.5.
    avatar->transform()->localScale = {scale, scale, 1};
    avatar_ = avatar;
}

void StagePanel::WireControls() {
    Utils* utils = Utils::Instance();
    if (!utils) return;
    engine::Ref<StagePanel> self(this);
    // Turns a member function into an action that looks the panel up through its Ref when it runs,
    // so an action outliving the panel does nothing.
    auto on = [self](void (StagePanel::*action)()) {
        return [self, action] {
            if (StagePanel* panel = self.Get()) (panel->*action)();
        };
    };
    // One BackAction object is kept for both uses below, so the menu's exit button and the
    // screen's starting back action lead to the same Exit.
    exitAction_ = BackAction(on(&StagePanel::Exit));
    Wire("Panel_Menu/Button_Exit", exitAction_);
    utils->SetBeginBackAction(exitAction_);
    Wire("Button_Back", on(&StagePanel::OpenMenu));
    // Everything beyond this point reads the learner or opens a screen about them.
    if (!learner_) return;

    // The callback is placed in the editor's static before the scene is loaded, so it is already
    // there when the editor ends. Two buttons share this action.
    auto openAvatar = [self] {
        AvatarPanel::finalCB = [self] {
            if (StagePanel* panel = self.Get()) panel->DrawAvatar();
        };
        LoadOnTop(Define::SCENE_AVATAR);
    };
    Wire("Panel_Avatar", openAvatar);
    Wire("Button_Avatar", openAvatar);
    // Unlike the avatar editor's callback, this one also rewrites the coins, which a purchase can
    // change.
    Wire("Button_Shop", [self] {
        ShopPanel::finalCB = [self] {
            if (StagePanel* panel = self.Get()) {
                panel->DrawAvatar();
                panel->ShowLearner();
            }
        };
        LoadOnTop(Define::SCENE_SHOP);
    });
    Wire("Button_Medal", [self] {
        StagePanel* panel = self.Get();
        if (!panel) return;
        LoadOnTop(Define::SCENE_MEDAL);
        auto store = engine::SettingsStore::Current();
        // Without a new medal there is no dot to hide and no setting to write, so the save is
        // skipped.
        if (store->GetInt(panel->medalFlagKey_, 0) != 1) return;
        if (GameObject* dot = panel->Child("Button_Medal/Image")) dot->SetActive(false);
        store->SetInt(panel->medalFlagKey_, 0);
        store->Save();
    });
    Wire("Button_Info", [] { LoadOnTop(Define::SCENE_LEARNINFO); });

    // Undoes what ShowLevelPanel did: the level panel is hidden and the stage arrows get their
    // images back. ShowLevelPanel pushes this same object as the back step.
    levelBackAction_ = utils->CreateBackAction([self] {
        StagePanel* panel = self.Get();
        if (!panel) return;
        if (GameObject* level = panel->Child("Panel_Level")) level->SetActive(false);
        panel->ShowStageArrowImages(true);
    });
    Wire("Panel_Level/Button_Back", levelBackAction_);
    // The arrows get no action here, just the click sound; turning the page is left to the paging
    // views.
    for (const char* arrow : {"Scroll View/Button_Left", "Scroll View/Button_Right", "Panel_Level/Scroll View/Button_Left",
                              "Panel_Level/Scroll View/Button_Right"})
        Wire(arrow, nullptr);

    menuBackAction_ = utils->CreateBackAction([self] {
        if (StagePanel* panel = self.Get())
            if (GameObject* menu = panel->Child("Panel_Menu")) menu->SetActive(false);
    });
    Wire("Panel_Menu/Button_Back", menuBackAction_);
    SetText(Child("Panel_Menu/Text_ID"), learner_->Get("name").ToString());
    Wire("Panel_Menu/Button_News", on(&StagePanel::OpenNews));
    Wire("Panel_Menu/Button_Link", MenuItems::OpenInfoPage);
    Wire("Panel_Menu/Button_Music", on(&StagePanel::SwitchMusic));
    Wire("Panel_Menu/Button_Help_2", on(&StagePanel::OpenHelp));
    SetText(Child("Panel_Menu/Button_Music/Text_Enable"), MenuItems::MusicLabel());
}

// The units on the stage pages: a page of five, each unit a button at its anchor.
void StagePanel::BuildUnits() {
    GameObject* viewObject = Child("Scroll View");
    stageView_ = viewObject ? viewObject->GetComponent<engine::PagingScrollView>() : nullptr;
    engine::PagingScrollView* view = stageView_.Get();
    if (!view || !view->content || !stagePageTemplate) return;
    engine::Ref<StagePanel> self(this);
    GameObject* page = nullptr;
    for (size_t i = 0; i < map_.units.size(); ++i) {
        const StageMap::Unit& unit = map_.units[i];
        // Place 0 occurs at indices 0, 5, 10 and so on, so a page exists before the first button
        // is made and seven units make two pages.
        if (unit.place == 0) {
            page = Make(stagePageTemplate, view->content.Get(), unit.page + 1);
            if (auto* image = page->GetComponent<engine::Image>()) image->sprite = stagePanelSprites[unit.page % 5];
        }
        // Selects both the button template and the lock picture, so the two arrays must keep the
        // same order.
        const int kind = unit.test() ? 1 : 0;
        GameObject* button = Make(unitButtonTemplates[kind], page->transform(), static_cast<int>(i) + 1);
        if (GameObject* anchor = page->FindChild("Image_" + std::to_string(unit.place + 1)))
            button->transform()->localPosition = anchor->transform()->localPosition;
        if (!unit.test()) SetText(button->FindChild("Text_Title"), unit.title);
        // A locked unit adds an empty entry too. That keeps the vector in step with the units,
        // because BuildLevels later finds the label by unit index.
        sizeTexts_.emplace_back(unit.open() ? TextOf(button->FindChild("Text_Size")) : nullptr);
        auto* tap = button->GetComponent<engine::Button>();
        if (unit.open()) {
            if (tap)
                tap->onClick.AddListener([self, i] {
                    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
                    if (StagePanel* panel = self.Get()) panel->OpenLevelPanel(static_cast<int>(i));
                });
        } else {
            if (auto* image = button->GetComponent<engine::Image>()) image->sprite = unitBtnLockSprites[kind];
            if (tap) tap->interactable = false;
        }
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
}

// The level buttons on one page per unit, dressed by their state.
void StagePanel::BuildLevels() {
    GameObject* viewObject = Child("Panel_Level/Scroll View");
    levelView_ = viewObject ? viewObject->GetComponent<engine::PagingScrollView>() : nullptr;
    engine::PagingScrollView* view = levelView_.Get();
    if (!view || !view->content || !unitPageTemplate || !levelButtonTemplate) return;
    engine::Ref<StagePanel> self(this);
    for (size_t u = 0; u < map_.units.size(); ++u) {
        const StageMap::Unit& unit = map_.units[u];
        // One page is made per unit, in unit order, which lets ShowLevelPanel use the unit index
        // directly as the page to jump to.
        GameObject* page = Make(unitPageTemplate, view->content.Get(), static_cast<int>(u) + 1);
        SetText(page->FindChild("Text_Title"), unit.title);
        GameObject* list = page->FindChild("Scroll View");
        // Added before the early continue below, so a page without a list content still takes its
        // slot and later units keep their index.
        unitLists_.emplace_back(list ? list->GetComponent<engine::ScrollRect>() : nullptr);
        GameObject* listContent = page->FindChild("Scroll View/Viewport/Content");
        if (!listContent) continue;

        int number = 0;
        for (size_t l = 0; l < unit.levels.size(); ++l) {
            const StageMap::Level& level = unit.levels[l];
            GameObject* button = Make(levelButtonTemplate, listContent->transform(), level.ordinal);
            auto* tap = button->GetComponent<engine::Button>();
            int look = 0;
            bool startable = level.open;
            if (!level.card) {
                look = level.open ? 0 : 1;
                engine::Text* title = TextOf(button->FindChild("Image/Text_Title"));
                if (title) {
                    // The number counts game levels within the unit and is independent of the
                    // ordinal: a game, a card and another game show 1 and 2 on the two games.
                    title->text = std::to_string(++number);
                    if (!level.open) title->color = kLockedText;
                }
                // The star images are lit from the left up to the value: 2 lights the first two,
                // and 2.5 does the same. The upper bound of 3 matches the images of the template.
                if (level.open && level.hasStars)
                    for (int n = 1; n <= 3 && n <= level.stars; ++n)
                        if (GameObject* star = button->FindChild("Image_Star_" + std::to_string(n)))
                            if (auto* image = star->GetComponent<engine::Image>()) {
                                image->sprite = levelBtnStarSprite;
                                image->color = engine::Color::White();
                            }
            } else {
                // A locked card gets picture 3, a drawn one 4 and an open undrawn one 2. Just the
                // last can be started, so a card whose value in "stars" is below 0 cannot be drawn
                // again.
                look = !level.open ? 3 : level.drawn() ? 4 : 2;
                startable = look == 2;
                if (GameObject* chance = button->FindChild("Text_Chance")) {
                    chance->SetActive(true);
                    if (!startable)
                        if (auto* text = chance->GetComponent<engine::Text>()) text->color = kLockedText;
                }
                // Cards earn no stars, so the three star images of the shared template are hidden.
                for (int n = 1; n <= 3; ++n)
                    if (GameObject* star = button->FindChild("Image_Star_" + std::to_string(n))) star->SetActive(false);
            }
            if (GameObject* image = button->FindChild("Image"))
                if (auto* graphic = image->GetComponent<engine::Image>()) graphic->sprite = levelBtnSprites[look];
            if (!tap) continue;
            tap->interactable = startable;
            if (!startable) continue;
            // The level is looked up by its two indices at the tap, after the panel has been found
            // alive, instead of holding a reference into map_ that could outlive it.
            tap->onClick.AddListener([self, u, l] {
                if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
                StagePanel* panel = self.Get();
                if (!panel) return;
                const StageMap::Level& chosen = panel->map_.units[u].levels[l];
                if (chosen.card)
                    panel->StartCard(chosen);
                else
                    panel->StartLevel(chosen);
            });
        }
    }
    // Three open game levels with 3, 2 and no stars give 5 out of 9. Locked units have an empty
    // label and are skipped, and the size test covers a stage view that was not built.
    for (size_t u = 0; u < map_.units.size(); ++u)
        if (engine::Text* size = sizeTexts_.size() > u ? sizeTexts_[u].Get() : nullptr)
            size->text = NumberText(map_.units[u].sum) + "/" + std::to_string(map_.units[u].maximum);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
}

// Chooses the first stage page in one of two ways. After a return, it is the page of the unit with
// that number, which is also noted for reopening; if none matches, page 0 stays and no unit is
// opened. On a plain opening, the last unit with a recorded first level wins: with units starting
// at ordinals 0, 4 and 9 and six entries in "stars", that is the second.
void StagePanel::ChoosePage(int returnUnit) {
    shownPage_ = 0;
    const int starCount = UserInfo::Instance()->UserMap()->Get("stars").Count();
    for (size_t i = 0; i < map_.units.size(); ++i) {
        const StageMap::Unit& unit = map_.units[i];
        if (returnUnit != 0 && unit.unit == returnUnit) {
            shownPage_ = unit.page;
            reopenUnit_ = static_cast<int>(i);
        } else if (returnUnit == 0 && !unit.levels.empty() && unit.levels.front().ordinal < starCount) {
            shownPage_ = unit.page;
        }
    }
    if (engine::PagingScrollView* view = stageView_.Get()) view->JumpToPage(shownPage_);
    // Calls ShowLevelPanel directly, so a return does not go through the list positioning that a
    // tap on a unit does.
    if (reopenUnit_ >= 0) ShowLevelPanel(reopenUnit_);
}

void StagePanel::OpenLevelPanel(int unitIndex) {
    // The list vector stays empty when BuildLevels ends early, hence the size test before the
    // index is used.
    if (engine::ScrollRect* list = unitLists_.size() > static_cast<size_t>(unitIndex) ? unitLists_[unitIndex].Get()
                                                                                        : nullptr)
        list->SetNormalizedPosition({0, 1});
    ShowLevelPanel(unitIndex);
}

void StagePanel::ShowLevelPanel(int unitIndex) {
    if (GameObject* level = Child("Panel_Level")) level->SetActive(true);
    // Laid out while shown, so the jump finds the unit's page where it is drawn.
    if (engine::PagingScrollView* view = levelView_.Get()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
        view->JumpToPage(unitIndex);
    }
    // The back step is pushed with each showing, so going back closes the level panel before it
    // leaves the stage map.
    if (Utils* utils = Utils::Instance()) utils->PushBackAction(levelBackAction_);
    ShowStageArrowImages(false);
}

// Switches just the image component. OnStagePage separately turns the whole arrow object on or
// off, so giving the images back does not reveal an arrow hidden at the first or last page.
void StagePanel::ShowStageArrowImages(bool show) {
    for (const char* arrow : {"Scroll View/Button_Left", "Scroll View/Button_Right"})
        if (GameObject* object = Child(arrow))
            if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(show);
}

void StagePanel::AddFinishPage() {
    engine::PagingScrollView* view = stageView_.Get();
    if (!view || !view->content || !finishPageTemplate) return;
    GameObject* page = Make(finishPageTemplate, view->content.Get(), map_.pageCount + 1);
    hasFinishPage_ = true;
    if (GameObject* button = page->FindChild("Button"))
        if (auto* tap = button->GetComponent<engine::Button>())
            tap->onClick.AddListener([] {
                if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Define::Sound::Click, -1);
                // Opened from here the certificate has no callback and unloads itself.
                FinishPanel::finalCB = nullptr;
                LoadOnTop(Define::SCENE_FINISH);
            });
    // The new page changes the content's extent, so the layout is brought up to date before the
    // jump.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
    // The last page handled so far may no longer be the last.
    lastStagePage_ = -1;
    // When the last stage page was chosen, one further is the finish page: with two stage pages
    // and shownPage_ at 1, the jump goes to page 2.
    view->JumpToPage(shownPage_ + 1);
}

void StagePanel::OnStagePage(int page) {
    // Repeated reports of the page already handled are dropped. The starting value of -1 matches
    // no page, so the first report gets through.
    if (page == lastStagePage_) return;
    lastStagePage_ = page;
    engine::PagingScrollView* view = stageView_.Get();
    if (!view) return;
    for (const char* arrow : {"Scroll View/Button_Left", "Scroll View/Button_Right"})
        if (GameObject* object = Child(arrow))
            if (auto* image = object->GetComponent<engine::Image>()) image->color = arrowColors[page % 5];
    if (engine::Button* previous = view->previousButton.Get()) previous->gameObject()->SetActive(page != 0);
    // The count comes from the view, not from map_, so an added finish page is included and the
    // next arrow stays on the last stage page.
    if (engine::Button* next = view->nextButton.Get()) next->gameObject()->SetActive(page < view->pageCount() - 1);
}

void StagePanel::OnLevelPage(int page) {
    if (page == lastLevelPage_) return;
    lastLevelPage_ = page;
    engine::PagingScrollView* view = levelView_.Get();
    if (!view) return;
    if (engine::Button* previous = view->previousButton.Get()) previous->gameObject()->SetActive(page != 0);
    // Here the number of units is the number of pages; with three units the next arrow is hidden
    // at page 2.
    if (engine::Button* next = view->nextButton.Get())
        next->gameObject()->SetActive(page < static_cast<int>(map_.units.size()) - 1);
}

void StagePanel::StartLevel(const StageMap::Level& level) {
    // Checked before the music stops and the room is filled, so a code without a scene leaves the
    // map as it was, apart from the message.
    if (!engine::SceneManager::Exists(MiniGameScenes::SceneOf(level.code))) {
        MessagePanel::ShowMessage(Localized("no_game"));
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllMusic(true);
    // The room is filled before the fade begins, as it is what carries the choice to the game.
    // Start also uses questionIndex on the way back to find the unit to reopen.
    Room& room = UserInfo::Instance()->room;
    room.gameCode = level.code;
    room.questionIndex = level.questionIndex;
    room.questionStartIndex = level.questionIndex;
    // The ordinal is the level's position in the "stars" array.
    room.starIndex = level.ordinal;
    if (Utils* utils = Utils::Instance()) utils->FadeScene(Define::SCENE_GAME, fading);
}

void StagePanel::StartCard(const StageMap::Level& level) {
    // Both statics are set before the card scene is loaded, so they are ready when it opens.
    CardPanel::starIndex = level.ordinal;
    // The question index and the fader are copied into the callback, which therefore does not need
    // this panel or its map_. Storing the index in the room makes the reloaded stage open the
    // card's unit again.
    CardPanel::finalCB = [questionIndex = level.questionIndex, fader = fading] {
        if (UserInfo* learners = UserInfo::Instance()) learners->room.questionIndex = questionIndex;
        if (Utils* utils = Utils::Instance()) utils->FadeScene(Define::SCENE_STAGE, fader);
        return false;
    };
    LoadOnTop(Define::SCENE_CARD);
}

void StagePanel::RunEarphoneHint() {
    GameObject* earphone = Child("Image_Earphone");
    if (earphone) earphone->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Sounds/earphone_3");
    Utils* utils = Utils::Instance();
    if (!utils) return;
    engine::Ref<StagePanel> self(this);
    // The learner may have left the map within the two seconds, so the panel is looked up again
    // and its absence ends the step.
    utils->StartDelayProcess(kEarphoneSeconds, [self] {
        StagePanel* panel = self.Get();
        if (!panel) return;
        Utils* utils = Utils::Instance();
        GameObject* earphone = panel->Child("Image_Earphone");
        // The image fades out and is switched off when the clip ends; without an Animation or
        // Utils it is switched off at once.
        if (auto* animation = earphone ? earphone->GetComponent<engine::Animation>() : nullptr; animation && utils)
            utils->PlayAnimation(animation, "fadeout", [hint = engine::Ref<GameObject>(earphone)] {
                if (GameObject* shown = hint.Get()) shown->SetActive(false);
            });
        else if (earphone)
            earphone->SetActive(false);
        auto store = engine::SettingsStore::Current();
        // The key contains the learner's name, so help opens by itself once per name. The mark is
        // saved before help is opened.
        const std::string helpKey = "pp_help_role_" + panel->learner_->Get("name").ToString();
        if (store->GetInt(helpKey, 0) == 0) {
            store->SetInt(helpKey, 1);
            store->Save();
            panel->OpenHelp();
        }
        // Stands outside the test above, so the message also appears when help has been shown
        // before.
        MessagePanel::ShowMessage(kClosingMessage);
    });
}

// The play lock.

void StagePanel::ShowLock() {
    // Called with seconds left: the timer is looked up and made visible before RefreshTime writes
    // into it.
    lockTimerText = TextOf(Child("Text_Lock"));
    if (engine::Text* timer = lockTimerText.Get()) timer->gameObject()->SetActive(true);
    SetLockedButtons(false);
    RefreshTime();
}

void StagePanel::SetLockedButtons(bool interactable) {
    // Covers both ways into the avatar editor and the one into the shop. The listeners stay
    // attached, so making the buttons interactable again is enough to restore them.
    for (const char* path : {"Panel_Avatar", "Button_Avatar", "Button_Shop"})
        if (engine::Button* button = ButtonAt(path)) button->interactable = interactable;
}
