#include <string>

#include "app/game/minigames/listening/Game_T04.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T04's mine: the miner stands on the grass above a field of stone blocks
// cut into the earth, one cell (240 units) each; the world (viewer) holds the
// earth tiles (one tile, 8 cells, is the screen's width), the blocks, the
// miner, the cracks, the burst and the diamond, and moves to keep him in view. The cards stand on the screen around him:
// below, left, right and further out on both sides.

namespace {

constexpr engine::Color kSky{0.72f, 0.88f, 0.98f, 1};
constexpr engine::Color kGrass{0.42f, 0.72f, 0.32f, 1};
constexpr engine::Color kEarth{0.36f, 0.24f, 0.15f, 1};
constexpr engine::Color kStone{0.62f, 0.58f, 0.54f, 1};
constexpr engine::Color kCrack{0.2f, 0.16f, 0.14f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr float kCell = 240;
// The miner starts one cell above the first row of blocks, whose cells lie at the world's origin.
constexpr engine::Vector2 kMinerAt{0, kCell};
// The places: below the miner, left and right (clear of the cell he steps into), and further out.
constexpr engine::Vector2 kPlaces[] = {{0, -80}, {-440, kCell}, {440, kCell}, {-760, kCell}, {760, kCell}};
constexpr engine::Vector2 kHolder{180, 180};
// A soft halo that fades out past the holder's edge.
constexpr engine::Vector2 kGlow{300, 300};

engine::Image* Shape(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color) {
    engine::Image* image = UiBuild::Panel(name, parent, size, position, color);
    image->raycastTarget = false;
    return image;
}
engine::Image* Still(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, const std::string& sprite) {
    engine::Image* image = UiBuild::Picture(name, parent, size, position, sprite);
    image->raycastTarget = false;
    return image;
}

// The first earth tile, 8 x 6 cells, hanging from the grass line; bones and
// shells lie about in it off its centre, so a mirrored tile shows it is turned.
engine::GameObject* Tile(engine::Transform* ground) {
    engine::Image* tile = Shape("Tile", ground, {8 * kCell, 6 * kCell}, {}, kEarth);
    tile->transform()->pivot = {0.5f, 1};
    tile->transform()->localPosition = {};
    const std::pair<engine::Vector2, const char*> finds[] = {
        {{-520, -260}, "bone"}, {{310, -700}, "shell"}, {{-180, -980}, "stone"}, {{620, -380}, "shell"}};
    for (size_t i = 0; i < std::size(finds); ++i)
        Still("Image_Find_" + std::to_string(i), tile->transform(), {90, 90}, finds[i].first, finds[i].second);
    return tile->gameObject();
}

// The miner with his pickaxe in his arm, which swings about its hold.
void Miner(Game_T04& game, engine::Transform* viewer) {
    engine::GameObject* man = UiBuild::Node("Miner", viewer, {kCell, kCell}, kMinerAt);
    Still("Image_Miner", man->transform(), {200, 200}, {0, 0}, "miner");
    engine::GameObject* arm = UiBuild::Node("Arm", man->transform(), {120, 120}, {-80, -10});
    Still("Image_Pickaxe", arm->transform(), {130, 130}, {}, "pickaxe");
    game.manHandAnim = AppClips::Attach(arm, {"tunnel_hand_1", "tunnel_hand_2"});
    game.manObj = man;
}

}  // namespace

void Game_T04::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    auto* game = root->AddComponent<Game_T04>();
    game->colors = {engine::Color{0.96f, 0.76f, 0.42f, 1}, kSymbolInk, engine::Color{1, 0, 0, 1}};
    game->glowColors = {engine::Color{1, 0.88f, 0.3f, 0.95f}, engine::Color{1, 0.35f, 0.3f, 0.9f}};

    engine::GameObject* viewer = UiBuild::Node("Viewer", canvas, {10, 10});
    game->viewerObj = viewer;
    engine::Transform* world = viewer->transform();
    engine::GameObject* ground = UiBuild::Node("Ground", world, {10, 10}, {0, kCell / 2});
    game->bgObj = Tile(ground->transform());
    Shape("Image_Grass", world, {40000, 36}, {0, kCell / 2 + 18}, kGrass);
    Still("Image_Tree", world, {260, 260}, {-700, kCell / 2 + 130}, "tree");

    engine::GameObject* rocks = UiBuild::Node("Rocks", world, {10, 10});
    game->rockPanel = rocks;
    engine::Image* rock = Shape("Rock", rocks->transform(), {kCell - 6, kCell - 6}, {}, kStone);
    Still("Image_Rock", rock->transform(), {180, 180}, {}, "rock");
    rock->gameObject()->SetActive(false);
    game->rockObjs[0] = rock->gameObject();
    for (int k = 1; k <= 2; ++k) {
        engine::Image* crack =
            Still("Image_Crack_" + std::to_string(k), world, {170, 170}, {}, k == 1 ? "crack" : "cracks");
        crack->color = kCrack;
        crack->gameObject()->SetActive(false);
        game->rockObjs[k] = crack->gameObject();
    }
    Miner(*game, world);
    // The diamond shows over the miner who walks into its cell.
    engine::GameObject* diamond = UiBuild::Node("Diamond", world, {kCell, kCell});
    engine::Image* gem = Still("Image_Diamond", diamond->transform(), {150, 150}, {}, "diamond");
    game->daimondImage = gem;
    engine::Animation* shine = AppClips::Attach(gem->gameObject(), {});
    shine->clip = AppClips::Get("t04_diamond");
    game->daimondAnima = shine;
    diamond->SetActive(false);
    const char* gems[] = {"diamond", "ring", "crystal", "crown"};
    for (size_t k = 0; k < game->daimondSprites.size(); ++k)
        game->daimondSprites[k] = engine::SpriteLibrary::Get(gems[k], {150, 150});
    game->boomParticle =
        MiniGameScene::Burst("Burst", world, {0.55f, 0.45f, 0.38f, 1}, {0.4f, 0.32f, 0.26f, 0});

    engine::GameObject* panel = UiBuild::Node("Panel_Answer", canvas, {1920, 1080});
    game->answerMainPanel = panel;
    MiniGameScene::PrepareCards(game->cards);
    for (int k = 0; k < kCards; ++k) {
        engine::Button* button = MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(k), panel->transform(),
                                                        kPlaces[k], kSymbolInk);
        AppClips::AddTo(button->GetComponent<engine::Animation>(), {"answer_fadeout"});
        button->transform()->sizeDelta = kHolder;
        game->cards.Frame(k)->transform()->sizeDelta = kHolder;
        engine::Image* glow = UiBuild::Picture("Image_Glow", button->transform(), kGlow, {}, PlaceholderCast::kGlow);
        glow->raycastTarget = false;
        glow->transform()->SetAsFirstSibling();
        glow->gameObject()->SetActive(false);
        game->answerGlowImages[k] = glow;
    }
}
