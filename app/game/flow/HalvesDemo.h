#pragma once
#include <functional>

#include "app/game/flow/BlendingDemo.h"

namespace engine {
class GameObject;
}

// The blending demonstrations whose parts stand on cards of their own (D02,
// D10): card 0 the top part, card 1 the bottom part, card 2 the whole word.
// Each card is a frame on a holder; the holder of card 2 carries the whole
// card's button, the end menu's one card. The start spreads the two halves
// apart; each pass slides them one step toward each other, sounding each as
// it moves; after three passes the subclass joins them into the whole word.
//
//   Spread (once, at the start): moveDistance = half the height between the
//          frames of cards 0 and 1; holder 0 goes up and holder 1 down by it;
//          then moveDistance is halved (a quarter of that height)
//   PlayPass(count): count 0 → ResetHalves; card 0 sounds (the top part)
//          and slides down by moveDistance; 0.5 s after it arrives card 1
//          sounds (the bottom part) and slides up; 1 s after it arrives the
//          next pass, after the third Join
//   Replay: the whole card is hidden as the end menu goes
class HalvesDemo : public BlendingDemo {
public:
    static constexpr int kTopCard = 0;
    static constexpr int kBottomCard = 1;
    static constexpr int kWholeCard = 2;

    // Scene-set: the particle burst as the halves join.
    engine::Ref<engine::GameObject> boomParticle;
    // The length of one slide, in world units.
    float moveDistance = 0;
    // The slides' speed, in world units per second.
    float moveSpeed = 0;

    // Going on, the passes from the first; else (the whole card tapped in the end menu) the whole word once.
    void Play(int card, bool goOn) override;
    // One top-and-bottom pass, count 0 to 2; after the third the halves join.
    void PlayPass(int count);

protected:
    // The vertical world scale of the demonstration's object: one reference pixel in world units.
    float WorldScaleY() const;
    void Spread();
    // Before the first pass: both halves back at their holders' origin and
    // hidden, the whole card and the burst hidden.
    virtual void ResetHalves();
    // How a half looks while it sounds (D02 lights its frame).
    virtual void LightHalf(int card, bool lit) {}
    // After the third pass.
    virtual void Join() = 0;
    // The whole card tapped in the end menu.
    virtual void PlayWhole() = 0;
    // Card `card` (its frame's object) slides by `dy` world units at moveSpeed; `arrived` once it is there.
    void Slide(int card, float dy, std::function<void()> arrived);
    void ShowHalf(int card, bool shown);
    void ShowWholeCard(bool shown);
    void ShowBoom(bool shown);
    // Moves a card's holder up by `dy` world units.
    void RaiseHolder(int card, float dy);
    int CardInSlot(int slot) const override { return slot == kWholeCard && difficult > 0 ? kWholeCard : -1; }
    void HideCards(bool isSingle) override;

private:
    // A pass's top part, then its bottom part.
    void SoundHalf(int card, float dy, std::function<void()> then);
};
