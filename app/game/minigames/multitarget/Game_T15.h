#pragma once
#include <array>
#include <string>

#include "app/game/flow/MultiTargetFlow.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Scene;
}

// T15: under the moon a raccoon blows five bubble cards; every bubble that
// shows the heard word must be tapped. A found bubble glows, a wrong one gets
// the raccoon's iron; the run opens with the moon rising and the raccoon
// running in, and ends with the raccoon laughing and an apple tree. Its scene
// "Game_T15" is built by BuildScene (Game_T15Scene.cpp).
class Game_T15 : public MultiTargetFlow {
public:
    static inline const std::string kScene = "Game_T15";
    static constexpr const char* kBubbleSound = "Sounds/Game/Effect/T15_bubble";
    static constexpr const char* kIronSound = "Sounds/Game/Effect/T15_iron";
    static constexpr const char* kLaughSound = "Sounds/Game/Effect/T15_laugh";
    static constexpr const char* kAppleSound = "Sounds/Game/Effect/T15_end_apple";

    // Scene-set: one glow per card while it is found, the wrong tap's effect,
    // the opening's moon, the finale's background, the raccoon and its face
    // ([0] at rest, [1] after a found target, [2] after a wrong tap), the closing scene.
    std::array<engine::Ref<engine::Animation>, 5> answerRightAnims;
    engine::Ref<engine::Animation> answerWrongAnim;
    engine::Ref<engine::Animation> moonAnim;
    engine::Ref<engine::Animation> bgAnim;
    engine::Ref<engine::Animation> raccoonAnim;
    engine::Ref<engine::Image> raccoonImage;
    std::array<engine::SpriteRef, 3> raccoonSprites;
    engine::Ref<engine::Animation> endAnim;

    Game_T15();

    static void BuildScene(engine::Scene& scene);

protected:
    void SetColors() override;
    void PlayQuestionEffect() override;
    void AskQuestion() override;
    void ShowFound(int card) override;
    void ShowWrong(int card) override;
    void AfterCleanup() override;
    void ResetCards() override;
    void PlayBeginAnimation(std::function<void()> done) override;
    void PlayEndAnimation(std::function<void()> done) override;

private:
    void ShowRaccoon(int face);
};
