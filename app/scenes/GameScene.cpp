#include "app/scenes/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/utils/Define.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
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

const std::vector<std::string>& MedalNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* medal : {"hour", "day", "star", "symbol", "game", "coin"})
            for (const char* tier : {"bronze", "silver", "gold"})
                all.push_back(std::string("medal_") + medal + "_" + tier);
        all.emplace_back("medal_final");
        return all;
    }();
    return names;
}

engine::Image* Picture(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 position,
                       const std::string& sprite) {
    engine::Image* image = UiBuild::Panel(name, parent, size, position, kWhite);
    image->fillWithoutSprite = false;
    image->sprite = engine::SpriteLibrary::Get(sprite, size);
    return image;
}

engine::Button* PictureButton(const std::string& name, Transform* parent, engine::Vector2 position,
                              const std::string& sprite) {
    engine::Image* face = Picture(name, parent, {120, 120}, position, sprite);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

// A bar that grows to the right from its left end.
GameObject* Bar(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 leftCentre,
                engine::Color color) {
    engine::Image* bar = UiBuild::Panel(name, parent, size, leftCentre, color);
    bar->raycastTarget = false;
    bar->transform()->pivot = {0, 0.5f};
    return bar->gameObject();
}

engine::Animation* AnimationOf(GameObject* object, const engine::AnimationClipRef& clip, const std::string& name) {
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    if (name.empty())
        animation->clip = clip;
    else
        animation->AddClip(clip, name);
    return animation;
}

engine::AnimationClipRef StarScale() {
    auto clip = std::make_shared<engine::AnimationClip>("star_scale");
    clip->AnimateScale("", {{0, {0, 0, 1}}, {0.2f, {1.25f, 1.25f, 1}}, {0.35f, {1, 1, 1}}},
                       engine::Interpolation::Smooth);
    return clip;
}

engine::AnimationClipRef CoinTurn() {
    auto clip = std::make_shared<engine::AnimationClip>("coin_turn");
    clip->AnimateScale("", {{0, {1, 1, 1}}, {0.25f, {0.1f, 1, 1}}, {0.5f, {1, 1, 1}}, {0.75f, {0.1f, 1, 1}},
                            {1, {1, 1, 1}}});
    return clip;
}

engine::AnimationClipRef Flashing() {
    auto clip = std::make_shared<engine::AnimationClip>("flashing", engine::WrapMode::Loop);
    clip->AnimateScale("", {{0, {1, 1, 1}}, {0.4f, {1.12f, 1.12f, 1}}, {0.8f, {1, 1, 1}}},
                       engine::Interpolation::Smooth);
    return clip;
}

void BuildProgressBars(Transform* root, Game& host) {
    engine::Image* panel = UiBuild::Panel("Panel_Process", root, kBarPanel, {0, 480}, kTrack);
    Transform* t = panel->transform();
    const float left = -kBarPanel.x / 2 + kBarInset;
    host.progressBars[0] = Bar("Image_Right", t, {0, kBarHeight}, {left, 12}, kRight);
    host.progressBars[1] = Bar("Image_Wrong", t, {0, kBarHeight}, {left, -12}, kWrong);
    panel->gameObject()->SetActive(false);
}

void BuildResultPanel(Transform* root) {
    // Full screen: on the result screen nothing of the run below takes a tap.
    engine::Image* cover = UiBuild::Panel("Panel_Result", root, {6000, 6000}, {}, {0, 0, 0, 0.55f});
    Transform* panel = UiBuild::Panel("Panel", cover->transform(), {1100, 760}, {}, kPaper)->transform();

    UiBuild::Label("Text_Percent", panel, {600, 100}, {0, 270}, "0.0%", 72, kInk);
    Bar("Image_BarTrack", panel, kPercentBar, {-kPercentBar.x / 2, 180}, kTrack);
    Bar("Image_Bar", panel, kPercentBar, {-kPercentBar.x / 2, 180}, kGold)->SetActive(false);

    engine::AnimationClipRef starScale = StarScale();
    const float starX[] = {-230, 0, 230};
    const float starY[] = {20, 50, 20};
    for (int i = 0; i < 3; ++i) {
        engine::Image* starImage = Picture("Image_Star_" + std::to_string(i + 1), panel, {170, 170},
                                           {starX[i], starY[i]}, "star");
        AnimationOf(starImage->gameObject(), starScale, "star_scale");
        starImage->gameObject()->SetActive(false);
    }
    AnimationOf(Picture("Image_Coin", panel, {110, 110}, {-90, -130}, "coin")->gameObject(), CoinTurn(), "");
    UiBuild::Label("Text_Money", panel, {200, 110}, {60, -130}, "0", 72, kInk, engine::TextAnchor::MiddleLeft)
        ->gameObject()
        ->SetActive(false);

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
        if (std::string(c.name) == "Button_Next") AnimationOf(button, Flashing(), "flashing");
        button->SetActive(false);
    }
    cover->gameObject()->SetActive(false);
}

GameObject* BuildMedalTemplate(Transform* root) {
    engine::Image* medal = UiBuild::Panel("Image_Medal", root, {200, 200}, {}, kWhite);
    medal->fillWithoutSprite = false;
    medal->raycastTarget = false;
    engine::Image* symbol = UiBuild::Panel("Image_Symbol", medal->transform(), {90, 90}, {0, -10}, kWhite);
    symbol->fillWithoutSprite = false;
    symbol->raycastTarget = false;
    symbol->gameObject()->SetActive(false);
    medal->gameObject()->SetActive(false);
    return medal->gameObject();
}

}  // namespace

void Build(engine::Scene&) {
    GameObject* root = UiBuild::Canvas("Canvas", 10);
    Transform* t = root->transform();
    PictureButton("Button_Exit", t, {-880, 460}, "button_back");
    engine::Button* sound = PictureButton("Button_Sound", t, {880, 460}, "button_sound");
    sound->gameObject()->SetActive(false);

    auto* fading = root->AddComponent<Fading>();
    auto* host = root->AddComponent<Game>();
    host->fading = fading;
    host->blurShader = "Blur";
    host->questionSoundButton = sound;
    BuildProgressBars(t, *host);
    BuildResultPanel(t);
    host->medalTemplate = BuildMedalTemplate(t);
    host->symbolAtlas = engine::SpriteLibrary::Symbols();
    host->medalAtlas = engine::SpriteLibrary::Atlas("Sprite Atlas/Medal", MedalNames(), {200, 200});

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_GAME)) engine::SceneManager::Register(Define::SCENE_GAME, Build);
}

}  // namespace GameScene
