/*
 * Gives four cars one word per tone and presents them as a chain of callbacks. CreateQuestion
 * fills carWords, where an empty key marks a car without a word, and the later steps ask HasWord
 * before using an entry. Play(card, true) runs SoundPass and then CarPass, each calling itself for
 * the next index once the current step has called back, and End closes the chain. Within a car's
 * step, Fullscreen moves the panel out and runs the car, and Windows brings it home. The panel's
 * current move is held in move_, which Stop and OnDestroy end before the base class stops.
 */
#include "app/game/minigames/demo/Game_D04.h"

#include <string>
#include <utility>

#include "app/game/flow/PanelMove.h"
#include "app/game/flow/RaceCarRun.h"
#include "app/game/flow/SceneRefs.h"
#include "app/game/flow/ToneChoiceFlow.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using SceneRefs::At;
using SceneRefs::SetShown;

namespace {

constexpr const char* kSuccess = "answer_success";
constexpr const char* kFadeout = "answer_fadeout";
// The pause after a card's sound, and after a car is home again.
constexpr float kAfterSound = 0.5f;
constexpr float kAfterCar = 0.5f;
// The wait between a car's success and its move to the middle.
constexpr float kBeforeMove = 1;
const engine::Color kWhite{1, 1, 1, 1};

// Passes null through, so lookups of a missing frame or mount can be chained without a check at
// each call.
engine::Animation* AnimationOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

// The cars.

void Game_D04::CreateQuestion() {
    optionList.clear();
    wordSizeList.clear();
    // Empty words first: a car that finds no match below keeps an empty key, which is what HasWord
    // tests.
    carWords.assign(kCars, SingleWord{});
    difficult = 0;
    for (int car = 0; car < kCars; ++car) {
        // The first word of the car's tone, "question" words before "other"
        // ones; a neutral-tone word matches no car.
        const std::string& toneName = ToneChoiceFlow::CardToneNames()[car];
        // The scan stops at the first match, so the list's order decides. With two words of the
        // second tone, car 1 takes the earlier one and the later one is not used.
        for (const SingleWord& word : allWordList)
            if (word.toneName == toneName) {
                carWords[car] = word;
                break;
            }
        engine::Image* frame = cards.Frame(car);
        if (HasWord(car)) {
            SetShown(frame ? frame->gameObject() : nullptr, true);
            SetShown(cards.Holder(car), true);
            DrawCard(carWords[car], car);
            // Counts the cars that carry a word, not the cars on the track: words for tones 1, 2
            // and 4 give 3.
            ++difficult;
            continue;
        }
        optionList.emplace_back();
        wordSizeList.push_back(0);
        // The sign is a copy of the template, hung on the car panel so that it shares the panel's
        // place and scale. Its own scale and position are set to neutral values after it gets that
        // parent.
        if (engine::GameObject* sign = refuelSign.Get(); sign && At(carPanelObjs, car)) {
            engine::GameObject* placed = engine::GameObject::Instantiate(sign, carPanelObjs[car]->transform());
            placed->SetActive(true);
            placed->transform()->localScale = engine::Vector3::One();
            placed->transform()->localPosition = {};
        }
        SetShown(frame ? frame->gameObject() : nullptr, false);
        SetShown(CarButton(car), true);
    }
}

bool Game_D04::HasWord(int index) const {
    return index >= 0 && index < static_cast<int>(carWords.size()) && !carWords[index].key.empty();
}

// The presentation.

void Game_D04::Play(int card, bool goOn) {
    if (card < 0 || card >= kCars) return;
    // Both passes start at `card`, so 0 covers the four cars, while 2 would sound cars 2 and 3,
    // then drive 2 and 3, and then end.
    if (goOn) {
        SoundPass(card, [this, card] { CarPass(card, [this] { End(); }); });
        return;
    }
    PlaySound(card, [this, card] { Play(card, std::function<void()>([this] { End(); })); });
}

// Reaching kCars ends the pass. A car without a word calls back at once, so with words on cars 0
// and 2 the pass goes from 0 to 2 without a pause for car 1.
void Game_D04::SoundPass(int index, std::function<void()> done) {
    if (index >= kCars) return done();
    PlaySound(index, [this, index, done] { SoundPass(index + 1, done); });
}

void Game_D04::CarPass(int index, std::function<void()> done) {
    if (index >= kCars) return done();
    Play(index, std::function<void()>([this, index, done] { CarPass(index + 1, done); }));
}

void Game_D04::PlaySound(int index, std::function<void()> callback) {
    if (!HasWord(index)) return callback();
    // Lit before the sound starts, so that a sound that cannot be found (and
    // so ends at once) leaves the card back to normal, not lit.
    if (auto* clips = AnimationOf(cards.Frame(index) ? cards.Frame(index)->gameObject() : nullptr))
        clips->Play(kSuccess);
    LightCard(index, true);
    // The card goes back to normal as the word ends, and the pause follows, so there is also a gap
    // between the last word and the first drive.
    PlayWord(carWords[index].pinyin, [this, index, callback] {
        LightCard(index, false);
        Later(kAfterSound, callback);
    });
}

void Game_D04::Play(int index, std::function<void()> callback) {
    if (!HasWord(index) || !utils) return callback();
    engine::Image* frame = cards.Frame(index);
    // The fade waits for the success clip to end. The driving car loses only its card, because its
    // panel is a child of the car button and would fade along with it.
    utils->PlayAnimation(AnimationOf(frame ? frame->gameObject() : nullptr), kSuccess, WhileRunning([this, index] {
                             // The card fades from its car; every other car fades whole.
                             for (int car = 0; car < kCars; ++car)
                                 utils->PlayAnimation(AnimationOf(car == index ? cards.Holder(car) : CarButton(car)),
                                                      kFadeout);
                         }));
    LightCard(index, true);
    ShowGlow(index, true);
    // The centre card is only drawn here. Fullscreen shows it once the car has arrived and hides
    // it before the way back.
    if (systemManager && centerCard.Count() > 0) {
        centerCard.Draw(0, carWords[index], systemManager->symbolDict);
        centerCard.SetFrame(0, carWords[index].size, true);
        centerCard.Tint(0, kWhite);
    }
    // Counted from the start of the success clip, not from its end, so the clip's length does not
    // shift the move.
    Later(kBeforeMove, [this, index, callback] {
        Fullscreen(index, [this, index, callback] {
            // After a drive the glow is already off. This call matters when Fullscreen returns
            // early because the car has no panel.
            ShowGlow(index, false);
            LightCard(index, false);
            // The faded parts come back whole (alpha, and the clip's shrink).
            for (int car = 0; car < kCars; ++car) {
                // The same choice as in the fade above. The two must agree, or a faded part would
                // stay invisible for the next car's step.
                engine::GameObject* faded = car == index ? cards.Holder(car) : CarButton(car);
                utils->StopAnimation(AnimationOf(faded), true, kFadeout);
                if (auto* group = faded ? faded->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = 1;
            }
            Later(kAfterCar, callback);
        });
    });
}

void Game_D04::Fullscreen(int index, std::function<void()> callback) {
    engine::GameObject* panel = At(carPanelObjs, index);
    if (!panel || !utils) {
        engine::Log::Warning("Game_D04: car " + std::to_string(index) + " has no car panel; it does not drive");
        return callback();
    }
    // Home is read before the move starts and is carried by value through the callbacks, since the
    // panel's own transform changes on the way. A panel standing at scale 0.5 grows to 1 and
    // returns to 0.5.
    const engine::Vector3 home = panel->transform()->position();
    const engine::Vector3 homeScale = panel->transform()->localScale;
    move_ = PanelMove::Start(
        utils, panel, transform()->position(), 1, moveSeconds,
        WhileRunning([this, index, home, homeScale, callback] {
            ShowGlow(index, false);
            engine::Animation* car = At(carAnims, index);
            RaceCarRun::Start(car, At(carIdleImages, index), At(carSmokePSs, index));
            SetShown(centerCard.Holder(0), true);
            if (audioManager) audioManager->PlaySound(kEngineSound);
            // No callback is given: the word sounds alongside the engine, and the car's animation
            // alone decides when the run ends.
            PlayWord(carWords[index].pinyin);
            utils->PlayAnimation(car, "", WhileRunning([this, index, home, homeScale, callback] {
                                     RaceCarRun::End(At(carAnims, index), At(carIdleImages, index),
                                                     At(carSmokePSs, index));
                                     SetShown(centerCard.Holder(0), false);
                                     Windows(index, home, homeScale, callback);
                                 }));
        }));
}

void Game_D04::Windows(int index, engine::Vector3 newPos, engine::Vector3 newScale, std::function<void()> callback) {
    engine::GameObject* panel = At(carPanelObjs, index);
    if (!panel || !utils) return callback();
    // Only the x scale is used, so the panel is taken to be scaled evenly in x and y.
    move_ = PanelMove::Start(utils, panel, newPos, newScale.x, moveSeconds, WhileRunning(std::move(callback)));
}

// The end menu.

int Game_D04::CardInSlot(int slot) const { return HasWord(slot) ? slot : -1; }

void Game_D04::ShowCardsForMenu() {
    DemoFrame::ShowCardsForMenu();
    for (int car = 0; car < kCars; ++car) {
        if (!HasWord(car)) continue;
        SetShown(CarButton(car), true);
        SetShown(cards.Frame(car) ? cards.Frame(car)->gameObject() : nullptr, true);
    }
}

engine::Button* Game_D04::CardButton(int slot) const {
    engine::GameObject* button = CarButton(slot);
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

// Relies on the scene's nesting, in which the card mount sits directly under the car button.
// Another layer between them would make this return the wrong object.
engine::GameObject* Game_D04::CarButton(int index) const {
    engine::GameObject* mount = cards.Holder(index);
    engine::Transform* parent = mount ? mount->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void Game_D04::LightCard(int index, bool lit) {
    HighlightCard(index, index, lit);
    cards.Tint(index, lit ? kWhite : colors[1]);
}

void Game_D04::ShowGlow(int index, bool shown) {
    RaceCarRun::ShowGlow(At(answerBoardGlowAnims, index), shown, glowColor);
}

// Stopping.

void Game_D04::Stop() {
    EndMove();
    DemoFrame::Stop();
}

void Game_D04::OnDestroy() {
    EndMove();
    DemoFrame::OnDestroy();
}

// Clearing the handle makes a second call harmless, as when OnDestroy follows Stop.
void Game_D04::EndMove() {
    if (utils && move_) utils->StopRoutine(move_);
    move_ = {};
}
