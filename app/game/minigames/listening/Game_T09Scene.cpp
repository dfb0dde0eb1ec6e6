#include <tuple>

#include "app/game/minigames/listening/Game_T09.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T09's meadow: five rabbit holes in a row over the grass. In each hole a
// rabbit waits to jump up; its card stands above it, held up over its head.
// The glad and the sad rabbit answering a tap are moved to the tapped hole.

namespace {

constexpr engine::Color kSky{0.8f, 0.92f, 0.99f, 1};
constexpr engine::Color kMeadow{0.58f, 0.8f, 0.4f, 1};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr float kHoleX[] = {-720, -360, 0, 360, 720};
// The holes dip and rise a little along the row.
constexpr float kHoleY[] = {-290, -330, -290, -330, -290};
constexpr engine::Vector2 kRabbitSize{220, 220};
// The rabbit's resting place above its hole's mouth, and the card over its head.
constexpr float kRabbitY = 20;
constexpr float kCardY = 260;
constexpr float kCardScale = 0.8f;

// A rabbit picture whose clips move it about its stand (its parent, the hole's place).
engine::Animation* AddRabbit(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          const std::string& sprite, std::initializer_list<const char*> clips) {
    engine::GameObject* stand = UiBuild::Node(name, parent, kRabbitSize, position);
    engine::Image* rabbit = UiBuild::Picture("Image_Rabbit", stand->transform(), kRabbitSize, {}, sprite);
    rabbit->raycastTarget = false;
    return AppClips::Attach(rabbit->gameObject(), clips);
}

}  // namespace

void Game_T09::BuildScene(engine::Scene&) {
    engine::GameObject* root = MiniGameScene::Begin(kSky);
    engine::Transform* canvas = root->transform();
    UiBuild::Panel("Image_Meadow", canvas, {1920, 640}, {0, -220}, kMeadow)->raycastTarget = false;

    auto* game = root->AddComponent<Game_T09>();
    MiniGameScene::PrepareCards(game->cards);
    for (int h = 0; h < kHoles; ++h) {
        engine::GameObject* hole =
            UiBuild::Node("Hole_" + std::to_string(h), canvas, {340, 300}, {kHoleX[h], kHoleY[h]});
        UiBuild::Picture("Image_Hole", hole->transform(), {280, 80}, {0, -70}, PlaceholderCast::kGopherHole)
            ->raycastTarget = false;
        engine::Animation* rabbit =
            AddRabbit("Rabbit", hole->transform(), {0, kRabbitY}, "bunny", {"rabbit_jump", "rabbit_down"});
        rabbit->gameObject()->SetActive(false);
        game->rabbitAnims[h] = rabbit;
        engine::Button* card = MiniGameScene::AddCard(game->cards, "Card", hole->transform(), {0, kCardY}, kSymbolInk);
        card->transform()->localScale = {kCardScale, kCardScale, 1};
        AppClips::AddTo(card->GetComponent<engine::Animation>(), {"answer_fadeout"});
    }
    // Over every hole, the rabbits that answer a tap.
    for (auto [name, sprite, anim] : {std::tuple{"RabbitRight", "gladbunny", &game->rabbitRightAnim},
                                      std::tuple{"RabbitWrong", "sadbunny", &game->rabbitWrongAnim}}) {
        engine::Animation* answerer = AddRabbit(name, canvas, {}, sprite, {"rabbit_down"});
        answerer->transform()->parent()->gameObject()->SetActive(false);
        *anim = answerer;
    }
}
