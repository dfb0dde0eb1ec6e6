/*
 * Builds the host's canvas in code and offers that builder to the scene manager. Build makes the
 * root canvas, hangs the buttons, bars, result panel and medal template under it, and gives the
 * Game component direct references to the bars, the sound button and the template.
 * BuildResultPanel returns and stores nothing, so its parts are reached through the hierarchy, and
 * their names and nesting act as an interface. Parts that belong to a later moment of the run are
 * built up front and left inactive.
 */
#include "app/scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/MedalTable.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/utils/Define.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Transform;

namespace GameScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
constexpr engine::Color kTrack{0.85f, 0.8f, 0.7f, 1};
constexpr engine::Color kRight = UiBuild::kGreen;
constexpr engine::Color kWrong{0.86f, 0.33f, 0.3f, 1};
constexpr engine::Color kGold{0.96f, 0.7f, 0.2f, 1};

// The progress bars: each question adds a unit of (width - 18) / total.
constexpr engine::Vector2 kBarPanel{620, 64};
constexpr float kBarInset = 9;
constexpr float kBarHeight = 22;
// The result panel's percent bar at its full width.
constexpr engine::Vector2 kPercentBar{800, 44};

// With ten questions a unit is (620 - 18) / 10 = 60.2, so the right and wrong bars start at width
// 0 and together never need more than 602.
void BuildProgressBars(Transform* root, Game& host) {
    engine::Image* panel = UiBuild::Panel("Panel_Process", root, kBarPanel, {0, 480}, kTrack);
    Transform* t = panel->transform();
    // -310 + 9 = -301, the inner left edge from which both bars grow.
    const float left = -kBarPanel.x / 2 + kBarInset;
    // Index 0 counts right answers and index 1 wrong ones. At 22 high and 12 off the middle, the
    // bars keep 2 between them and 9 to the panel's edge, the same as the inset.
    host.progressBars[0] = UiBuild::Bar("Image_Right", t, {0, kBarHeight}, {left, 12}, kRight);
    host.progressBars[1] = UiBuild::Bar("Image_Wrong", t, {0, kBarHeight}, {left, -12}, kWrong);
    panel->gameObject()->SetActive(false);
}

// Showing the cover brings up the paper, the percent label, the empty track and the coin. The gold
// bar, stars, money and buttons have their own inactive flags, so the result sequence must
// activate them one by one.
void BuildResultPanel(Transform* root) {
    // Full screen: on the result screen nothing of the run below takes a tap.
    engine::Image* cover = UiBuild::Panel("Panel_Result", root, {6000, 6000}, {}, {0, 0, 0, 0.55f});
    Transform* panel = UiBuild::Panel("Panel", cover->transform(), {1100, 760}, {}, kPaper)->transform();

    UiBuild::Label("Text_Percent", panel, {600, 100}, {0, 270}, "0.0%", 72, kInk);
    UiBuild::Bar("Image_BarTrack", panel, kPercentBar, {-kPercentBar.x / 2, 180}, kTrack);
    // Same place and size as the track and made after it, so at full width it covers the track
    // exactly.
    UiBuild::Bar("Image_Bar", panel, kPercentBar, {-kPercentBar.x / 2, 180}, kGold)->SetActive(false);

    const float starX[] = {-230, 0, 230};
    const float starY[] = {20, 50, 20};
    for (int i = 0; i < 3; ++i) {
        engine::Image* starImage = UiBuild::Picture("Image_Star_" + std::to_string(i + 1), panel, {170, 170},
                                                    {starX[i], starY[i]}, "star");
        AppClips::Attach(starImage->gameObject(), {"star_scale"});
        starImage->gameObject()->SetActive(false);
    }
    // The coin's turn is its default clip: the result sequence plays it without a name.
    AppClips::Attach(UiBuild::Picture("Image_Coin", panel, {110, 110}, {-90, -130}, "coin")->gameObject(), {})->clip =
        AppClips::Get("coin_turn");
    // Left-aligned, so a longer amount grows away from the coin instead of over it.
    UiBuild::Label("Text_Money", panel, {200, 110}, {60, -130}, "0", 72, kInk, engine::TextAnchor::MiddleLeft)
        ->gameObject()
        ->SetActive(false);

    // This node shares the name "Panel" with its parent, so a search by name has to go by path.
    Transform* buttons = UiBuild::Node("Panel", panel, {1000, 150}, {0, -280})->transform();
    struct Caption {
        const char* name;
        float x;
        engine::Color color;
        const char* text;
    };
    for (const Caption& c :
         {Caption{"Button_Main", -330, kTrack, "回地圖"}, Caption{"Button_Replay", 0, kGold, "再玩一次"},
          Caption{"Button_Next", 330, kRight, "下一關"}}) {
        GameObject* button = UiBuild::CaptionButton(c.name, buttons, {290, 120}, {c.x, 0}, c.color, c.text, 48, kWhite)
                                 ->gameObject();
        // The name is a const char*; without the std::string, == would compare addresses.
        if (std::string(c.name) == "Button_Next") AppClips::Attach(button, {"flashing"});
        button->SetActive(false);
    }
    cover->gameObject()->SetActive(false);
}

GameObject* BuildMedalTemplate(Transform* root) {
    // Neither image has a sprite yet, and with the fill off no plain white square shows until one
    // is set.
    engine::Image* medal = UiBuild::Panel("Image_Medal", root, {200, 200}, {}, kWhite);
    medal->fillWithoutSprite = false;
    medal->raycastTarget = false;
    engine::Image* symbol = UiBuild::Panel("Image_Symbol", medal->transform(), {90, 90}, {0, -10}, kWhite);
    symbol->fillWithoutSprite = false;
    symbol->raycastTarget = false;
    // Hidden separately from the medal, so a medal without a symbol of its own needs no extra
    // step.
    symbol->gameObject()->SetActive(false);
    medal->gameObject()->SetActive(false);
    return medal->gameObject();
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas", 10);
    Transform* t = root->transform();
    UiBuild::PictureButton("Button_Exit", t, {120, 120}, {-880, 460}, "button_back");
    engine::Button* sound = UiBuild::PictureButton("Button_Sound", t, {120, 120}, {880, 460}, "button_sound");
    sound->gameObject()->SetActive(false);

    auto* fading = root->AddComponent<Fading>();
    // The references below are set once AddComponent has returned, so they are still unset while
    // the component is being attached.
    auto* host = root->AddComponent<Game>();
    host->fading = fading;
    host->blurShader = "Blur";
    host->questionSoundButton = sound;
    BuildProgressBars(t, *host);
    BuildResultPanel(t);
    host->medalTemplate = BuildMedalTemplate(t);
    // SymbolAtlas registers the placeholder cast, medal pictures included, before the medal atlas
    // asks for those names.
    host->symbolAtlas = PlaceholderCast::SymbolAtlas();
    host->medalAtlas = engine::SpriteLibrary::Atlas("Sprite Atlas/Medal", MedalTable::SpriteNames(), {200, 200});

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_GAME)) engine::SceneManager::Register(Define::SCENE_GAME, Build);
}

}  // namespace GameScene
