/*
 * Builds the account screen in code and registers that builder under Define::SCENE_LAUNCH. Build
 * makes the canvas, hangs LaunchPanel on a node and fills it with the pages; small helpers turn
 * text keys into captions and hints. The node names are a contract with LaunchPanel, whose Start
 * finds pages, fields and buttons by them, so a rename here has to be made there too.
 */
#include "app/screens/account/LaunchScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/account/LaunchPanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using UiBuild::kInk;
using UiBuild::kWhite;

namespace LaunchScene {

namespace {

constexpr Vector2 kFieldSize{720, 100};
constexpr int kFieldFont = 44;
constexpr engine::Color kBlue{0.33f, 0.53f, 0.82f, 1};

std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

void Button(const std::string& name, Transform* parent, Vector2 size, Vector2 position, engine::Color color,
            const std::string& captionKey, int fontSize = 44) {
    UiBuild::CaptionButton(name, parent, size, position, color, Say(captionKey), fontSize, kWhite);
}

void Field(const std::string& name, Transform* page, float y, const std::string& hintKey, bool password = false) {
    engine::InputField* field = UiBuild::Field(name, page, kFieldSize, {0, y}, Say(hintKey), kFieldFont);
    if (password) field->contentType = engine::InputField::ContentType::Password;
}

Transform* Page(const std::string& name, Transform* parent, Vector2 card, const std::string& titleKey) {
    return UiBuild::SlidingPage(name, parent, card, Say(titleKey), Say("back"));
}

// The two lower buttons are 440 wide and placed 490 apart (-245 and 245), which leaves a gap of
// 50.
void BuildLogin(Transform* parent) {
    Transform* page = Page(LaunchPanel::kPanelLogin, parent, {1060, 860}, "login_title");
    Field("InputField_Account", page, 180, "account_hint");
    Field("InputField_Password", page, 50, "password_hint", true);
    Button("Button_Login", page, {500, 110}, {0, -95}, UiBuild::kGreen, "login", 52);
    Button("Button_Register", page, {440, 100}, {-245, -265}, UiBuild::kOrange, "register", 40);
    Button("Button_Offline", page, {440, 100}, {245, -265}, kBlue, "offline", 40);
}

// The fields step down by 115 (270, 155, 40, -75); at a height of 100 that leaves 15 between them.
void BuildRegister(Transform* parent) {
    Transform* page = Page(LaunchPanel::kPanelRegister, parent, {1060, 1000}, "register_title");
    Field("InputField_Account", page, 270, "account_hint");
    Field("InputField_Password", page, 155, "password_len_hint", true);
    Field("InputField_Password_Check", page, 40, "password_check_hint", true);
    Field("InputField_LabCode", page, -75, "lab_code_optional");
    UiBuild::CheckBox("Toggle_Privacy", page, {-330, -195}, Say("privacy_agree"), 40);
    Button("Button_Privacy", page, {280, 80}, {200, -195}, kBlue, "privacy_read", 38);
    Button("Button_Next", page, {500, 110}, {0, -350}, UiBuild::kGreen, "next", 52);
    // The registration page stays hidden at first; SlidingPage::SlideIn activates it when it is
    // opened.
    page->gameObject()->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas_Launch", kSortingOrder);
    // The screen is loaded over another one, so an event system may already be there.
    UiBuild::EventSystemIfNone(root->transform());
    GameObject* panelObject = UiBuild::Node("LaunchPanel", root->transform(), {1920, 1080});
    auto* panel = panelObject->AddComponent<LaunchPanel>();
    Transform* t = panelObject->transform();
    UiBuild::Backdrop(t);
    BuildLogin(t);
    BuildRegister(t);
    UiBuild::PrivacyPage(t, Say("back"));

    // The fader is an object of its own, not a child of the canvas; the panel only keeps a
    // reference to it.
    auto* fading = GameObject::Create("Fading_Launch")->AddComponent<Fading>();
    fading->fadeTime = 0.5f;
    panel->fading = fading;
}

// Has to run before the scene is first loaded by its name.
void Register() { engine::SceneManager::Register(Define::SCENE_LAUNCH, Build); }

}  // namespace LaunchScene
