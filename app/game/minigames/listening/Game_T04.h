#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Image;
class Scene;
}  // namespace engine

// T04: a miner on the surface above a field of rocks. The two to five cards
// stand on five places around him, three of which mean a direction: below
// (down), left and right; the target is always one of the first three. A
// right tap makes him dig one cell that way (a sideways dig is followed by
// one cell down), three strokes a rock; a right first tap finds a diamond in
// the cell below. The world scrolls to keep him in view, making rocks and
// background tiles ahead of him. The last question ends with one more dig
// down to the final diamond. Its scene "Game_T04" is built by BuildScene
// (Game_T04Scene.cpp).
class Game_T04 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T04";
    static constexpr int kCards = 5;
    static constexpr const char* kDigSound = "Sounds/Game/Effect/T04_dig";
    static constexpr const char* kEffectFolder = "Sounds/Game/Effect/";
    // Cells of a background tile, and the miner's walking speed (units per second before the world scale).
    static constexpr int kTileColumns = 8;
    static constexpr int kTileRows = 6;
    static constexpr float kWalkSpeed = 600;
    // A stroke lands this long after its arm clip starts.
    static constexpr float kStrokeHit = 0.3f;

    using Cell = std::pair<int, int>;

    Game_T04();
    static void BuildScene(engine::Scene& scene);

    // Scene-set: a glow behind each card; the miner (his rectangle's width is
    // the cell size) and his digging arm; the world that moves with him, its
    // first background tile and the rocks' parent; the rock template and its
    // two cracks; the diamond and its animation; the stroke's burst; the
    // diamonds of a first-try dig ([0] to [2]) and the final one ([3]).
    std::array<engine::Ref<engine::Image>, kCards> answerGlowImages;
    // colors [3] and [4] of the scene: the glows of a right and of a wrong tap.
    std::array<engine::Color, 2> glowColors{};
    engine::Ref<engine::GameObject> manObj;
    engine::Ref<engine::Animation> manHandAnim;
    engine::Ref<engine::GameObject> viewerObj;
    engine::Ref<engine::GameObject> bgObj;
    engine::Ref<engine::GameObject> rockPanel;
    std::array<engine::Ref<engine::GameObject>, 3> rockObjs;
    engine::Ref<engine::Image> daimondImage;
    engine::Ref<engine::Animation> daimondAnima;
    engine::Ref<engine::GameObject> boomParticle;
    std::array<engine::SpriteRef, 4> daimondSprites;

    // The places (each card holder's local position at start), the cell size,
    // the card holder's and glow's sizes at start, the miner's turn facing right.
    std::array<engine::Vector3, kCards> optionPositions{};
    float moveDistance = 0;
    engine::Vector2 answerSizeDelta;
    engine::Vector2 answerGlowSizeDelta;
    engine::Vector3 manRightRotation{0, 180, 0};
    // The miner's cell, and the viewer's cell offset (always -manPos).
    engine::Vector2 manPos{0, 1};
    engine::Vector2 viewerPos{0, -1};
    // Rocks and tiles by cell and tile; a dug cell keeps its entry, so it is never refilled.
    std::map<Cell, engine::Ref<engine::GameObject>> rockDict;
    std::map<Cell, engine::Ref<engine::GameObject>> bgDict;
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    void CreateQuestion() override;
    void GameOver() override;

    void CreateRock(int x, int y);
    void CreateBG(int x, int y);
    // One step of the miner: right (dir > 0), left (< 0) or down (0); `daimond`
    // asks for a diamond on the down step, `end` marks the final dig; `done`
    // after the whole dig (sideways and down) and its pauses.
    void Mining(int dir, bool daimond, std::function<void()> done, bool end);

protected:
    int DrawAnswerIndex() override;
    void ShowCard(int card, const SingleWord& word) override;
    void ReplayPanel() override;
    void AskQuestion() override;
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void AfterWrong() override;
    void HideCards() override;

private:
    void PlaceCards();
    // The three strokes on the rock at `next`, then `walk`.
    void Strokes(int stroke, engine::Vector3 next, bool down, bool daimond, bool end, std::function<void()> walk);
    void Hit(int stroke, engine::Vector3 next, bool down, bool daimond, bool end);
    void Walk(int dir, engine::Vector3 next, bool daimond, std::function<void()> done, bool end);
    void AfterDownStep(bool daimond, std::function<void()> done, bool end);
    void HideDiamond();
    void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    void Restart(const engine::Ref<engine::GameObject>& object, engine::Vector3 at);

    // A wrong tap came in the current question: the right one finds no diamond.
    bool wrongTap_ = false;
    int tappedCard_ = -1;
};
