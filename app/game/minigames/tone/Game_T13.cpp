/*
 * Stages the sheep-farm spectacle around a tone question: a scattered flock for the opening, a
 * timed chain of clips after a right tap, and a finale that follows the black cover. Play builds
 * its steps last first, because each closure holds the one that follows it; control then passes
 * from clip to clip until CloseSequence hands it back to the base flow. DressSheep serves the
 * flock, the card's sheep and its followers alike. The methods that take a callback still call it
 * when a manager they need is missing, so the flow is not left waiting.
 */
#include "app/game/minigames/tone/Game_T13.h"

#include <algorithm>

#include "app/game/flow/SceneRefs.h"
#include "app/utils/ActionManager.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using SceneRefs::At;
using SceneRefs::SetShown;

namespace {

// Clips are played by these names, so each must match a name the scene builders attach; the two
// cover clips, for example, are attached in AddBlackCover.
constexpr const char* kSuccess = "answer_success";
constexpr const char* kFadeout = "answer_fadeout";
constexpr const char* kBlackIn = "car_black_1";
constexpr const char* kBlackOut = "car_black_2";
constexpr const char* kPop = "pop";
// Child names given to Find: AddBoard builds the sign's "Panel" and AddRunner the sheep's "Image".
// If a child is renamed there alone, ShowCard makes no copy and DressSheep leaves the picture as
// it is.
constexpr const char* kToneBGPanel = "Panel";
constexpr const char* kSheepImage = "Image";
// The flock pops up one sheep at a time; its clip starts as the last few appear.
constexpr float kPopInterval = 0.05f;
// 48 * 0.05 - 1 = 1.4 s, while the last sheep is due at 2.4 s, so the clip overlaps the final
// second of popping. A flock of 20 would already bring this delay down to 0.
constexpr float kFlockClipDelay = Game_T13::kFlockSize * kPopInterval - 1;
// How far the flock keeps from the edges of its area, in reference pixels times the world scale.
constexpr float kFlockMargin = 100;
constexpr float kPathDelay = 0.5f;
constexpr float kWhistleDelay = 0.3f;
// Seconds after the card's sheep sets off, one entry per follower. With the built scene's run of
// 1.6 s they would arrive at 2.0 and 2.4 s, so the cover begins to close while they are still on
// the path.
constexpr float kFollowerDelays[] = {0.4f, 0.8f};
constexpr float kEndFollowUp = 1;

// Passes null on instead of dereferencing it, so a lookup that may come back empty can be wrapped
// without a check first.
engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

Game_T13::Game_T13() {
    whiteCentreCard = false;
    openingBeforeIntro = true;
}

// The opening and the finale.

void Game_T13::PlayBeginAnimation(std::function<void()> callback) {
    engine::GameObject* flock = ObjectOf(beginAnim.Get());
    engine::GameObject* model = ObjectOf(At(sheepAnims, 0));
    if (!flock || !model || !actionManager) {
        engine::Log::Warning("Game_T13: no flock for the opening");
        if (callback) callback();
        return;
    }
    if (audioManager) audioManager->PlaySound(kSheepSound);
    const engine::Vector3 scale = transform()->lossyScale();
    const engine::Vector2 area = flock->transform()->sizeDelta;
    // An area narrower than the margin leaves no room to scatter: the flock stands in its middle.
    const int halfWidth = std::max(static_cast<int>(area.x - kFlockMargin * scale.x) / 2, 1);
    // With the built area of 1600 by 760 and a world scale of 1, the halves are (1600 - 100) / 2 =
    // 750 and (760 - 100) / 2 = 330. The floor of 1 keeps the range handed to rand.Next above
    // zero.
    const int halfHeight = std::max(static_cast<int>(area.y - kFlockMargin * scale.y) / 2, 1);
    for (int k = 1; k <= kFlockSize; ++k) {
        // The model is card 0's sheep. The copy is switched off before it is placed and dressed,
        // so nothing of it shows until its own delay has passed.
        engine::GameObject* sheep = engine::GameObject::Instantiate(model, flock->transform());
        sheep->SetActive(false);
        engine::Transform* place = sheep->transform();
        place->localScale = engine::Vector3::One();
        place->localEulerAngles = {0, rand.Next(2) == 0 ? 0.0f : 180.0f, 0};
        // A distance from the middle, then a separate toss for the side, so the flock spreads over
        // both halves.
        const float x = static_cast<float>(rand.Next(halfWidth)) * (rand.Next(2) == 0 ? 1 : -1);
        const float y = static_cast<float>(rand.Next(halfHeight)) * (rand.Next(2) == 0 ? 1 : -1);
        place->localPosition = {x, y, 0};
        DressSheep(sheep);
        // The delayed call holds a Ref and looks the sheep up again, since it may be gone when its
        // turn comes.
        engine::Ref<engine::GameObject> popping(sheep);
        // k starts at 1, so the first sheep pops at 0.05 s and sheep 28 at 1.4 s, just when the
        // flock's clip is due.
        actionManager->StartDelayProcess(k * kPopInterval, WhileRunning([this, popping] {
                                             engine::GameObject* shown = popping.Get();
                                             if (!shown) return;
                                             shown->SetActive(true);
                                             actionManager->PlayAnimation(shown->GetComponent<engine::Animation>(), kPop);
                                         }));
    }
    // The parent must be on for its sheep to be seen; they are still off themselves, so this
    // reveals none of them yet.
    flock->SetActive(true);
    engine::Ref<engine::GameObject> flockRef(flock);
    // The flock is hidden before the callback runs, so whatever comes next does not start with
    // sheep on the screen.
    actionManager->DelayPlayAnimation(kFlockClipDelay, beginAnim, "", WhileRunning([flockRef, callback] {
                                          SetShown(flockRef.Get(), false);
                                          if (callback) callback();
                                      }));
}

void Game_T13::PlayEndAnimation(std::function<void()> callback) {
    if (audioManager) audioManager->PlaySound(kSheepSound);
    SetShown(ObjectOf(endAnim.Get()), true);
    if (!actionManager || !endAnim) {
        if (callback) callback();
        return;
    }
    // The callback is moved only here, after the early return that also needs it.
    actionManager->PlayAnimation(endAnim, "", WhileRunning(std::move(callback)), kEndFollowUp);
}

// The finale waits for the cover's clip, or runs at once without utils. It ends in AnsweringFlow's
// GameOver, called by its class name, so no override further down the hierarchy runs in its place.
void Game_T13::GameOver() {
    auto finale = WhileRunning([this] {
        ShowBlackCover(false);
        PlayEndAnimation([this] { AnsweringFlow::GameOver(); });
    });
    if (!utils) return finale();
    utils->PlayAnimation(blackAnim, kBlackOut, finale);
}

// The question.

void Game_T13::ShowCard(int card, const SingleWord& word) {
    // The base goes first, so the copy below is taken from the card as it stands for this word.
    ToneChoiceFlow::ShowCard(card, word);
    engine::GameObject* sign = ObjectOf(At(answerToneBGAnims, card));
    engine::Transform* panel = sign ? sign->transform()->Find(kToneBGPanel) : nullptr;
    engine::Image* frame = cards.Frame(card);
    if (!panel || !frame || !utils) return;
    // The sign carries a copy of this question's card, and only that.
    utils->RemoveAllChild(panel);
    engine::GameObject* copy = engine::GameObject::Instantiate(frame->gameObject(), panel);
    // The copy stays at scale 1 and centred; its size on the sign comes from the panel's own
    // scale, 0.6 in the built scene.
    copy->transform()->localScale = engine::Vector3::One();
    copy->transform()->localPosition = {};
    if (auto* image = copy->GetComponent<engine::Image>()) image->raycastTarget = false;
    // The copy plays nothing of the card's own.
    if (auto* clips = copy->GetComponent<engine::Animation>()) engine::GameObject::DestroyImmediate(clips);
}

// The answer.

void Game_T13::PlayRightFeedback(int index) {
    if (!utils) return;
    utils->PlayAnimation(At(answerAnims, index), kSuccess);
    // The other cards fade out here; the closing step of Play later stops that clip on all the
    // cards.
    for (int card = 0; card < kToneCards; ++card)
        if (card != index) utils->PlayAnimation(At(answerAnims, card), kFadeout);
    utils->PlayAnimation(answerBGAnim);
}

// The sheep sequence.

void Game_T13::Play(std::function<void()> callback, bool end) {
    // Copied once, so the later steps keep to this card even if answerIndex changes while they
    // wait.
    const int card = answerIndex;
    if (!actionManager || !utils) {
        if (callback) callback();
        return;
    }
    // The last step, run after the cover's closing clip, so that the reset happens out of sight.
    // Clips are stopped before their objects are hidden, and CloseSequence comes last because it
    // takes the callback and the end flag onward.
    auto closed = WhileRunning([this, card, end, callback] {
        for (engine::Animation* reset :
             {At(sheepAnims, card), At(answerToneBGAnims, card), At(answerToneAnims, card), answerBGAnim.Get()})
            actionManager->StopAnimation(reset, true);
        if (engine::ParticleSystem* smoke = At(carSmokePSs, card)) {
            smoke->Stop(true);
            smoke->gameObject()->SetActive(false);
        }
        ParkCar();
        SetShown(ObjectOf(At(sheepAnims, card)), false);
        SetShown(ObjectOf(At(answerPathAnims, card)), false);
        SetShown(centerCard.Holder(0), false);
        SetShown(ObjectOf(At(dogAnims, card)), false);
        // The list is emptied after hiding, so it does not grow from question to question; the
        // next sheep run adds its own followers.
        for (const auto& follower : followers_) SetShown(follower.Get(), false);
        followers_.clear();
        for (int other = 0; other < kToneCards; ++other) {
            SetShown(AnswerButton(other), false);
            utils->StopAnimation(At(answerAnims, other), true, kFadeout);
        }
        // Makes the right card's group opaque again by hand, whatever alpha the sequence left it
        // with.
        if (engine::GameObject* group = FadingGroup(card))
            if (auto* alpha = group->GetComponent<engine::CanvasGroup>()) alpha->alpha = 1;
        CloseSequence(callback, end);
    });
    auto sheepRun = WhileRunning([this, card, closed] {
        engine::Animation* sheep = At(sheepAnims, card);
        if (sheep) {
            sheep->gameObject()->SetActive(true);
            DressSheep(sheep->gameObject());
        }
        if (engine::ParticleSystem* smoke = At(carSmokePSs, card)) {
            smoke->gameObject()->SetActive(true);
            smoke->Play();
        }
        SetShown(centerCard.Holder(0), true);
        // The followers are made before the sheep's own clip starts, so they take its place from
        // before the run. Without a sheep there are none.
        for (float delay : kFollowerDelays) {
            if (!sheep) break;
            engine::GameObject* follower =
                engine::GameObject::Instantiate(sheep->gameObject(), sheep->transform()->parent());
            follower->transform()->localScale = engine::Vector3::One();
            follower->transform()->SetPosition(sheep->transform()->position());
            DressSheep(follower);
            // The copy comes from a sheep that is already switched on, so it has to be hidden
            // until its delay has passed.
            follower->SetActive(false);
            engine::Ref<engine::GameObject> followerRef(follower);
            followers_.push_back(followerRef);
            Later(delay, [followerRef] {
                if (engine::GameObject* shown = followerRef.Get()) {
                    shown->SetActive(true);
                    if (auto* run = shown->GetComponent<engine::Animation>()) run->Play();
                }
            });
        }
        PlayWord(Target().pinyin);
        // Only this sheep's clip decides when the cover closes. The cover is shown before its clip
        // plays, and the reset waits for that clip.
        utils->PlayAnimation(sheep, "", WhileRunning([this, closed] {
                                 ShowBlackCover(true);
                                 utils->PlayAnimation(blackAnim, kBlackIn, closed);
                             }));
    });
    auto dogRun = WhileRunning([this, card, sheepRun] {
        engine::Animation* dog = At(dogAnims, card);
        SetShown(ObjectOf(dog), true);
        // The whistle comes 0.3 s into the dog's run, on a delay of its own that does not hold up
        // the sheep.
        actionManager->StartDelayProcess(kWhistleDelay, WhileRunning([this] {
                                             if (audioManager) audioManager->PlaySound(kWhistleSound);
                                         }));
        actionManager->PlayAnimation(dog, "", sheepRun);
    });
    auto pathOpens = WhileRunning([this, card, dogRun] {
        // The sign's tone clip and the path start together, but only the path's clip leads on to
        // the dog.
        actionManager->PlayAnimation(At(answerToneAnims, card));
        engine::Animation* path = At(answerPathAnims, card);
        SetShown(ObjectOf(path), true);
        actionManager->PlayAnimation(path, "", dogRun);
    });
    actionManager->PlayAnimation(At(answerToneBGAnims, card));
    // When DriveToCentre returns false, the callback is called here instead of through the closing
    // step.
    if (!DriveToCentre(card, WhileRunning([this, pathOpens] {
            actionManager->StartDelayProcess(kPathDelay, pathOpens);
        })) &&
        callback)
        callback();
}

void Game_T13::DressSheep(engine::GameObject* sheep) {
    engine::Transform* image = sheep ? sheep->transform()->Find(kSheepImage) : nullptr;
    auto* picture = image ? image->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Bounds the draw by what is loaded: two looks give index 0 or 1, and five still give only 0
    // to 2.
    const int looks = std::min<int>(3, static_cast<int>(sheepSprites.size()));
    if (!picture || looks == 0) return;
    picture->sprite = sheepSprites[rand.Next(looks)];
    // The looks differ in size, so without this a new picture would be stretched into the previous
    // one's rectangle.
    picture->SetNativeSize();
}

// Stopping.

void Game_T13::Stop() {
    // The action manager's work ends first, so its delays are not left pending while the base
    // stops.
    StopActions();
    ToneChoiceFlow::Stop();
}

void Game_T13::OnDestroy() {
    // A disabled component skips this; the base cleanup runs either way.
    if (enabled()) StopActions();
    ToneChoiceFlow::OnDestroy();
}

void Game_T13::StopActions() {
    if (!actionManager) return;
    // These calls name no object, so they are not limited to what this game started.
    actionManager->StopAllAnimation();
    actionManager->StopAllTween();
    actionManager->StopAllProcess();
}
