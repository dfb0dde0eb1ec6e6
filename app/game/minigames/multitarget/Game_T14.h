#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/MultiTargetFlow.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Scene;
}

// T14: a camel walks in before every question; each card that shows the heard
// word loads a box onto it and shows the word on the mat. The boxes of every
// question go to a caravan of five camels, which walks off with the last
// camel at the end. The camel's walks and the caravan run on ActionManager.
// Its scene "Game_T14" is built by BuildScene (Game_T14Scene.cpp).
class Game_T14 : public MultiTargetFlow {
public:
    static inline const std::string kScene = "Game_T14";
    static constexpr int kCaravan = 5;
    // The children of a camel: its body picture and the holder of its boxes.
    static constexpr const char* kBody = "Image_Body";
    static constexpr const char* kPanel = "Panel";
    static constexpr const char* kWalkSound = "Sounds/Game/Effect/T14_walk";
    static constexpr const char* kBoxSound = "Sounds/Game/Effect/T14_box";
    static constexpr const char* kCamelEndSound = "Sounds/Game/Effect/T14_camel_end";
    static constexpr const char* kWalkEndSound = "Sounds/Game/Effect/T14_walk_end";
    static constexpr const char* kExplosionSound = "Sounds/Game/Effect/Explosion";

    // Scene-set: the word mat, drawn as one word card: its frame is the mat
    // (hidden and shown again as a target is found), its symbol images (the
    // mat's symbols, in the symbol row) and its tone images ([0] the marks of
    // tones 2 to 4, [1] the neutral tone). Then the box templates, the current
    // camel and the holder of its boxes, the camels' body pictures, the burst
    // of a wrong tap, where the caravan walks to and the closing scene.
    WordCards mat;
    std::array<engine::Ref<engine::GameObject>, 3> boxObjs;
    engine::Ref<engine::Animation> camelAnim;
    engine::Ref<engine::GameObject> camelBoxObj;
    std::vector<engine::SpriteRef> camelSprites;
    engine::Ref<engine::GameObject> boomParticle;
    engine::Ref<engine::GameObject> endObj;
    engine::Ref<engine::Animation> endAnim;
    // The caravan: clones of the camel made at the start, and their box holders.
    std::array<engine::Ref<engine::Animation>, kCaravan> endCamelAnims;
    std::array<engine::Ref<engine::GameObject>, kCaravan> endCamelBoxObjs;

    Game_T14();

    static void BuildScene(engine::Scene& scene);

protected:
    void Start() override;
    void SetColors() override;
    void PlayQuestionEffect() override;
    void AskQuestion() override;
    void PlayFoundClip(int card) override;
    void ShowFound(int card) override;
    void ShowWrong(int card) override;
    void AfterCleanup() override;
    void BringNextQuestion() override;
    void PlayBeginAnimation(std::function<void()> done) override;
    void PlayEndAnimation(std::function<void()> done) override;

private:
    void MakeCaravan();
    void DrawBody(engine::GameObject* camel);
    void FillMat(const SingleWord& word);
    void ShowMat(bool shown);
    void LoadBox();
    // The camel walks at the caravan's pace toward the goal (a fixed place, or
    // a place that moves, followed each frame), its walking clip playing, and
    // `arrived` runs when it is there. A camel already there arrives at once:
    // ActionManager's moves never call back from their start.
    void Walk(engine::GameObject* camel, engine::Vector3 goal, std::function<void()> arrived);
    void Follow(engine::GameObject* camel, engine::GameObject* goal, std::function<void()> arrived);
    // Distances and speeds count in the canvas's reference pixels.
    float Scale() const;
};
