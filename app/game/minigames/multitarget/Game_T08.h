#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/game/flow/MultiTargetFlow.h"
#include "engine/anim/AnimationClip.h"

namespace engine {
class Scene;
}

// T08: six gophers pop up from their holes holding cards; the learner whacks
// with the hammer every gopher whose card shows the heard word. A whacked
// target is knocked out and fades away, a wrongly whacked gopher ducks back
// into its hole. No opening and no finale. Its scene "Game_T08" is built by
// BuildScene (Game_T08Scene.cpp).
class Game_T08 : public MultiTargetFlow {
public:
    static inline const std::string kScene = "Game_T08";
    static constexpr int kGophers = 6;

    // Scene-set: the hammer (its parent is moved and shown), the knocked-out
    // twin of each gopher, the gophers, and the clip [0] a gopher plays as
    // "jump" once it is up.
    engine::Ref<engine::Animation> hammerAnim;
    std::array<engine::Ref<engine::Animation>, kGophers> gopherFailAnims;
    std::array<engine::Ref<engine::Animation>, kGophers> gopherAnims;
    std::vector<engine::AnimationClipRef> gopherAnimClips;
    // The local scale of a card's frame by its word's symbol count 1, 2, 3.
    std::array<engine::Vector3, 3> scales{{{0.9f, 0.9f, 1}, {0.9f, 0.9f, 1}, {0.7f, 0.7f, 1}}};

    Game_T08();

    static void BuildScene(engine::Scene& scene);

protected:
    void SetColors() override;
    void ShowCard(int card, const SingleWord& word) override;
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void ShowFound(int card) override;
    void OnLastTarget() override;
    void ShowWrong(int card) override;
    void RemoveCard(int card) override;
    void ResetCards() override;

private:
    // The hammer comes down on gopher k; a gopher still popping up never jumps.
    void Whack(int card);
    engine::GameObject* HammerHolder() const;
    engine::Animation* Gopher(int card) const;
};
