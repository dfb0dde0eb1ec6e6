/*
 * Builds the help screen's objects in code, with the templates that HelpPanel copies its pages and
 * dots from. Register ties Build to the scene name; on loading, Build lays out the parts and fills
 * the panel's fields. The objects' names are part of the contract, since HelpPanel finds the
 * scroll view, the two buttons and the finger by name.
 */
#include "app/screens/main/HelpScene.h"

#include <string>

#include "app/scenes/UiBuild.h"
#include "app/screens/main/HelpPanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace HelpScene {

namespace {

constexpr Vector2 kPage{kPageWidth, kPageHeight};
constexpr Vector2 kFinger{120, 120};

std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

// A help page: the picture filling the page, and its finger (hidden) above it.
GameObject* HelpPageTemplate(Transform* parent) {
    engine::Image* page = UiBuild::Panel("Image_Help", parent, kPage, {}, UiBuild::kWhite);
    // Neither the picture nor the finger takes touches, so a drag over them is left to the paging
    // view.
    page->raycastTarget = false;
    engine::Image* finger = UiBuild::Picture("Image", page->transform(), kFinger, {}, "finger");
    finger->raycastTarget = false;
    finger->gameObject()->SetActive(false);
    page->gameObject()->SetActive(false);
    return page->gameObject();
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas_Help", kSortingOrder);
    UiBuild::EventSystemIfNone(root->transform());
    GameObject* panelObject = UiBuild::Node("HelpPanel", root->transform(), {1920, 1080});
    auto* panel = panelObject->AddComponent<HelpPanel>();
    Transform* t = panelObject->transform();
    // The cover takes the taps meant for the screen below.
    UiBuild::Panel("Image_Cover", t, {6000, 6000}, {}, {0, 0, 0, 0.6f});
    UiBuild::Card("Image_Card", t, {1760, 1050});

    engine::PagingScrollView* view = UiBuild::PagingView("Scroll View", t, kPage, {0, 80}, 800);
    // The dots sit at y = -810 / 2 - 28 = -433, which is 28 below the lower edge of the page.
    UiBuild::Pagination(view, {0, -kPage.y / 2 - 28});
    panel->pageDotTemplate = UiBuild::PageDotTemplate(t);
    panel->helpPageTemplate = HelpPageTemplate(t);
    panel->infoText = UiBuild::Label("Text_Info", t, {1240, 110}, {-90, -440}, "", 44, UiBuild::kInk);
    // The order matters: finger 1 in the help tables takes the first sprite, finger 2 the second.
    panel->fingerSprites = {engine::SpriteLibrary::Get("finger", kFinger),
                            engine::SpriteLibrary::Get("finger_right", kFinger)};

    UiBuild::CaptionButton("Button_Back", t, {150, 90}, {-800, 455}, UiBuild::kOrange, Say("back"), 40, UiBuild::kWhite);
    UiBuild::CaptionButton("Button_Start", t, {240, 100}, {700, -440}, UiBuild::kGreen, Say("help_start"), 48,
                           UiBuild::kWhite);
}

void Register() { engine::SceneManager::Register(Define::SCENE_HELP, Build); }

}  // namespace HelpScene
