/*
 * Plays a word as two halves that close in on each other over several passes, then hands over to
 * the subclass to join them. The holders carry the starting gap and stay put, while the frames on
 * them do the sliding, so a replay only has to zero the frames' local positions. Each pass is a
 * chain of callbacks: slide, rest, the other half, rest, next pass.
 */
#include "app/game/flow/HalvesDemo.h"

#include <utility>

#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// The slides' speed, in reference pixels per second.
constexpr float kSlideSpeed = 500;
// How long each half rests after its slide before the pass goes on.
constexpr float kTopRest = 0.5f;
constexpr float kBottomRest = 1;
constexpr int kPasses = 3;

}  // namespace

float HalvesDemo::WorldScaleY() const { return transform()->lossyScale().y; }

// Example: frames at heights 300 and 100 give 100, so the holders' moves bring them to 400 and 0,
// and moveDistance ends at 50. Three passes then bring the top to 250 and the bottom to 150. A
// second call would measure the widened gap and spread the halves further.
void HalvesDemo::Spread() {
    engine::Image* top = cards.Frame(kTopCard);
    engine::Image* bottom = cards.Frame(kBottomCard);
    if (!top || !bottom) return;
    moveDistance = (top->transform()->position().y - bottom->transform()->position().y) * 0.5f;
    RaiseHolder(kTopCard, moveDistance);
    RaiseHolder(kBottomCard, -moveDistance);
    moveDistance *= 0.5f;
}

void HalvesDemo::RaiseHolder(int card, float dy) {
    if (engine::GameObject* holder = cards.Holder(card)) {
        engine::Transform* t = holder->transform();
        t->SetPosition(t->position() + engine::Vector3(0, dy, 0));
    }
}

void HalvesDemo::Play(int card, bool goOn) {
    // The sound list must reach as far as the whole word's sound, since the later steps index it
    // without a check.
    if (optionList.size() <= kWholeSound) return;
    if (goOn) return PlayPass(0);
    if (card == kWholeCard) PlayWhole();
}

// The halves are reset for count 0 alone, so the slides of later passes add up. Counts 0 and 1
// lead to another pass, count 2 to Join.
void HalvesDemo::PlayPass(int count) {
    if (count == 0) ResetHalves();
    moveSpeed = kSlideSpeed * WorldScaleY();
    SoundHalf(kTopCard, -moveDistance, [this, count] {
        Later(kTopRest, [this, count] {
            LightHalf(kTopCard, false);
            SoundHalf(kBottomCard, moveDistance, [this, count] {
                Later(kBottomRest, [this, count] {
                    LightHalf(kBottomCard, false);
                    if (count < kPasses - 1)
                        PlayPass(count + 1);
                    else
                        Join();
                });
            });
        });
    });
}

void HalvesDemo::SoundHalf(int card, float dy, std::function<void()> then) {
    PlayWord(optionList[card == kTopCard ? kTopSound : kBottomSound]);
    LightHalf(card, true);
    ShowHalf(card, true);
    Slide(card, dy, std::move(then));
}

void HalvesDemo::Slide(int card, float dy, std::function<void()> arrived) {
    engine::Image* frame = cards.Frame(card);
    if (!frame || !utils) {
        // With nothing to move, the step counts as arrived at once, so the chain goes on instead
        // of stopping here.
        if (arrived) arrived();
        return;
    }
    // Measured from where the frame stands now, which is what lets each pass continue from the
    // last.
    const engine::Vector3 target = frame->transform()->position() + engine::Vector3(0, dy, 0);
    utils->MoveOverSpeed(frame->gameObject(), target, moveSpeed, arrived ? WhileRunning(std::move(arrived)) : nullptr);
}

void HalvesDemo::ResetHalves() {
    for (int card : {kTopCard, kBottomCard}) {
        // Undoes the slides but keeps the gap, which Spread put on the holders.
        if (engine::Image* frame = cards.Frame(card)) frame->transform()->localPosition = {};
        ShowHalf(card, false);
    }
    ShowWholeCard(false);
    ShowBoom(false);
}

void HalvesDemo::ShowHalf(int card, bool shown) {
    if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(shown);
}

void HalvesDemo::ShowWholeCard(bool shown) {
    if (engine::GameObject* holder = cards.Holder(kWholeCard)) holder->SetActive(shown);
}

void HalvesDemo::ShowBoom(bool shown) {
    if (engine::GameObject* boom = boomParticle.Get()) boom->SetActive(shown);
}

void HalvesDemo::HideCards(bool isSingle) {
    // On a single replay the whole card stays, because it is the card that was tapped.
    if (!isSingle) ShowWholeCard(false);
}
