/*
 * Builds the home screen from code, as a tree of named nodes under one canvas. Build makes the
 * event system and the canvas, adds MainPanel to its node, then hangs the home view, the pads, the
 * map chooser, the menu, the news page and the exit question below that node. Parts reach the
 * panel in two ways: some pointers are stored in its fields here, other nodes carry names from its
 * constants, so renaming or moving a node can break the link. Register must run before the scene
 * manager is asked for this scene.
 */
#include "app/screens/main/MainScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/main/MainPanel.h"
#include "app/screens/main/MainSceneParts.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using UiBuild::kInk;
using UiBuild::kWhite;

namespace MainScene {

namespace {

constexpr engine::Color kDim{0, 0, 0, 0.5f};

}  // namespace

// The key is looked up once, while the scene is being built; the button keeps the resulting text,
// not the key.
void Button(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 position,
            engine::Color color, const std::string& captionKey, int fontSize) {
    UiBuild::CaptionButton(name, parent, size, position, color, Language::LanguageService::Text(captionKey), fontSize, kWhite);
}

// Returns the cover, not the card, so callers place controls relative to the cover's centre, which
// is also the card's. The card is added first because later siblings are drawn over earlier ones.
Transform* Dialog(const std::string& name, Transform* parent, engine::Vector2 size) {
    Transform* cover = UiBuild::Panel(name, parent, {6000, 6000}, {}, kDim)->transform();
    UiBuild::Card("Image_Card", cover, size);
    // Hiding the cover hides whatever callers add below it later, so a dialog is shown or hidden
    // through this one node.
    cover->gameObject()->SetActive(false);
    return cover;
}

namespace {

void BuildHome(Transform* panel, MainPanel& mainPanel) {
    Transform* home = UiBuild::Node(MainPanel::kPanelHome, panel, {1920, 1080})->transform();
    UiBuild::Label("Text_Title", home, {1200, 110}, {0, 400}, Language::LanguageService::Text("app_title"), 84, kInk);
    // The box is 900 wide around x = -450, so left-aligned text starts at -900, 60 units in from
    // the edge of the 1920 wide panel. It stays empty until an account text is set.
    UiBuild::Label("Text_Account", home, {900, 70}, {-450, 480}, "", 36, kInk, engine::TextAnchor::MiddleLeft);
    Button("Button_Menu", home, {200, 100}, {820, 460}, UiBuild::kOrange, "menu");
    BuildLearners(home, mainPanel);
}

// The menu: the account, the lab and the account buttons, and a row of the
// news page, the information page, the music switch and the picture help.
void BuildMenu(Transform* panel) {
    Transform* menu = Dialog(MainPanel::kPanelMenu, panel, {1100, 940});
    UiBuild::Label("Text_MenuTitle", menu, {600, 90}, {0, 390}, Language::LanguageService::Text("menu"), 60, kInk);
    Button("Button_Back", menu, {180, 90}, {-420, 390}, UiBuild::kOrange, "back", 40);

    UiBuild::Label("Text_IDTitle", menu, {260, 70}, {-320, 270}, Language::LanguageService::Text("account_id") + "：", 40, kInk,
                   engine::TextAnchor::MiddleRight);
    UiBuild::Label("Text_ID", menu, {640, 70}, {150, 270}, "", 36, kInk, engine::TextAnchor::MiddleLeft);
    UiBuild::Label("Text_LabCodeTitle", menu, {260, 70}, {-320, 175}, "", 40, kInk, engine::TextAnchor::MiddleRight);
    // A lab's name may take two lines.
    UiBuild::Label("Text_LabCode", menu, {640, 100}, {150, 175}, "", 36, kInk, engine::TextAnchor::MiddleLeft);

    Transform* lab = UiBuild::Node(MainPanel::kPanelLabCode, menu, {900, 110}, {0, 65})->transform();
    UiBuild::Field("InputField_LabCode", lab, {560, 96}, {-140, 0}, Language::LanguageService::Text("lab_code_hint"), 40);
    Button("Button_LabCode", lab, {220, 96}, {300, 0}, UiBuild::kGreen, "lab_join", 40);

    // Login and logout share one position, so no more than one of them may be active at a time.
    Button("Button_Login", menu, {480, 110}, {0, -70}, UiBuild::kGreen, "login_account");
    Button("Button_Logout", menu, {480, 110}, {0, -70}, UiBuild::kOrange, "logout");
    Button("Button_Delete", menu, {480, 110}, {0, -200}, UiBuild::kRed, "delete_account");

    // Four items of width 230 stand 250 apart, which leaves gaps of 20; the row runs from -490 to
    // 490 and fits the card's 1100.
    constexpr engine::Vector2 kItem{230, 100};
    constexpr engine::Color kBlue{0.33f, 0.53f, 0.82f, 1};
    Button("Button_News", menu, kItem, {-375, -345}, kBlue, "menu_news", 40);
    Button("Button_Link", menu, kItem, {-125, -345}, kBlue, "menu_link", 40);
    UiBuild::MusicSwitch(menu, kItem, {125, -345}, Language::LanguageService::Text("menu_music"), 40);
    Button("Button_Help_1", menu, kItem, {375, -345}, kBlue, "menu_help", 40);
}

void BuildExit(Transform* panel) {
    // The mask dims the home screen; the question sits on its own cover above it.
    UiBuild::Panel(MainPanel::kPanelMask, panel, {1920, 1080}, {}, kDim)->gameObject()->SetActive(false);
    Transform* exit = Dialog(MainPanel::kPanelExit, panel, {1000, 560});
    // The cover from Dialog is dim already. Together with the mask it would darken twice, leaving
    // a quarter of the brightness instead of half, so its own colour is made fully transparent.
    exit->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    UiBuild::Label("Text_Content", exit, {860, 220}, {0, 80}, Language::LanguageService::Text("is_exit"), 56, kInk);
    Button("Button_Back", exit, {150, 90}, {-400, 200}, UiBuild::kOrange, "back", 36);
    Button("Button_Ok", exit, {300, 110}, {-210, -170}, UiBuild::kRed, "exit_ok", 48);
    Button("Button_Cancel", exit, {300, 110}, {210, -170}, UiBuild::kGreen, "cancel", 48);
}

}  // namespace

void Build(engine::Scene&) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* root = UiBuild::Canvas("Canvas", 0);
    // The panel comes first: it sets the language before the captions are read.
    GameObject* panelObject = UiBuild::Node("MainPanel", root->transform(), {1920, 1080});
    auto* panel = panelObject->AddComponent<MainPanel>();
    Transform* t = panelObject->transform();

    // The order of these calls is the drawing order, back to front: the backdrop has to come
    // first, and the exit question last so that it can cover the other panels.
    UiBuild::Backdrop(t);
    BuildHome(t, *panel);
    BuildPads(t, *panel);
    BuildMapChooser(t, *panel);
    BuildMenu(t);
    UiBuild::NewsPageParts news = UiBuild::NewsPage(t);
    panel->menuSubPanel = news.page;
    panel->menuSubTitleText = news.title;
    panel->newsItemTemplate = news.rowTemplate;
    BuildExit(t);

    // The fader is an object of its own outside the canvas tree, so the panel gets a pointer to it
    // instead of finding it among its children.
    auto* fading = GameObject::Create("Fading")->AddComponent<Fading>();
    fading->fadeTime = 0.5f;
    panel->fading = fading;
}

void Register() { engine::SceneManager::Register(Define::SCENE_MAIN, Build); }

}  // namespace MainScene
