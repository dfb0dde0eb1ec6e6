#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/MenuItems.h"
#include "app/screens/stage/StageMap.h"
#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

class Fading;
class JsonValue;
struct RestfulReply;
namespace engine {
class Button;
class GameObject;
class PagingScrollView;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// The stage map of the scene "Stage": the current content map's units on
// pages of five, each unit's levels with their stars on a page of the level
// panel, and around them the learner's name, coins and avatar, the daily
// play lock, the new-medal dot, the finish page and the menu. A level starts
// its mini-game through the scene "Game", a card level the lucky card; the
// overlays it opens (avatar editor, shop, medal wall, learning record, help,
// lucky card, finish certificate) load on top and hand control back through
// their statics. Rebuilt from scratch at every opening. Main thread only.
class StagePanel : public engine::Component {
public:
    // Scene-set, in the order the scene sets them.
    engine::Ref<Fading> fading;
    // A stage page with the anchors "Image_1" … "Image_5".
    engine::Ref<engine::GameObject> stagePageTemplate;
    // The finish page, with its child "Button".
    engine::Ref<engine::GameObject> finishPageTemplate;
    std::array<engine::SpriteRef, 5> stagePanelSprites;
    // [0] for a unit ≥ 0, [1] for a test unit; children "Text_Title", "Text_Size".
    std::array<engine::Ref<engine::GameObject>, 2> unitButtonTemplates;
    std::array<engine::SpriteRef, 2> unitBtnLockSprites;
    // A unit's page of the level view: "Text_Title", "Scroll View", "Scroll View/Viewport/Content".
    engine::Ref<engine::GameObject> unitPageTemplate;
    // "Image", "Image/Text_Title", "Image_Star_1" … "Image_Star_3", "Text_Chance".
    engine::Ref<engine::GameObject> levelButtonTemplate;
    // Open game level, locked game level, open card level, locked card level, drawn card level.
    std::array<engine::SpriteRef, 5> levelBtnSprites;
    engine::SpriteRef levelBtnStarSprite;
    std::array<engine::Color, 5> arrowColors;
    // The news panel: "Scroll View/Viewport/Content", "Button_Back"; clips "page_right_fadein", "page_right_fadeout".
    engine::Ref<engine::GameObject> menuSubPanel;
    engine::Ref<engine::Text> menuSubTitleText;
    // A news item: "Text_Date", "Text_Content".
    engine::Ref<engine::GameObject> newsItemTemplate;
    engine::Ref<engine::Text> lockTimerText;
    // The scene's default for "lock_seconds"; after the opening, the day's remaining play seconds.
    int lockSeconds = 1200;

    // The play-lock tick: CountDown once at once and then every second, until stopped.
    void StartCountDown();
    void StopCountDown();
    // One tick: the time shown, then one second less; below 0 the lock ends.
    void CountDown();
    // Writes the remaining time into the timer.
    void RefreshTime();

    // The map as read at the opening.
    const StageMap& map() const { return map_; }

    void Start() override;

private:
    engine::GameObject* Child(const std::string& path) const;
    engine::Button* ButtonAt(const std::string& path) const;
    // The button at the path under the root plays the click effect, then runs the action.
    static void Wire(engine::GameObject* root, const std::string& path, std::function<void()> action);
    void Wire(const std::string& path, std::function<void()> action) { Wire(gameObject(), path, std::move(action)); }
    void ShowLearner();
    void DrawAvatar();
    void ShowLock();
    void WireControls();
    void BuildUnits();
    void BuildLevels();
    void ChoosePage(int returnUnit);
    void AddFinishPage();
    void RunEarphoneHint();
    void OpenLevelPanel(int unitIndex);
    void ShowLevelPanel(int unitIndex);
    void StartLevel(const StageMap::Level& level);
    void StartCard(const StageMap::Level& level);
    void OnStagePage(int page);
    void OnLevelPage(int page);
    void ShowStageArrowImages(bool show);
    void SetLockedButtons(bool interactable);
    // The menu (StagePanelMenu.cpp).
    void OpenMenu();
    void OpenNews();
    void SwitchMusic();
    void OpenHelp();
    void Exit();

    JsonValue* learner_ = nullptr;
    StageMap map_;
    engine::Ref<engine::PagingScrollView> stageView_;
    engine::Ref<engine::PagingScrollView> levelView_;
    // Per unit, in unit order: its size label (open units) and its page's level list.
    std::vector<engine::Ref<engine::Text>> sizeTexts_;
    std::vector<engine::Ref<engine::ScrollRect>> unitLists_;
    engine::Ref<engine::GameObject> avatar_;
    std::string medalFlagKey_;
    int reopenUnit_ = -1;
    int shownPage_ = 0;
    int lastStagePage_ = -1;
    int lastLevelPage_ = -1;
    bool hasFinishPage_ = false;
    BackAction exitAction_;
    BackAction levelBackAction_;
    BackAction menuBackAction_;
    MenuItems::NewsPage news_;
};
