/*
 * Builds the farm scene in code and wires its objects into the fields of Game_T13. BuildScene
 * works from back to front, as later siblings are drawn over earlier ones: background, boards,
 * centre card, flock, finale, black cover. AddBoard and AddPath append to the game's lists in card
 * order, so one index picks the same card's sign, path, dog and sheep. One contour table sets both
 * the dots of a path and the keys of its runners' clips, which keeps the animals on their line.
 */
#include <array>
#include <string>

#include "app/game/minigames/tone/Game_T13.h"
#include "app/game/minigames/tone/ToneSceneKit.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// T13's sheep farm: four boards in a row on a meadow, each a tone card over
// its tractor. A tractor carries its tone sign to the middle; below it the
// path of its tone's pitch (high, rising, dipping, falling) unrolls, and the
// dog and then the sheep run along it. The flock of the opening fills the
// meadow; the finale is the flock under a rainbow.

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

constexpr engine::Color kSky{0.76f, 0.9f, 0.98f, 1};
constexpr engine::Color kMeadow{0.56f, 0.8f, 0.4f, 1};
constexpr engine::Color kInk{0.2f, 0.16f, 0.1f, 1};
constexpr engine::Color kEndSky{0.84f, 0.95f, 0.86f, 1};
// The signs of tones 1 to 4.
constexpr engine::Color kToneColors[] = {
    {0.95f, 0.45f, 0.4f, 1}, {0.98f, 0.76f, 0.3f, 1}, {0.45f, 0.75f, 0.45f, 1}, {0.42f, 0.6f, 0.92f, 1}};
constexpr Vector2 kBoardSize{320, 1000};
constexpr Vector2 kCardAt{0, 210};
// The tractor stands small under its card and comes to the middle at full size.
constexpr Vector2 kCarAt{0, -90};
constexpr float kCarScale = 0.55f;
constexpr Vector2 kTractorSize{300, 220};
constexpr Vector2 kSignAt{0, 250};
constexpr Vector2 kSignSize{190, 310};
constexpr float kSignCardScale = 0.6f;
// The path lies below the tractor in the middle: its pitch contour at five
// points across, in the path's own pixels; the runners stand on it.
constexpr Vector2 kPathAt{0, -400};
constexpr Vector2 kPathSize{1300, 260};
// ContourAt needs these in ascending order. RunClip gives each gap the same share of time, so the
// equal gaps of 300 keep the pace across the screen even.
constexpr std::array<float, 5> kContourX{-600, -300, 0, 300, 600};
// Rows go by tone index from 0, and each column belongs to the kContourX entry at the same
// position: row 1 climbs from -70 at x = -600 to 85 at x = 600.
constexpr std::array<std::array<float, 5>, 4> kContourY{{{60, 60, 60, 60, 60},
                                                         {-70, -45, -10, 35, 85},
                                                         {20, -50, -80, -20, 70},
                                                         {85, 50, 5, -40, -80}}};
constexpr int kPathDots = 13;
// Added to the contour's height both in the run clip and in the runner's standing place; the two
// must agree, or the runner would jump when its clip starts.
constexpr float kRunnerFeet = 60;
constexpr Vector2 kRunnerSize{140, 140};
// The dog covers the 1200 pixels in 1.2 s, about 1000 a second, and the sheep about 750. Play
// starts the sheep after the dog's clip, so changing one time does not make them collide.
constexpr float kDogRunSeconds = 1.2f;
constexpr float kSheepRunSeconds = 1.6f;
// The sheep looks: a sheep, a ram and a lamb, smaller.
const std::array<std::string, 3> kSheepLooks{"sheep", "ram", "lamb"};
// In the order of kSheepLooks, since BuildScene reads both with one index.
constexpr std::array<Vector2, 3> kSheepLookSizes{{{140, 140}, {140, 140}, {100, 100}}};

// Joins the five points with straight lines. For tone 1 and x = -150 the segment from -300 to 0
// gives t = 150 / 300 = 0.5, and -45 + 35 * 0.5 = -27.5. Right of 600 the last height holds; left
// of -600 the first segment's slope is carried on.
float ContourAt(int tone, float x) {
    const auto& ys = kContourY[tone];
    for (size_t i = 1; i < kContourX.size(); ++i)
        if (x <= kContourX[i]) {
            const float t = (x - kContourX[i - 1]) / (kContourX[i] - kContourX[i - 1]);
            return ys[i - 1] + (ys[i] - ys[i - 1]) * t;
        }
    return ys.back();
}

// A run from the path's left end to its right end along the tone's contour.
engine::AnimationClipRef RunClip(int tone, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>("t13_run_" + std::to_string(tone + 1), engine::WrapMode::Once);
    engine::AnimationClip::Keys<Vector3> keys;
    // Five keys at equal times: a run of 1.2 s has them at 0, 0.3, 0.6, 0.9 and 1.2. Dividing by
    // size() - 1 puts the last key at the full time.
    for (size_t i = 0; i < kContourX.size(); ++i)
        keys.push_back({seconds * static_cast<float>(i) / (kContourX.size() - 1),
                        {kContourX[i], kContourY[tone][i] + kRunnerFeet, 0}});
    clip->AnimatePosition("", keys);
    return clip;
}

// A runner standing at the path's left end, hidden; its picture in "Image" faces the way it runs.
engine::Animation* AddRunner(const std::string& name, Transform* path, int tone, float seconds,
                             const std::string& sprite) {
    // The same point as the clip's first key: on the level contour of tone 0 that is x = -600, y =
    // 60 + 60 = 120.
    GameObject* runner =
        UiBuild::Node(name, path, kRunnerSize, {kContourX[0], kContourY[tone][0] + kRunnerFeet});
    auto* run = AppClips::Attach(runner, {});
    run->clip = RunClip(tone, seconds);
    engine::Image* picture = UiBuild::Picture("Image", runner->transform(), kRunnerSize, {}, sprite);
    picture->raycastTarget = false;
    // The half turn sits on the picture and not on the runner, so the facing that the opening sets
    // on its copies adds to it instead of replacing it.
    picture->transform()->localEulerAngles = {0, 180, 0};
    runner->SetActive(false);
    return run;
}

// Sets the clip that plays when none is named; Game_T13 starts the signs, paths, runners, flock
// and finale that way.
engine::Animation* WithDefault(GameObject* object, const std::string& clip) {
    auto* animation = AppClips::Attach(object, {});
    animation->clip = AppClips::Get(clip);
    return animation;
}

// The path hangs under the car, so it moves and scales with the tractor. The runners hang under
// the path and can be seen only while it is shown.
void AddPath(Game_T13& game, Transform* car, int tone) {
    GameObject* path = UiBuild::Node("Path", car, kPathSize, kPathAt);
    path->AddComponent<engine::CanvasGroup>();
    game.answerPathAnims.emplace_back(WithDefault(path, "t13_path_show"));
    for (int dot = 0; dot < kPathDots; ++dot) {
        // The float product comes before the division, so nothing is cut off: dot 0 lies at -600,
        // dot 3 at -300 and dot 12 at 600, in steps of 100.
        const float x = kContourX.front() + (kContourX.back() - kContourX.front()) * dot / (kPathDots - 1);
        UiBuild::Picture("Image_Dot_" + std::to_string(dot), path->transform(), {46, 30}, {x, ContourAt(tone, x)},
                         PlaceholderCast::kPathDot)
            ->raycastTarget = false;
    }
    game.dogAnims.emplace_back(AddRunner("Dog", path->transform(), tone, kDogRunSeconds, "dog"));
    engine::Animation* sheep = AddRunner("Sheep", path->transform(), tone, kSheepRunSeconds, kSheepLooks[0]);
    // The opening plays this clip on its copies of card 0's sheep, so the model has to carry it.
    AppClips::AddTo(sheep, {"pop"});
    game.sheepAnims.emplace_back(sheep);
    // Path, dog and sheep each have their own switch, so Play has to show them one by one.
    path->SetActive(false);
}

void AddBoard(Game_T13& game, int card, Transform* canvas) {
    // The boards are 320 wide and stand 420 apart, which leaves 100 pixels between neighbours.
    GameObject* board = UiBuild::Node("Board_" + std::to_string(card), canvas, kBoardSize, {ToneSceneKit::kBoardX[card], 0});
    AppClips::Attach(board, {"answer_flashing"});
    board->AddComponent<engine::CanvasGroup>();

    // Appends the card to game.cards. The Holder(card) lookup that follows finds this card only if
    // the cards are added in order from 0.
    engine::Image* frame = ToneSceneKit::AddFadingCard(game.cards, "Card", board->transform(), kCardAt, kInk);
    game.answerAnims.emplace_back(game.cards.Holder(card)->GetComponent<engine::Animation>());
    auto* button = board->AddComponent<engine::Button>();
    button->targetGraphic = frame;

    GameObject* car = UiBuild::Node("Panel_Car", board->transform(), kTractorSize, kCarAt);
    car->transform()->localScale = {kCarScale, kCarScale, 1};
    game.carPanelObjs.emplace_back(car);

    engine::Image* sign = UiBuild::Panel("ToneBG", car->transform(), kSignSize, kSignAt, kToneColors[card]);
    sign->raycastTarget = false;
    // The sign is active but invisible, so ShowCard can fill its panel well before the sign's clip
    // plays.
    sign->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0;
    game.answerToneBGAnims.emplace_back(WithDefault(sign->gameObject(), "t13_tone_bg"));
    GameObject* signCard = UiBuild::Node("Panel", sign->transform(), MiniGameScene::kCardSize);
    // ShowCard sets its copy to scale 1 in here, so this scale alone fits the card to the sign.
    signCard->transform()->localScale = {kSignCardScale, kSignCardScale, 1};
    game.answerToneAnims.emplace_back(WithDefault(signCard, "t13_tone_" + std::to_string(card + 1)));

    // Added after the sign, so the tractor is drawn over the sign where they overlap.
    UiBuild::Picture("Image_Tractor", car->transform(), kTractorSize, {}, "tractor")->raycastTarget = false;
    game.carSmokePSs.emplace_back(ToneSceneKit::AddSmoke(car->transform(), {kTractorSize.x / 2, -30}));
    AddPath(game, car->transform(), card);
}

void AddFlock(Game_T13& game, Transform* canvas) {
    // Holds no sheep yet. PlayBeginAnimation reads this size as the area to scatter over and puts
    // its copies under this node.
    GameObject* flock = UiBuild::Node("Panel_Begin", canvas, {1600, 760}, {0, -60});
    flock->AddComponent<engine::CanvasGroup>();
    game.beginAnim = WithDefault(flock, "t13_flock");
    flock->SetActive(false);
}

void AddFinale(Game_T13& game, Transform* canvas) {
    engine::Image* end = UiBuild::Panel("Panel_End", canvas, {1920, 1080}, {}, kEndSky);
    end->raycastTarget = false;
    Transform* meadow = end->transform();
    UiBuild::Panel("Image_Meadow", meadow, {1920, 460}, {0, -310}, kMeadow)->raycastTarget = false;
    UiBuild::Picture("Image_Rainbow", meadow, {420, 420}, {0, 200}, "rainbow")->raycastTarget = false;
    UiBuild::Picture("Image_House", meadow, {300, 300}, {-620, -60}, "house")->raycastTarget = false;
    UiBuild::Picture("Image_Dog", meadow, {200, 200}, {560, -120}, "dog")->raycastTarget = false;
    // x runs from -300 to 300 in steps of 150, and the odd ones stand at y = -260 instead of -300.
    // The looks repeat after three, so the fourth is a sheep again and the fifth a ram.
    for (int i = 0; i < 5; ++i)
        UiBuild::Picture("Image_Sheep_" + std::to_string(i), meadow, {190, 190},
                         {-300.0f + 150.0f * static_cast<float>(i), -300.0f + 40.0f * static_cast<float>(i % 2)},
                         kSheepLooks[i % kSheepLooks.size()])
            ->raycastTarget = false;
    game.endAnim = WithDefault(end->gameObject(), "t13_end");
    end->gameObject()->SetActive(false);
}

}  // namespace

void Game_T13::BuildScene(engine::Scene&) {
    GameObject* root = MiniGameScene::Begin(kSky);
    Transform* canvas = root->transform();
    UiBuild::Panel("Image_Meadow", canvas, {1920, 640}, {0, -220}, kMeadow)->raycastTarget = false;
    UiBuild::Picture("Image_Tree_L", canvas, {170, 170}, {-880, 80}, "tree")->raycastTarget = false;
    UiBuild::Picture("Image_Tree_R", canvas, {170, 170}, {880, 80}, "tree")->raycastTarget = false;
    engine::Image* sun = UiBuild::Picture("Image_Sun", canvas, {150, 150}, {-720, 430}, "sun");
    sun->raycastTarget = false;

    // The component has to exist before the helpers below can fill its lists.
    auto* game = root->AddComponent<Game_T13>();
    game->answerBGAnim = WithDefault(sun->gameObject(), "t13_sun");
    game->colors = {engine::Color{0.3f, 0.62f, 0.3f, 1}, kInk, engine::Color{0.85f, 0.1f, 0.1f, 1}};
    // DressSheep draws from the front of this list and resizes to the sprite's native size, which
    // is how the lamb stays smaller.
    for (size_t look = 0; look < kSheepLooks.size(); ++look)
        game->sheepSprites.push_back(engine::SpriteLibrary::Get(kSheepLooks[look], kSheepLookSizes[look]));
    MiniGameScene::PrepareCards(game->cards);
    // Ascending order matters: the helpers append, so a place in each list is the card's index,
    // which also picks its contour and sign colour.
    for (int card = 0; card < kToneCards; ++card) AddBoard(*game, card, canvas);

    // The centre card is a set of its own, so its holder has index 0 and the answer cards keep
    // theirs.
    MiniGameScene::PrepareCards(game->centerCard);
    ToneSceneKit::AddFadingCard(game->centerCard, "Card_Center", canvas, {0, 250}, kInk);
    game->centerCard.Holder(0)->transform()->localScale = {0.8f, 0.8f, 1};

    AddFlock(*game, canvas);
    AddFinale(*game, canvas);
    // Added last, so that it lies over the boards, the flock and the finale when it closes.
    game->blackAnim = ToneSceneKit::AddBlackCover(canvas);
}
