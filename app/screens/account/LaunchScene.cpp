#include "app/screens/account/LaunchScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/account/LaunchPanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/anim/Animation.h"
#include "app/scenes/AppClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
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

// A page: a card with its title and back button, able to slide and fade.
Transform* Page(const std::string& name, Transform* parent, Vector2 card, const std::string& titleKey) {
    GameObject* page = UiBuild::Node(name, parent, {1920, 1080});
    page->AddComponent<engine::CanvasGroup>();
    auto* animation = page->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    AppClips::AddTo(animation,
                               {"page_left_fadeout", "page_right_fadein", "page_right_fadeout", "page_left_fadein"});
    Transform* t = page->transform();
    UiBuild::Card("Image_Card", t, card);
    const float top = card.y / 2 - 80;
    UiBuild::Label("Text_Title", t, {card.x - 440, 100}, {0, top}, Say(titleKey), 64, kInk);
    Button("Button_Back", t, {170, 90}, {-card.x / 2 + 130, top}, UiBuild::kOrange, "back", 40);
    return t;
}

void BuildLogin(Transform* parent) {
    Transform* page = Page(LaunchPanel::kPanelLogin, parent, {1060, 860}, "login_title");
    Field("InputField_Account", page, 180, "account_hint");
    Field("InputField_Password", page, 50, "password_hint", true);
    Button("Button_Login", page, {500, 110}, {0, -95}, UiBuild::kGreen, "login", 52);
    Button("Button_Register", page, {440, 100}, {-245, -265}, UiBuild::kOrange, "register", 40);
    Button("Button_Offline", page, {440, 100}, {245, -265}, kBlue, "offline", 40);
}

void BuildRegister(Transform* parent) {
    Transform* page = Page(LaunchPanel::kPanelRegister, parent, {1060, 1000}, "register_title");
    Field("InputField_Account", page, 270, "account_hint");
    Field("InputField_Password", page, 155, "password_len_hint", true);
    Field("InputField_Password_Check", page, 40, "password_check_hint", true);
    Field("InputField_LabCode", page, -75, "lab_code_optional");
    UiBuild::CheckBox("Toggle_Privacy", page, {-330, -195}, Say("privacy_agree"), 40);
    Button("Button_Privacy", page, {280, 80}, {200, -195}, kBlue, "privacy_read", 38);
    Button("Button_Next", page, {500, 110}, {0, -350}, UiBuild::kGreen, "next", 52);
    page->gameObject()->SetActive(false);
}

void BuildPrivacy(Transform* parent) {
    constexpr Vector2 kCard{1500, 940};
    constexpr Vector2 kView{1380, 700};
    Transform* page = Page(LaunchPanel::kPanelPrivacy, parent, kCard, "privacy_title");
    UiBuild::ScrollView view = UiBuild::VerticalScrollView("Scroll View", page, kView, {0, -70});
    engine::Text* text = UiBuild::Label("Text", view.content, {kView.x - 60, 0}, {0, -20}, "", 40, kInk,
                                        engine::TextAnchor::UpperLeft);
    text->transform()->pivot = {0.5f, 1};
    text->lineSpacing = 1.15f;
    text->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    page->gameObject()->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas_Launch", kSortingOrder);
    UiBuild::EventSystemIfNone(root->transform());
    GameObject* panelObject = UiBuild::Node("LaunchPanel", root->transform(), {1920, 1080});
    auto* panel = panelObject->AddComponent<LaunchPanel>();
    Transform* t = panelObject->transform();
    UiBuild::Backdrop(t);
    BuildLogin(t);
    BuildRegister(t);
    BuildPrivacy(t);

    auto* fading = GameObject::Create("Fading_Launch")->AddComponent<Fading>();
    fading->fadeTime = 0.5f;
    panel->fading = fading;
}

void Register() { engine::SceneManager::Register(Define::SCENE_LAUNCH, Build); }

}  // namespace LaunchScene
