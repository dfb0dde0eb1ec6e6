/*
 * Builds the medal wall as a widget tree with every medal in its locked look. Build makes the
 * canvas, mask, board and tier counts, then a scrolling grid with one MedalPicture per slot and
 * tier, and lastly the hidden pop-up through BuildInfo. On the way it fills the references of the
 * MedalPanel on the root, which later lights the earned medals and opens the pop-up. The object
 * names are a contract, since that panel finds the pictures and their parts by path.
 */
#include "app/screens/rewards/MedalScene.h"

#include <string>

#include "app/game/MedalTable.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/rewards/MedalPanel.h"
#include "app/utils/Define.h"
#include "app/utils/Symbol.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace MedalScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
// A medal not won yet: a grey icon, a symbol medal at a low opacity.
constexpr engine::Color kLocked{0.45f, 0.45f, 0.45f, 1};
// MedalPanel has its own constant of this value for the pop-up; change both together.
constexpr float kLockedOpacity = 0.3f;
constexpr Vector2 kMedal{140, 140};

// Makes a picture that takes no taps, so that one on an icon, symbol or lock reaches the button
// beneath it.
engine::Image* Decor(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                     const std::string& sprite) {
    engine::Image* image = UiBuild::Picture(name, parent, size, position, sprite);
    image->raycastTarget = false;
    return image;
}

// A medal picture: a clear button around its icon "Image" and the lock mark "Image_Lock".
void MedalPicture(int n, Transform* list, const std::string& medal, const std::string& symbol) {
    // Transparent itself, it gives the button its graphic and a 140 × 140 area, wider than the 124
    // × 124 icon.
    engine::Image* face = UiBuild::Panel("Image_" + std::to_string(n), list, kMedal, {}, {1, 1, 1, 0});
    face->gameObject()->AddComponent<engine::Button>()->targetGraphic = face;
    engine::Image* icon = Decor("Image", face->transform(), {124, 124}, {}, medal);
    // A plain icon is greyed by its colour, which does not reach children; one with a symbol gets
    // a CanvasGroup, whose opacity covers icon and symbol together. MedalPanel tells the two apart
    // by whether the group is there.
    if (symbol.empty()) {
        icon->color = kLocked;
    } else {
        icon->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = kLockedOpacity;
        Decor("Image", icon->transform(), {56, 56}, {0, -12}, symbol)->color = kInk;
    }
    // Sits beside the icon, not under it, so the group's opacity leaves the lock at full strength.
    Decor("Image_Lock", face->transform(), {48, 48}, {44, -44}, "lock");
}

void BuildInfo(Transform* t, MedalPanel& panel) {
    GameObject* info = UiBuild::Panel("Panel_Info", t, {6000, 6000}, {}, {0, 0, 0, 0.5f})->gameObject();
    Transform* box = UiBuild::Panel("Panel", info->transform(), {1000, 640}, {}, kPaper)->transform();
    engine::Image* icon = Decor("Image_Icon", box, {260, 260}, {-280, 40}, "medal");
    // MedalPanel dims a locked medal in the pop-up through this group; without it, earned and
    // locked ones would look alike there.
    icon->gameObject()->AddComponent<engine::CanvasGroup>();
    panel.iconImage = icon;
    engine::Image* symbol = Decor("Image_Symbol", box, {118, 118}, {-280, 15}, "");
    symbol->gameObject()->SetActive(false);
    panel.symbolImage = symbol;
    panel.titleText = UiBuild::Label("Text_Title", box, {560, 120}, {180, 110}, "", 56, kInk);
    panel.infoText = UiBuild::Label("Text_Info", box, {560, 200}, {180, -40}, "", 44, kInk);
    panel.infoText->lineSpacing = 1.2f;
    Decor("Image_Lock", box, {64, 64}, {-180, -60}, "lock")->gameObject()->SetActive(false);
    // A direct child of the pop-up's root, where MedalPanel looks for it, although it appears on
    // the box.
    UiBuild::CaptionButton("Button_Back", info->transform(), {280, 100}, {0, -240}, UiBuild::kGreen, "知道了", 48,
                           kWhite);
    panel.infoPanel = info;
    info->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("MedalPanel", kSortingOrder);
    Transform* t = root->transform();
    UiBuild::Panel("Image_Mask", t, {6000, 6000}, {}, {0, 0, 0, 0.55f});
    UiBuild::Panel("Image_Board", t, {1760, 1000}, {}, kPaper);
    auto* panel = root->AddComponent<MedalPanel>();
    panel->backButton = UiBuild::PictureButton("Button_Back", t, {110, 110}, {-800, 420}, "back");
    UiBuild::Label("Text_Title", t, {600, 90}, {-420, 420}, "我的獎章", 64, kInk);
    const char* tiers[] = {"bronze", "silver", "gold"};
    for (int i = 0; i < 3; ++i) {
        const float x = 220.0f + 200 * i;
        Decor(std::string("Image_") + tiers[i], t, {80, 80}, {x, 420}, tiers[i]);
        // The index must follow the tier numbers, 0 bronze to 2 gold, because the panel writes its
        // counts by tier.
        panel->countTexts[i] = UiBuild::Label(std::string("Text_") + tiers[i], t, {100, 80}, {x + 90, 420}, "0", 52,
                                              kInk, engine::TextAnchor::MiddleLeft);
    }

    UiBuild::ScrollView list = UiBuild::VerticalScrollView("Scroll View", t, {1640, 820}, {0, -60});
    auto* grid = list.content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kMedal;
    grid->spacing = {36, 24};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Nine columns hold three slots of three tiers, so 42 slots fill 14 rows and the final medal
    // stands alone in the 15th. A row is 9 × 140 + 8 × 36 = 1548 wide, within the view's 1640.
    grid->constraintCount = 9;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 20, 20};
    const auto& symbols = Symbol::Table();
    for (int slot = 0; slot < MedalTable::kFinal; ++slot) {
        const bool symbolSlot = slot >= MedalTable::kFirstSymbol && slot <= MedalTable::kLastSymbol;
        // The table is indexed from 0 where the symbol slots start at kFirstSymbol; it must have
        // an entry for each slot up to kLastSymbol.
        const std::string symbol = symbolSlot ? symbols[slot - MedalTable::kFirstSymbol].second.image : "";
        // Tiers run from 1 here but from 0 in MedalPanel, which adds the 1 itself: both give
        // picture 16 for the bronze medal of slot 5.
        for (int tier = 1; tier <= 3; ++tier)
            MedalPicture(slot * 3 + tier, list.content, MedalTable::SpriteOf(MedalTable::NameOf(slot, tier)), symbol);
    }
    MedalPicture(MedalPanel::kPictureCount, list.content, MedalTable::NameOf(MedalTable::kFinal, 1), "");

    BuildInfo(t, *panel);
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_MEDAL)) engine::SceneManager::Register(Define::SCENE_MEDAL, Build);
}

}  // namespace MedalScene
