#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/ToneChoiceFlow.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Scene;
}

// T13 sheep cars: the tone-choice flow on a sheep farm. The run opens with a
// flock of 48 sheep popping up one after another. After a right tap the
// card's tractor carries its tone sign to the centre, the path of the tone's
// pitch unrolls, the dog runs along it and whistles, and the card's sheep
// runs after it with two more behind. The finale is the flock's meadow. Its
// scene "Game_T13" is built by BuildScene (Game_T13Scene.cpp).
//
// Its opening, tone signs, paths, dogs and finale run on ActionManager, the
// sheep on Utils; Stop ends both.
class Game_T13 : public ToneChoiceFlow {
public:
    static inline const std::string kScene = "Game_T13";
    static constexpr int kFlockSize = 48;
    static constexpr const char* kSheepSound = "Sounds/Game/Effect/T13_sheep";
    static constexpr const char* kWhistleSound = "Sounds/Game/Effect/T13_whistle";

    // Scene-set, one per card: the card's success and fade (on its fading
    // group), its tone sign (its child "Panel" holds a copy of the card), the
    // sign's tone animation, the path, the dog and the sheep (its child
    // "Image" shows one of the sheep looks; sheep 0 is also the model of the
    // opening's flock, with the clip "pop").
    std::vector<engine::Ref<engine::Animation>> answerAnims;
    std::vector<engine::Ref<engine::Animation>> answerToneBGAnims;
    std::vector<engine::Ref<engine::Animation>> answerToneAnims;
    std::vector<engine::Ref<engine::Animation>> answerPathAnims;
    std::vector<engine::Ref<engine::Animation>> sheepAnims;
    std::vector<engine::Ref<engine::Animation>> dogAnims;
    // The background's answer to every right tap.
    engine::Ref<engine::Animation> answerBGAnim;
    // The opening (its rectangle is the flock's area) and the finale.
    engine::Ref<engine::Animation> beginAnim;
    engine::Ref<engine::Animation> endAnim;
    // The sheep looks; the first three are drawn at random.
    std::vector<engine::SpriteRef> sheepSprites;

    Game_T13();

    static void BuildScene(engine::Scene& scene);

    // The flock pops up, then runs off; then `callback` (before the intro).
    void PlayBeginAnimation(std::function<void()> callback) override;
    // The finale's meadow; `callback` 1 s after its clip.
    void PlayEndAnimation(std::function<void()> callback) override;

    // The sheep sequence of card answerIndex.
    void Play(std::function<void()> callback, bool end) override;
    void GameOver() override;
    void Stop() override;
    void OnDestroy() override;

protected:
    void ShowCard(int card, const SingleWord& word) override;
    void PlayRightFeedback(int index) override;

private:
    // Shows one of the first three sheep looks, at its own size, on the sheep's "Image".
    void DressSheep(engine::GameObject* sheep);
    void StopActions();

    // The two sheep that followed the current question's sheep.
    std::vector<engine::Ref<engine::GameObject>> followers_;
};
