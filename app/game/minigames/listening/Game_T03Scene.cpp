#include "app/game/minigames/listening/Game_T03.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// T03's race track: three grass lanes from the start line on the left to the
// goal line, the card places beyond the goal (one per lane, and two more in
// the top and bottom lanes), a dog at the start of each lane. The finale's
// run ends off the right edge; the podium then covers the track.

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

constexpr engine::Color kSky{0.78f, 0.9f, 0.98f, 1};
constexpr engine::Color kLaneLight{0.6f, 0.82f, 0.42f, 1};
constexpr engine::Color kLaneDark{0.52f, 0.75f, 0.36f, 1};
constexpr engine::Color kChalk{1, 1, 1, 0.9f};
constexpr engine::Color kSymbolInk{0.27f, 0.2f, 0.14f, 1};
constexpr engine::Color kMainColor{0.85f, 0.45f, 0.15f, 1};
constexpr engine::Color kWrongInk{1, 0, 0, 1};
constexpr engine::Color kPodiumSky{0.98f, 0.93f, 0.78f, 1};

constexpr float kLaneY[] = {240, -20, -280};
constexpr float kLaneHeight = 260;
constexpr float kStartX = -780;
constexpr float kStartLineX = -660;
constexpr float kGoalX = 300;
constexpr float kEndX = 1150;
// The places: 0 to 2 one per lane, 3 in the top lane and 4 in the bottom one.
constexpr Vector2 kPlaceAt[] = {{560, kLaneY[0]}, {560, kLaneY[1]}, {560, kLaneY[2]}, {800, kLaneY[0]},
                               {800, kLaneY[2]}};
constexpr Vector2 kDogSize{200, 200};
// A flag stands just past the goal, above its lane's dog.
constexpr Vector2 kFlagOffset{130, 80};
constexpr Vector2 kFlagSize{110, 110};
constexpr const char* kMedals[] = {"gold", "silver", "bronze"};
// The podium's blocks by rank: centre x, height; each block's spot is on top of it.
constexpr float kBlockX[] = {0, -420, 420};
constexpr float kBlockHeight[] = {300, 200, 120};
constexpr float kBlockWidth = 380;
constexpr float kFloorY = -400;
constexpr engine::Color kBlockColor[] = {{0.98f, 0.8f, 0.25f, 1}, {0.8f, 0.82f, 0.86f, 1}, {0.86f, 0.58f, 0.34f, 1}};

engine::Image* Still(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

// A dog: its normal look (child 0: the rocking body, the bounding dog and the
// dust at its heels) and its wrong look, both facing the goal.
void AddDog(Game_T03& game, int lane, Transform* parent) {
    GameObject* dog = UiBuild::Node("Dog_" + std::to_string(lane), parent, kDogSize, {kStartX, kLaneY[lane] - 10});
    GameObject* look = UiBuild::Node("Look", dog->transform(), kDogSize);
    engine::Animation* body = AppClips::Attach(look, {});
    body->clip = AppClips::Get("dog_run");

    engine::Image* dust = Still(UiBuild::Picture("Image_Dust", look->transform(), {90, 90}, {-110, -60}, "smoke"));
    dust->color.a = 0;
    engine::Image* picture = Still(UiBuild::Picture("Image_Dog", look->transform(), kDogSize, {}, "dog"));
    picture->transform()->localEulerAngles = {0, 180, 0};
    engine::Image* wrong = Still(UiBuild::Picture("Image_DogWrong", dog->transform(), kDogSize, {}, "saddog"));
    wrong->transform()->localEulerAngles = {0, 180, 0};
    wrong->gameObject()->SetActive(false);

    game.dogObjs[lane] = dog;
    game.dogWrongObjs[lane] = wrong->gameObject();
    game.dogAnims[3 * lane] = AppClips::Attach(picture->gameObject(), {"dog_foot_1_1"});
    game.dogAnims[3 * lane + 1] = AppClips::Attach(dust->gameObject(), {"dog_foot_1_2"});
    game.dogAnims[3 * lane + 2] = body;
}

void AddTrack(Transform* canvas) {
    for (int lane = 0; lane < Game_T03::kLanes; ++lane)
        Still(UiBuild::Panel("Image_Lane_" + std::to_string(lane), canvas, {1920, kLaneHeight - 8},
                             {0, kLaneY[lane]}, lane % 2 ? kLaneDark : kLaneLight));
    const float trackHeight = kLaneHeight * Game_T03::kLanes;
    const float trackY = kLaneY[1];
    Still(UiBuild::Panel("Image_Start", canvas, {14, trackHeight}, {kStartLineX, trackY}, kChalk));
    Still(UiBuild::Panel(Game_T03::kGoalName, canvas, {24, trackHeight}, {kGoalX, trackY}, kChalk));
    Still(UiBuild::Picture("Image_Finish", canvas, {110, 110}, {kGoalX, kLaneY[2] - kLaneHeight / 2 - 60}, "finish"));
    UiBuild::Node(Game_T03::kEndName, canvas, {1, 1}, {kEndX, trackY});
}

// The podium over the whole track: the trophy, and a block per rank with its medal and its dog's spot on top.
GameObject* AddPodium(Game_T03& game, Transform* canvas) {
    engine::Image* panel = UiBuild::Panel("Panel_Final", canvas, {1920, 1080}, {}, kPodiumSky);
    Transform* podium = panel->transform();
    Still(UiBuild::Picture("Image_Trophy", podium, {200, 200}, {0, 260}, "trophy"));
    for (int rank = 0; rank < Game_T03::kLanes; ++rank) {
        const float height = kBlockHeight[rank];
        const Vector2 centre{kBlockX[rank], kFloorY + height / 2};
        engine::Image* block = Still(UiBuild::Panel("Image_Block_" + std::to_string(rank), podium,
                                                    {kBlockWidth, height}, centre, kBlockColor[rank]));
        Still(UiBuild::Picture("Image_Medal", block->transform(), {90, 90}, {0, height / 2 - 60}, kMedals[rank]));
        game.dogFinalObjs[rank] = UiBuild::Node("Spot_" + std::to_string(rank), podium, kDogSize,
                                                {kBlockX[rank], kFloorY + height + kDogSize.y / 2 - 10});
    }
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

}  // namespace

void Game_T03::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kSky);
    Transform* canvas = root->transform();
    AddTrack(canvas);

    auto* game = root->AddComponent<Game_T03>();
    game->colors = {kMainColor, kSymbolInk, kWrongInk};
    game->finalPanel = AddPodium(*game, canvas);
    for (int lane = 0; lane < kLanes; ++lane) AddDog(*game, lane, canvas);
    for (int rank = 0; rank < kLanes; ++rank) {
        const Vector2 at{kGoalX + kFlagOffset.x, kLaneY[rank] + kFlagOffset.y};
        engine::Image* flag =
            Still(UiBuild::Picture("Image_Flag_" + std::to_string(rank), canvas, kFlagSize, at, kMedals[rank]));
        flag->gameObject()->SetActive(false);
        game->flagObjs[rank] = flag->gameObject();
    }

    MiniGameScene::PrepareCards(game->cards);
    for (int card = 0; card < kPlaces; ++card) {
        engine::Button* holder =
            MiniGameScene::AddCard(game->cards, "Card_" + std::to_string(card), canvas, kPlaceAt[card], kSymbolInk);
        // A card comes back whole when it is shown again after fading out.
        auto* animation = holder->GetComponent<engine::Animation>();
        AppClips::AddTo(animation, {"answer_fadeout"});
        animation->clip = AppClips::Get("panel_show");
        animation->playAutomatically = true;
    }

    engine::Image* black = UiBuild::Panel("Image_Black", canvas, {1920, 1080}, {}, {0, 0, 0, 1});
    game->blackAnim = AppClips::Attach(black->gameObject(), {"dog_black_1", "dog_black_2"});
    black->gameObject()->SetActive(false);
}
