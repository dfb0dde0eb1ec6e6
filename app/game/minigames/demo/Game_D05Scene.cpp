#include <initializer_list>
#include <string>
#include <utility>

#include "app/game/minigames/demo/DemoSceneKit.h"
#include "app/game/minigames/demo/Game_D05.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// D05's meadow in four burrows, two by two, each a scene of its own drawn at
// half size: the card in the sky, the groundhog on its hole and, below the
// grass, the tunnel it digs. A burrow comes to the middle at full size for
// its dig. The end menu's buttons stand where the four burrows meet.

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// The dark earth of the burrows' borders, which also shows between them.
constexpr engine::Color kBetween{0.24f, 0.16f, 0.1f, 1};
constexpr engine::Color kSky{0.82f, 0.93f, 0.99f, 1};
constexpr engine::Color kGrass{0.45f, 0.74f, 0.33f, 1};
constexpr engine::Color kEarth{0.63f, 0.45f, 0.28f, 1};
constexpr engine::Color kTunnel{0.3f, 0.2f, 0.12f, 1};
constexpr engine::Color kFlash{1, 0.84f, 0.25f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr Vector2 kBurrowSize{1920, 1080};
// Inside a burrow's border.
constexpr Vector2 kInnerSize{1880, 1040};
constexpr Vector2 kBurrowAt[] = {{-480, 270}, {480, 270}, {-480, -270}, {480, -270}};
// In a burrow: the grass line at y 20, the card in the sky to the left, the hole to the right.
constexpr float kGrassLine = 20;
constexpr Vector2 kCardAt{-300, 240};
constexpr Vector2 kFlashSize{300, 540};
constexpr Vector2 kHoleAt{330, kGrassLine};
constexpr Vector2 kGroundhogSize{280, 280};
constexpr Vector2 kDiggerSize{300, 150};
constexpr Vector2 kTunnelSize{240, 470};
// The groundhog digs from just below its hole.
constexpr float kDiggerStart = -40;
// Cards lifted above the blur at the end menu, skip over a burrow in the middle, the black cover above all.
constexpr int kLiftedCardOrder = 10;
constexpr int kSkipOrder = 15;
constexpr int kBlackOrder = 20;

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

engine::Image* Scenery(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                       engine::Color color) {
    engine::Image* image = UiBuild::Panel(name, parent, size, position, color);
    image->raycastTarget = false;
    return image;
}

engine::Image* Figure(const std::string& name, Transform* parent, Vector2 size, const std::string& sprite) {
    engine::Image* image = UiBuild::Picture(name, parent, size, {}, sprite);
    image->raycastTarget = false;
    return image;
}

// An animator on the picture whose states are clips of the same names, the
// first the default; each state with a value (not -1) plays when "State" takes it.
engine::Animator* AddAnimator(GameObject* picture, std::initializer_list<std::pair<const char*, int>> states) {
    auto* animator = picture->AddComponent<engine::Animator>();
    for (const auto& [state, value] : states) {
        animator->AddState(state, AppClips::Get(state));
        if (value >= 0) animator->AddTransition("State", value, state);
    }
    return animator;
}

// Behind the hole's front: the tunnel, dug out downwards from the hole, and the digger in it.
void BuildTunnel(Game_D05& demo, Transform* inside) {
    GameObject* tunnel = Hidden(UiBuild::Node("Tunnel", inside, kTunnelSize, kHoleAt));
    demo.tunnelPanels.emplace_back(tunnel);
    engine::Image* dug = Scenery("Image_Tunnel", tunnel->transform(), kTunnelSize, {}, kTunnel);
    dug->transform()->pivot = {0.5f, 1};
    dug->transform()->localScale = {1, 0, 1};
    demo.tunnelAnims.emplace_back(AppClips::AttachDefault(dug->gameObject(), "tunnel_dig", false));

    // The digging clip moves the digger about its stand, just below the hole.
    GameObject* stand = UiBuild::Node("Digger", inside, kDiggerSize, {kHoleAt.x, kHoleAt.y + kDiggerStart});
    GameObject* digging = Hidden(UiBuild::Node("Digging", stand->transform(), kDiggerSize));
    demo.groundhogDiggingAnims.emplace_back(AppClips::AttachDefault(digging, "groundhog_dig", false));
    engine::Image* digger = Figure("Image", digging->transform(), kDiggerSize, "digging");
    demo.groundhogDiggingAnimators.emplace_back(
        AddAnimator(digger->gameObject(), {{"groundhog_still", 0}, {"groundhog_digging", 1}}));
}

// The groundhog on its hole: the holder, the groundhog that leaps and dives
// (standing up again whenever it is shown) and its picture, whose animator breathes and tucks it in.
void BuildGroundhog(Game_D05& demo, Transform* inside) {
    GameObject* holder = Hidden(UiBuild::Node("Holder", inside, kGroundhogSize,
                                              {kHoleAt.x, kGrassLine + kGroundhogSize.y / 2 - 10}));
    GameObject* groundhog = UiBuild::Node("Groundhog", holder->transform(), kGroundhogSize);
    groundhog->AddComponent<engine::CanvasGroup>();
    engine::Animation* leaps = AppClips::AttachDefault(groundhog, "groundhog_rest", true);
    AppClips::AddTo(leaps, {"groundhog_jump"});
    demo.groundhogAnims.emplace_back(leaps);
    engine::Image* face = Figure("Image", groundhog->transform(), kGroundhogSize, "groundhog");
    demo.groundhogAnimators.emplace_back(AddAnimator(face->gameObject(), {{"groundhog_idle", -1}, {"groundhog_tuck", 2}}));
}

void BuildBurrow(Game_D05& demo, Transform* canvas, int k) {
    GameObject* burrow = UiBuild::Node("Burrow_" + std::to_string(k), canvas, kBurrowSize, kBurrowAt[k]);
    burrow->transform()->localScale = {Game_D05::kHomeScale, Game_D05::kHomeScale, 1};
    demo.panelObjs.emplace_back(burrow);
    Transform* inside = burrow->transform();
    // Its own border, so that in the middle it hides the burrows behind it to the edge.
    Scenery("Image_Border", inside, kBurrowSize, {}, kBetween);
    Scenery("Image_Sky", inside, kInnerSize, {}, kSky);
    const float earthHeight = kInnerSize.y / 2 + kGrassLine;
    Scenery("Image_Earth", inside, {kInnerSize.x, earthHeight}, {0, kGrassLine - earthHeight / 2}, kEarth);
    engine::Image* cloud = Figure("Image_Cloud", inside, {300, 200}, "cloud");
    cloud->transform()->localPosition = {560, 400, 0};
    demo.bgAnims.emplace_back(AppClips::AttachDefault(cloud->gameObject(), "answer_floating", true));

    engine::Image* flash = Scenery("Image_Flash", inside, kFlashSize, kCardAt, kFlash);
    demo.frameAnims.emplace_back(AppClips::Attach(Hidden(flash->gameObject()), {"flashing_2"}));
    GameObject* mount = DemoSceneKit::AddCard(demo, "Card", inside, kCardAt, kSymbolInk);
    DemoSceneKit::SetHolderClip(mount, "answer_success");
    mount->AddComponent<engine::Canvas>()->sortingOrder = kLiftedCardOrder;

    BuildTunnel(demo, inside);
    Scenery("Image_Grass", inside, {kInnerSize.x, 60}, {0, kGrassLine}, kGrass);
    Figure("Image_Hole", inside, {340, 100}, PlaceholderCast::kGopherHole)->transform()->localPosition = {
        kHoleAt.x, kHoleAt.y, 0};
    BuildGroundhog(demo, inside);
}

}  // namespace

void Game_D05::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kBetween);
    Transform* canvas = root->transform();
    auto* demo = root->AddComponent<Game_D05>();
    MiniGameScene::PrepareCards(demo->cards, PlaceholderCast::kLitCardFrame);
    for (int k = 0; k < kBurrows; ++k) BuildBurrow(*demo, canvas, k);

    demo->sleepTemplate = Hidden(Figure("Image_Asleep", canvas, {360, 360}, "asleep")->gameObject());

    DemoSceneKit::BuildBlur(canvas, *demo);
    DemoSceneKit::BuildMenuButtons(canvas, *demo, {{-120, 0}, {120, 0}});
    // Skip stays in sight over a burrow in the middle.
    auto* skipLayer = demo->skipButton->gameObject()->AddComponent<engine::Canvas>();
    skipLayer->overrideSorting = true;
    skipLayer->sortingOrder = kSkipOrder;
    // The black cover only darkens: the end menu shows under its fade-out and takes taps at once.
    engine::Image* black = Scenery("Image_Black", canvas, {1920, 1080}, {}, {0, 0, 0, 1});
    auto* cover = black->gameObject()->AddComponent<engine::Canvas>();
    cover->overrideSorting = true;
    cover->sortingOrder = kBlackOrder;
    demo->blackAnim = AppClips::Attach(Hidden(black->gameObject()), {"car_black_1", "car_black_2"});
}
