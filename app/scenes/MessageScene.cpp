/*
 * Builds the dialog's canvas, from the dimmed cover up to the framed box with its text and three
 * buttons, and offers the builder to the scene manager. The text starts empty and the buttons
 * hidden, so a freshly built dialog shows an empty box until MessagePanel fills it.
 */
#include "app/scenes/MessageScene.h"

#include "app/scenes/UiBuild.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MessageScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
constexpr engine::Color kBorder{0.55f, 0.38f, 0.2f, 1};
constexpr engine::Color kOk = UiBuild::kGreen;
constexpr engine::Color kCancel{0.93f, 0.56f, 0.24f, 1};
constexpr engine::Color kCaption = UiBuild::kWhite;
constexpr engine::Vector2 kButtonSize{300, 110};
constexpr float kButtonY = -200;

void AddButton(const char* name, engine::Transform* panel, float x, engine::Color color, const char* caption) {
    UiBuild::CaptionButton(name, panel, kButtonSize, {x, kButtonY}, color, caption, 48, kCaption)
        ->gameObject()
        ->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
    // 900 puts the dialog above the game canvas at 10 and below the loading cover at 1000.
    engine::GameObject* root = UiBuild::Canvas("MessagePanel", kSortingOrder);
    engine::Transform* t = root->transform();
    // Covers every aspect ratio and takes the taps meant for the screen below.
    UiBuild::Panel("Image_Mask", t, {6000, 6000}, {}, {0, 0, 0, 0.5f});

    // 16 larger than the paper both ways and made before it, so a rim of 8 stays visible on each
    // side.
    engine::Transform* border = UiBuild::Panel("Image_Border", t, {1136, 656}, {}, kBorder)->transform();
    border->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Transform* panel = UiBuild::Panel("Panel_Message", t, {1120, 640}, {}, kPaper)->transform();
    // The text box ends at 80 - 170 = -90 and the buttons begin at -200 + 55 = -145, so long text
    // keeps clear of them.
    engine::Text* content = UiBuild::Label("Text_Content", panel, {960, 340}, {0, 80}, "", 52, kInk);
    content->lineSpacing = 1.1f;

    AddButton("Button_Ok", panel, -210, kOk, "確定");
    AddButton("Button_Cancel", panel, 210, kCancel, "取消");
    // Ok and Cancel leave a gap from -60 to 60, while this one spans -150 to 150, so it overlaps
    // both and must not be shown together with them.
    AddButton("Button_Enter", panel, 0, kOk, "確定");

    // Inactive before its event system exists, so that it never becomes the current one on its own.
    engine::GameObject* eventSystem = engine::GameObject::Create("EventSystem", t);
    eventSystem->SetActive(false);
    eventSystem->AddComponent<engine::EventSystem>();

    // Attached last, when the children it works with already exist.
    root->AddComponent<MessagePanel>();
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_MESSAGE)) engine::SceneManager::Register(Define::SCENE_MESSAGE, Build);
}

}  // namespace MessageScene
