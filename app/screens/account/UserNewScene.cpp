/*
 * Builds the new-learner screen in code and registers the builder under Define::SCENE_USER_NEW.
 * BuildForm lays out rows with a caption at kLabelX and a control around kControlX, using helpers
 * for the sex toggles and the birth-year list. UserNewPanel::Start finds the controls by the names
 * given here, and its ChooseSex looks for the toggles' children "Background" and "Label", so these
 * names must match on both sides.
 */
#include "app/screens/account/UserNewScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/account/UserNewPanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using UiBuild::kInk;
using UiBuild::kWhite;

namespace UserNewScene {

namespace {

// With positions taken as centres, a caption 260 wide ends at -330 + 130 = -200 and a control 600
// wide starts at 110 - 300 = -190, which leaves 10 between them.
constexpr float kLabelX = -330;
constexpr float kControlX = 110;
constexpr Vector2 kControl{600, 100};
constexpr int kFont = 44;
constexpr engine::Color kBlue{0.33f, 0.53f, 0.82f, 1};
// The face of a chosen sex toggle, once its background is hidden.
constexpr engine::Color kChosen{0.45f, 0.3f, 0.16f, 1};

std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

// A row's caption at the left of its control.
void RowLabel(Transform* page, float y, const std::string& key) {
    UiBuild::Label("Text_" + key, page, {260, 90}, {kLabelX, y}, Say(key), kFont, kInk, engine::TextAnchor::MiddleRight);
}

// A sex toggle: its own face shows while it is chosen (with the label in the
// highlight colour), its "Background" covers that face while it is not.
void SexToggle(int number, Transform* page, float x, float y, const std::string& captionKey) {
    // Three toggles 186 wide at steps of 207 span 2 * 207 + 186 = 600, the width of the other
    // controls.
    constexpr Vector2 kSize{186, 100};
    engine::Image* face = UiBuild::Panel("Toggle_" + std::to_string(number), page, kSize, {x, y}, kChosen);
    // The cover takes no taps itself, so they land on the toggle's face.
    UiBuild::Panel("Background", face->transform(), kSize, {}, UiBuild::kGreen)->raycastTarget = false;
    UiBuild::Label("Label", face->transform(), kSize, {}, Say(captionKey), kFont, kWhite);
    auto* toggle = face->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // A chosen toggle takes no taps but keeps its look.
    toggle->colors.disabledColor = kWhite;
    // Built switched off; UserNewPanel::Start switches the first one on.
    toggle->SetIsOnWithoutNotify(false);
}

// The birth-year drop-down: the chosen year and an arrow on a white face.
void YearDropdown(Transform* page, float y) {
    engine::Image* border = UiBuild::Panel("Dropdown_Year", page, kControl, {kControlX, y}, UiBuild::kBorder);
    // The face is 8 smaller each way, so a border of 4 shows on every side.
    UiBuild::Panel("Image_Face", border->transform(), {kControl.x - 8, kControl.y - 8}, {}, kWhite)->raycastTarget = false;
    auto* dropdown = border->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = border;
    // The caption stays empty until UserNewPanel::Start fills in the years. It is 480 wide around
    // -36 and so ends at 204, just short of the arrow, which starts at 250 - 40 = 210.
    dropdown->captionText = UiBuild::Label("Label", border->transform(), {kControl.x - 120, kControl.y - 8}, {-36, 0}, "",
                                           kFont, kInk, engine::TextAnchor::MiddleLeft);
    UiBuild::Label("Arrow", border->transform(), {80, kControl.y - 8}, {kControl.x / 2 - 50, 0}, "▼", 36, UiBuild::kBorder);
    dropdown->itemHeight = 80;
    dropdown->itemFontSize = 44;
}

// The rows are 120 apart (270, 150, 30, -90), which leaves 20 between controls 100 high.
void BuildForm(Transform* parent) {
    Transform* page = UiBuild::SlidingPage(UserNewPanel::kPanelUserNew, parent, {1240, 1000}, Say("user_new"), Say("back"));
    RowLabel(page, 270, "user_name");
    UiBuild::Field("InputField_Account", page, kControl, {kControlX, 270}, Say("user_name_hint"), kFont);
    RowLabel(page, 150, "user_code");
    engine::InputField* code =
        UiBuild::Field("InputField_Password", page, kControl, {kControlX, 150}, Say("user_code_hint"), kFont);
    // The learner types this code later on a pad of the digits 0 to 9.
    code->contentType = engine::InputField::ContentType::IntegerNumber;
    RowLabel(page, 30, "user_sex");
    const char* sexes[] = {"user_sex_1", "user_sex_2", "user_sex_3"};
    // Names count from 1 and the index from 0, so "Toggle_1" is stored as sex 0. The toggles stand
    // at -97, 110 and 317, centred on kControlX.
    for (int k = 0; k < UserNewPanel::kSexCount; ++k)
        SexToggle(k + 1, page, kControlX - 207 + 207.0f * k, 30, sexes[k]);
    RowLabel(page, -90, "user_birth");
    YearDropdown(page, -90);
    UiBuild::CheckBox("Toggle_Privacy", page, {-330, -215}, Say("privacy_agree"), 40);
    UiBuild::CaptionButton("Button_Privacy", page, {280, 80}, {200, -215}, kBlue, Say("privacy_read"), 38, kWhite);
    UiBuild::CaptionButton("Button_Add", page, {500, 110}, {0, -370}, UiBuild::kGreen, Say("user_add"), 52, kWhite);
}

}  // namespace

// The panel component is added before its pages exist, so its Start, which looks them up, must not
// run until they have been built.
void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas_UserNew", kSortingOrder);
    UiBuild::EventSystemIfNone(root->transform());
    GameObject* panelObject = UiBuild::Node("UserNewPanel", root->transform(), {1920, 1080});
    auto* panel = panelObject->AddComponent<UserNewPanel>();
    Transform* t = panelObject->transform();
    UiBuild::Backdrop(t);
    BuildForm(t);
    UiBuild::PrivacyPage(t, Say("back"));

    // The fader stands outside the canvas as an object of its own; the panel only refers to it.
    auto* fading = GameObject::Create("Fading_UserNew")->AddComponent<Fading>();
    fading->fadeTime = 0.5f;
    panel->fading = fading;
}

void Register() { engine::SceneManager::Register(Define::SCENE_USER_NEW, Build); }

}  // namespace UserNewScene
