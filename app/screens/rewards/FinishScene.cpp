/*
 * Builds the certificate screen as a widget tree and registers that builder under the scene's
 * name. Register hands Build to the SceneManager; Build creates the canvas root, a dimming mask, a
 * framed paper panel with trophy, ribbon, title and body text, and the back button. It ends by
 * adding a FinishPanel to the root and giving it the text and the button, so the behaviour lies in
 * that component.
 */
#include "app/screens/rewards/FinishScene.h"

#include "app/scenes/UiBuild.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace FinishScene {

namespace {

constexpr engine::Color kFrame{0.86f, 0.64f, 0.2f, 1};
constexpr engine::Color kRibbon{0.85f, 0.3f, 0.28f, 1};

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("FinishPanel", kSortingOrder);
    engine::Transform* t = root->transform();
    // Covers every aspect ratio and keeps taps from the screen below.
    UiBuild::Panel("Image_Mask", t, {6000, 6000}, {}, {0, 0, 0, 0.55f});
    // Twenty units larger than the paper panel on each side (1400 × 900 behind 1360 × 860), it
    // shows as a border.
    UiBuild::Panel("Image_Frame", t, {1400, 900}, {}, kFrame)->raycastTarget = false;
    engine::Transform* panel = UiBuild::Panel("Panel", t, {1360, 860}, {}, UiBuild::kPaper)->transform();

    engine::Image* trophy = UiBuild::Panel("Image_Trophy", panel, {170, 170}, {0, 310}, UiBuild::kWhite);
    trophy->fillWithoutSprite = false;
    trophy->raycastTarget = false;
    trophy->sprite = engine::SpriteLibrary::Get("trophy", {170, 170});
    UiBuild::Panel("Image_Ribbon", panel, {640, 96}, {0, 170}, kRibbon)->raycastTarget = false;
    UiBuild::Label("Text_Title", panel, {640, 96}, {0, 170}, "完成證書", 64, UiBuild::kWhite);

    engine::Text* text = UiBuild::Label("Text", panel, {1160, 400}, {0, -70},
                                        "完成這張地圖的所有關卡，\n就能得到這張證書！", 50, UiBuild::kInk);
    text->lineSpacing = 1.25f;

    engine::Button* back = UiBuild::CaptionButton("Button_Back", panel, {300, 110}, {0, -350}, UiBuild::kGreen,
                                                  "返回", 52, UiBuild::kWhite);

    auto* finish = root->AddComponent<FinishPanel>();
    finish->text = text;
    finish->backButton = back;
}

void Register() {
    // The check lets Register run more than once: a name already known keeps its builder.
    if (!engine::SceneManager::Exists(Define::SCENE_FINISH)) engine::SceneManager::Register(Define::SCENE_FINISH, Build);
}

}  // namespace FinishScene
