#pragma once
#include <functional>
#include <vector>

#include "app/game/flow/DemoFrame.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Scene;
}  // namespace engine

// Groundhogs: up to four word cards, each on a burrow panel of its own with a
// groundhog and its tunnel. The cards are sounded one after another (the
// sound pass); then burrow by burrow (the dig pass) the frame flashes, the
// groundhog jumps into its hole, the panel grows to full size in the middle,
// the word sounds while the groundhog digs its tunnel, and the panel goes
// back to its place at half size. A burrow whose key the word table lacks
// shows a sleeping groundhog and is passed over. A black transition leads to
// the blurred end menu, where each card can be tapped to see its dig again.
//
// Burrow k is card slot k, and its words are the entry's keys in place
// (entryWords): its card mount (the frame's parent) is the card's button,
// with a default clip played while the card sounds and a canvas that lifts
// it above the blur at the end menu.
class Game_D05 : public DemoFrame {
public:
    static constexpr int kBurrows = 4;
    static constexpr const char* kJumpSound = "Sounds/Game/Effect/D05_jump";
    static constexpr const char* kDigSound = "Sounds/Game/Effect/D05_dig";
    // A burrow panel's scale at home, which every return move restores.
    static constexpr float kHomeScale = 0.5f;
    // The sorting order of a burrow panel's own canvas while it is in the middle.
    static constexpr int kFullscreenOrder = 5;

    // The scene "Game_D05" (Game_D05Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // Scene-set, per burrow: the panel that moves, the flashing frame
    // ("flashing_2"), the groundhog ("groundhog_jump"; its parent the
    // groundhog holder) and its animator ("State" 2 jumps, state
    // "groundhog_idle"), the tunnel and its animation, the digging groundhog
    // and its animator ("State" 1 digs, 0 rests), the background; the black
    // cover ("car_black_1", "car_black_2") and the sleeping groundhog's template.
    std::vector<engine::Ref<engine::GameObject>> panelObjs;
    std::vector<engine::Ref<engine::Animation>> frameAnims;
    std::vector<engine::Ref<engine::Animation>> groundhogAnims;
    std::vector<engine::Ref<engine::Animator>> groundhogAnimators;
    std::vector<engine::Ref<engine::GameObject>> tunnelPanels;
    std::vector<engine::Ref<engine::Animation>> tunnelAnims;
    std::vector<engine::Ref<engine::Animation>> groundhogDiggingAnims;
    std::vector<engine::Ref<engine::Animator>> groundhogDiggingAnimators;
    std::vector<engine::Ref<engine::Animation>> bgAnims;
    engine::Ref<engine::Animation> blackAnim;
    engine::Ref<engine::GameObject> sleepTemplate;
    // How long a burrow panel takes to the middle, and back.
    float moveSeconds = 0.5f;

    // The sound step of a card tapped at the end menu: sound, dig, end menu again.
    void Play(int card, bool goOn) override { PlaySound(card, goOn); }
    // The sound step of slot `index`; going on (isNext), the next slot's, and
    // after the last the dig pass; else the slot's own dig.
    void PlaySound(int index, bool isNext);
    // The dig step of slot `index`; going on, the next slot's, and after the
    // last the black transition; else the black transition.
    void PlayJump(int index, bool isNext);
    // The burrow panel to the middle at full size, over the others; then `callback`.
    void Fullscreen(int index, std::function<void()> callback);
    // The burrow panel back to `newPos` at home scale, its own canvas gone; then `callback`.
    void Windows(int index, engine::Vector3 newPos, std::function<void()> callback);
    // The dig in the middle: the card lit, the tunnel dug with the digging
    // noise, 0.5 s, the card back to normal; then `callback`.
    void PlayDigging(int index, std::function<void()> callback);

    void Stop() override;
    void OnDestroy() override;

protected:
    engine::Color MainColor() const override { return {43 / 255.0f, 178 / 255.0f, 151 / 255.0f, 1}; }
    void PrepareCards() override;
    void BeginPresentation() override;
    int CardInSlot(int slot) const override;
    void ShowCardsForMenu() override;
    void HideCards(bool isSingle) override;

private:
    bool HasWord(int slot) const;
    int LastSlot() const { return difficult - 1; }
    // The card's sounding look: its mount's clip, the highlighted frame and
    // white symbols; or the normal frame and symbol tint.
    void LightCard(int slot, bool lit);
    // "car_black_1", the end menu, "car_black_2".
    void BlackTransition();
    void SetCardLifted(int slot, bool lifted);
    void EndMove();

    engine::RoutineHandle move_;
};
