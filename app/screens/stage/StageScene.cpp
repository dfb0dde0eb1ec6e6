/*
 * Builds the stage map's scene in code: a camera, an event system and one canvas with the map, the
 * learner's bar and the overlays. Build attaches StagePanel early, then fills its template, sprite
 * and colour fields while it adds the children. The panel finds some of these by name, so the
 * object names here matter as much as the fields. Templates and overlays start inactive. Siblings
 * draw in creation order, so the overlays are made after the map. Register ties Build to
 * SCENE_STAGE and must run before that scene is loaded.
 */
#include "app/screens/stage/StageScene.h"

#include <string>

#include "app/scenes/AppClips.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/stage/StagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace StageScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
constexpr engine::Color kMeadow{0.74f, 0.88f, 0.6f, 1};
constexpr engine::Color kBar{1, 1, 1, 0.55f};
constexpr engine::Color kCover{0, 0, 0, 0.5f};
constexpr engine::Color kOrange{0.93f, 0.56f, 0.24f, 1};
constexpr engine::Color kRed{0.86f, 0.3f, 0.28f, 1};
constexpr engine::Color kGhost{0.35f, 0.35f, 0.35f, 0.35f};

// Shared by the paging view, its page templates and the backdrop sprites, so that a page fills the
// view exactly. Change the size here, not at one of its uses.
constexpr Vector2 kStageView{1560, 780};
constexpr Vector2 kLevelView{1500, 800};
constexpr Vector2 kLevelButton{210, 250};

// An image that shows a sprite and takes no taps.
engine::Image* Decor(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                     const std::string& sprite) {
    engine::Image* image = UiBuild::Picture(name, parent, size, position, sprite);
    image->raycastTarget = false;
    return image;
}

// Returns its argument so that a builder can hide an object and hand it on in one expression.
GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

void BuildLearnerBar(Transform* t) {
    UiBuild::Panel("Image_Bar", t, {6000, 200}, {0, 440}, kBar)->raycastTarget = false;
    UiBuild::PictureButton("Button_Back", t, {120, 120}, {-880, 450}, "back");
    // This panel doubles as a button: it gets a Button component and serves as that button's own
    // target graphic.
    engine::Image* holder = UiBuild::Panel("Panel_Avatar", t, {170, 200}, {-720, 430}, {1, 1, 1, 0.8f});
    holder->gameObject()->AddComponent<engine::Button>()->targetGraphic = holder;
    UiBuild::Label("Text_Account", t, {440, 70}, {-380, 475}, "", 52, kInk, engine::TextAnchor::MiddleLeft);
    Decor("Image_Coin", t, {64, 64}, {-560, 400}, "coin");
    UiBuild::Label("Text_Money", t, {300, 70}, {-370, 400}, "0", 48, kInk, engine::TextAnchor::MiddleLeft);
    UiBuild::Label("Text_Map", t, {700, 90}, {40, 450}, "", 64, kInk);

    UiBuild::PictureButton("Button_Avatar", t, {120, 120}, {440, 455}, "shirt");
    UiBuild::PictureButton("Button_Shop", t, {120, 120}, {580, 455}, "shop");
    engine::Button* medal = UiBuild::PictureButton("Button_Medal", t, {120, 120}, {720, 455}, "medal");
    // The badge sits on the button's upper right corner: its centre is 46 out and its half width
    // 17, so it ends at 63, just past the button's edge at 60. Hidden returns the object, which
    // lets the chain go on to its Image and switch off taps.
    Hidden(UiBuild::Panel("Image", medal->transform(), {34, 34}, {46, 46}, kRed)->gameObject())
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    UiBuild::PictureButton("Button_Info", t, {120, 120}, {860, 455}, "book");

    engine::Text* lock = UiBuild::Label("Text_Lock", t, {220, 60}, {540, 370}, "00:00", 44, kRed);
    // As a child of the label, the icon is shown and hidden together with the time.
    Decor("Image", lock->transform(), {52, 52}, {-130, 0}, "lock");
    Hidden(lock->gameObject());
}

GameObject* StagePageTemplate(Transform* parent) {
    engine::Image* page = UiBuild::Panel("Panel_Page", parent, kStageView, {}, {1, 1, 1, 0.3f});
    page->fillWithoutSprite = false;
    page->preserveAspect = true;
    page->raycastTarget = false;
    // A winding path of five stops, left to right.
    const Vector2 stops[] = {{-600, -170}, {-300, 120}, {0, -170}, {300, 120}, {600, -170}};
    // The anchors are named Image_1 to Image_5, counting from 1 while the array counts from 0. The
    // outermost ones reach 600 + 120 = 720 from the centre, inside the page's half width of 780.
    for (int i = 0; i < 5; ++i) {
        GameObject* anchor = UiBuild::Node("Image_" + std::to_string(i + 1), page->transform(), {240, 240}, stops[i]);
        // The stone lies 100 below the anchor's centre, under the spot where a 240 by 240 unit
        // button would stand.
        Decor("Image_Stone", anchor->transform(), {200, 110}, {0, -100}, "stone");
    }
    return Hidden(page->gameObject());
}

GameObject* UnitButtonTemplate(const std::string& name, Transform* parent, const std::string& sprite) {
    engine::Button* button = UiBuild::PictureButton(name, parent, {240, 240}, {}, sprite);
    // A white disabled colour leaves the picture untinted, so a disabled button looks no dimmer
    // than an active one.
    button->colors.disabledColor = kWhite;
    // Both captions are centred 150 from the middle, 30 beyond the picture's edge at 120: the
    // title below and the size above. They start empty.
    UiBuild::Label("Text_Title", button->transform(), {380, 64}, {0, -150}, "", 44, kInk);
    UiBuild::Label("Text_Size", button->transform(), {300, 56}, {0, 150}, "", 42, kInk);
    return Hidden(button->gameObject());
}

GameObject* FinishPageTemplate(Transform* parent) {
    // Has the size of a stage page, so it can take a place in the same paging view.
    GameObject* page = UiBuild::Node("Panel_Finish", parent, kStageView);
    Decor("Image_Trophy", page->transform(), {300, 300}, {0, 130}, "trophy");
    UiBuild::Label("Text", page->transform(), {1200, 90}, {0, -90}, "恭喜你完成了這張地圖！", 64, kInk);
    UiBuild::CaptionButton("Button", page->transform(), {360, 120}, {0, -240}, UiBuild::kGreen, "看證書", 52, kWhite);
    return Hidden(page);
}

GameObject* UnitPageTemplate(Transform* parent) {
    GameObject* page = UiBuild::Node("Panel_Unit", parent, kLevelView);
    UiBuild::Label("Text_Title", page->transform(), {1200, 90}, {0, 350}, "", 64, kInk);
    UiBuild::ScrollView list = UiBuild::VerticalScrollView("Scroll View", page->transform(), {1440, 660}, {0, -50});
    auto* grid = list.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kLevelButton;
    grid->spacing = {30, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Six columns fit the list: 6 * 210 for the cells and 5 * 30 for the gaps make 1410 of the
    // 1440 available. A seventh would need 1650.
    grid->constraintCount = 6;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 20, 20};
    return Hidden(page);
}

GameObject* LevelButtonTemplate(Transform* parent) {
    engine::Image* face = UiBuild::Panel("Button_Level", parent, kLevelButton, {}, kPaper);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    engine::Image* image = Decor("Image", face->transform(), {170, 170}, {0, 30}, "cloud");
    // The title belongs to the picture, not the face, so hiding the picture's object would hide
    // the title too.
    UiBuild::Label("Text_Title", image->transform(), {170, 170}, {0, -6}, "", 76, kInk);
    // The stars land at x = -62, 0 and 62. Each is 56 wide, which leaves a gap of 6 between them.
    for (int n = 1; n <= 3; ++n) {
        engine::Image* star = Decor("Image_Star_" + std::to_string(n), face->transform(), {56, 56},
                                    {-62.0f + 62 * (n - 1), -88}, "star");
        // Stars begin as faint grey shapes; the full star sprite is handed to the panel
        // separately, as levelBtnStarSprite.
        star->color = kGhost;
    }
    // This caption takes the same row as the stars, at y = -88, so it starts hidden to keep the
    // two from overlapping.
    Hidden(UiBuild::Label("Text_Chance", face->transform(), {200, 56}, {0, -88}, "幸運卡", 40, kOrange)->gameObject());
    return Hidden(face->gameObject());
}

void BuildLevelPanel(Transform* t, StagePanel& panel) {
    // Raycasts stay as Panel sets them, whereas the scene's background has them switched off, so
    // the cover can catch taps meant for the map below.
    GameObject* level = UiBuild::Panel("Panel_Level", t, {6000, 6000}, {}, kCover)->gameObject();
    Transform* l = level->transform();
    UiBuild::Panel("Image_Board", l, {1780, 960}, {0, -20}, kMeadow);
    UiBuild::PictureButton("Button_Back", l, {120, 120}, {-800, 380}, "back");
    engine::PagingScrollView* view = UiBuild::PagingView("Scroll View", l, kLevelView, {0, -40}, 820);
    Hidden(UiBuild::Label("Text_Number", view->transform(), {300, 60}, {0, -430}, "", 40, kInk)->gameObject());
    // Both templates are inactive in their own right, so showing the level panel does not reveal
    // them. They sit beside the scroll view, not among its pages.
    panel.unitPageTemplate = UnitPageTemplate(l);
    panel.levelButtonTemplate = LevelButtonTemplate(l);
    Hidden(level);
}

void BuildMenu(Transform* t) {
    // StagePanel::OpenMenu finds this object by the name Panel_Menu, and SwitchMusic uses it as
    // the start of a path. Renaming it breaks both.
    GameObject* menu = UiBuild::Panel("Panel_Menu", t, {6000, 6000}, {}, kCover)->gameObject();
    Transform* m = menu->transform();
    UiBuild::Panel("Image_Side", m, {600, 1200}, {-660, 0}, kPaper);
    UiBuild::PictureButton("Button_Back", m, {110, 110}, {-420, 460}, "close");
    UiBuild::Label("Text_ID", m, {480, 80}, {-660, 340}, "", 56, kInk);
    // Being static, the size can be used in the lambda below without a capture.
    static constexpr Vector2 kItem{440, 110};
    // Rows are 150 apart, from 200 down to -400. With a height of 110 that leaves 40 between
    // neighbours, and the music switch fills the slot at -100.
    auto item = [m](const char* name, const char* key, float y, engine::Color color) {
        UiBuild::CaptionButton(name, m, kItem, {-660, y}, color, Language::LanguageService::Text(key), 52, kWhite);
    };
    item("Button_News", "menu_news", 200, UiBuild::kGreen);
    item("Button_Link", "menu_link", 50, UiBuild::kGreen);
    UiBuild::MusicSwitch(m, kItem, {-660, -100}, Language::LanguageService::Text("menu_music"), 52);
    item("Button_Help_2", "menu_help", -250, UiBuild::kGreen);
    item("Button_Exit", "menu_exit", -400, kOrange);
    Hidden(menu);
}

void BuildNews(Transform* t, StagePanel& panel) {
    UiBuild::NewsPageParts news = UiBuild::NewsPage(t);
    // StagePanel::OpenNews passes these three parts on to its news page each time it opens, so
    // they must be set before the menu can be used.
    panel.menuSubPanel = news.page;
    panel.menuSubTitleText = news.title;
    panel.newsItemTemplate = news.rowTemplate;
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->localPosition = {0, 0, -10};
    camera->AddComponent<engine::Camera>();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    GameObject* root = UiBuild::Canvas("Canvas", 0);
    Transform* t = root->transform();
    auto* fading = root->AddComponent<Fading>();
    UiBuild::Panel("Image_Background", t, {6000, 6000}, {}, kMeadow)->raycastTarget = false;
    // Added before the child objects so that the builders below have a panel to store their
    // templates in.
    auto* panel = root->AddComponent<StagePanel>();
    panel->fading = fading;

    UiBuild::PagingView("Scroll View", t, kStageView, {0, -70}, 880);
    panel->stagePageTemplate = StagePageTemplate(t);
    panel->finishPageTemplate = FinishPageTemplate(t);
    const char* backdrops[] = {"tree", "flower", "mountain", "island", "wave"};
    // The array order decides which backdrop has which index. The sprites are requested at page
    // size.
    for (int i = 0; i < 5; ++i) panel->stagePanelSprites[i] = engine::SpriteLibrary::Get(backdrops[i], kStageView);
    // Slot 0 is the unit button and slot 1 the test button. The lock sprites below also have two
    // slots, both with the same picture at the buttons' 240 by 240.
    panel->unitButtonTemplates = {UnitButtonTemplate("Button_Unit", t, "flower"),
                                  UnitButtonTemplate("Button_Test", t, "trophy")};
    panel->unitBtnLockSprites = {engine::SpriteLibrary::Get("lock", {240, 240}),
                                 engine::SpriteLibrary::Get("lock", {240, 240})};
    const char* looks[] = {"cloud", "rock", "gift", "lock", "check"};
    // 170 by 170 matches the picture inside the level button template, so a swapped sprite fits
    // without scaling.
    for (int i = 0; i < 5; ++i) panel->levelBtnSprites[i] = engine::SpriteLibrary::Get(looks[i], {170, 170});
    panel->levelBtnStarSprite = engine::SpriteLibrary::Get("star", {56, 56});
    panel->arrowColors = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0.9f, 0.75f, 1}, engine::Color{0.85f, 0.95f, 1, 1},
                          engine::Color{1, 0.85f, 0.9f, 1}, engine::Color{0.9f, 1, 0.85f, 1}};

    BuildLearnerBar(t);
    BuildLevelPanel(t, *panel);
    BuildMenu(t);
    BuildNews(t, *panel);

    engine::Image* earphone = UiBuild::Picture("Image_Earphone", t, {360, 360}, {0, 0}, "headphone");
    earphone->raycastTarget = false;
    // One canvas group covers the picture and its caption, so a single alpha value can fade both.
    earphone->gameObject()->AddComponent<engine::CanvasGroup>();
    AppClips::Attach(earphone->gameObject(), {"fadeout"});
    UiBuild::Label("Text", earphone->transform(), {900, 90}, {0, -240}, "請戴上耳機", 64, kInk);
    Hidden(earphone->gameObject());
}

void Register() {
    // The check makes a repeated call harmless: the scene is registered only once.
    if (!engine::SceneManager::Exists(Define::SCENE_STAGE)) engine::SceneManager::Register(Define::SCENE_STAGE, Build);
}

}  // namespace StageScene
