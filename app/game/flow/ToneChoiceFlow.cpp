/*
 * Runs the tone question from drawing the four cards to the finale. DrawOptions sets answerIndex,
 * which the feedback, the car sequence and the time-out hint then read as the right card. A right
 * tap starts a chain of callbacks: feedback, a delay, the drive to the centre, the car's show
 * under a closing black cover, then the next question or the finale. A wrong tap leaves the
 * question open and removes the other cards. Stop and OnDestroy end a running drive before the
 * base class does its own part.
 */
#include "app/game/flow/ToneChoiceFlow.h"

#include <algorithm>
#include <utility>

#include "app/game/flow/PanelMove.h"
#include "app/game/flow/RaceCarRun.h"
#include "app/game/flow/SceneRefs.h"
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

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kSuccess = "answer_success";
constexpr const char* kFail = "answer_fail";
constexpr const char* kFadeout = "answer_fadeout";
constexpr const char* kBlackIn = "car_black_1";
constexpr const char* kBlackOut = "car_black_2";
// The finale car's speed in reference pixels per second.
constexpr float kFinaleSpeed = 1000;
constexpr float kFinaleWait = 1.9f;
const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

const std::array<std::string, ToneChoiceFlow::kToneCards>& ToneChoiceFlow::CardToneNames() {
    static const std::array<std::string, kToneCards> names{"", "symbol_2nd", "symbol_3rd", "symbol_4th"};
    return names;
}

// Reads the mark in word.tone, not toneName. A mark other than the three listed falls through to
// "0", so BuildQuestionSequence treats such a word as neutral and drops it.
std::string ToneChoiceFlow::ToneDigit(const SingleWord& word) {
    if (word.tone.empty()) return "1";
    if (word.tone == "ˊ") return "2";
    if (word.tone == "ˇ") return "3";
    if (word.tone == "ˋ") return "4";
    return "0";
}

ToneChoiceFlow::ToneChoiceFlow() { difficult = 0; }

// The start.

void ToneChoiceFlow::SetupCardButtons() {
    for (int card = 0; card < cards.Count(); ++card) {
        engine::GameObject* holder = AnswerButton(card);
        auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The listener holds a Ref and asks it for the flow at each tap, so a tap is ignored once
        // the Ref no longer yields one. The card number is captured by value, which gives each
        // button its own.
        engine::Ref<ToneChoiceFlow> self(this);
        button->onClick.AddListener([self, card] {
            if (ToneChoiceFlow* flow = self.Get()) flow->Answer(card);
        });
    }
}

void ToneChoiceFlow::BuildQuestionSequence() {
    // A neutral-tone target would have no card of its tone: it is never asked.
    std::erase_if(questionSymbolList, [this](const std::string& key) {
        // A key the dictionary lacks leaves word null, counts as not neutral and stays in the
        // list.
        const SingleWord* word = systemManager ? systemManager->singleWordDict.Find(key) : nullptr;
        const bool neutral = word && ToneDigit(*word) == "0";
        if (neutral) engine::Log::Warning("ToneChoiceFlow: \"" + key + "\" has the neutral tone; no card fits it");
        return neutral;
    });
    // The filter comes first so that the base step works on the reduced list.
    AnsweringFlow::BuildQuestionSequence();
}

// The question.

std::vector<SingleWord> ToneChoiceFlow::DrawOptions(const SingleWord& target) {
    // Starts with four blank words, so an index is always a card's tone position. A slot left
    // blank keeps its empty key, which ShowCards takes as the sign that the level has no word of
    // that tone.
    std::vector<SingleWord> options(kToneCards);
    for (int card = 0; card < kToneCards; ++card) {
        const std::string& toneName = CardToneNames()[card];
        // A target whose toneName is "symbol_3rd" lands in options[2] and sets answerIndex to 2.
        // This match is what sets answerIndex, so the target's toneName must be one of the four
        // card names.
        if (target.toneName == toneName) {
            options[card] = target;
            answerIndex = card;
            continue;
        }
        auto found = std::find_if(allWordList.begin(), allWordList.end(),
                                  [&toneName](const SingleWord& word) { return word.toneName == toneName; });
        if (found != allWordList.end()) options[card] = *found;
    }
    return options;
}

void ToneChoiceFlow::ShowCards() {
    // Stops at the smaller count, so a scene with fewer than four card images is not indexed past
    // its end.
    for (int card = 0; card < std::min(kToneCards, cards.Count()); ++card) {
        const SingleWord& word = optionList[card];
        engine::GameObject* buttonObject = AnswerButton(card);
        auto* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
        // Brings back buttons that AfterWrong or the car sequence hid during the previous
        // question.
        SetShown(buttonObject, true);
        if (!word.key.empty()) {
            ShowCard(card, word);
            // The unhighlighted index runs from 0 to 2 and so fits scales; a word of two symbols
            // takes scales[1].
            if (engine::Image* frame = cards.Frame(card))
                frame->transform()->localScale = scales[WordCards::FrameIndex(word.size, false)];
            if (button) button->interactable = true;
            continue;
        }
        // A card whose tone the level lacks: the refuel sign, and no tap.
        if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
        if (button) button->interactable = false;
        engine::GameObject* panel = At(carPanelObjs, card);
        if (engine::GameObject* sign = refuelSign.Get(); sign && panel) {
            // Each sign is a clone made under the card's panel, with its scale and local position
            // reset so that it sits at the panel's origin. It is switched on by hand because the
            // template itself may be hidden in the scene.
            engine::GameObject* placed = engine::GameObject::Instantiate(sign, panel->transform());
            placed->SetActive(true);
            placed->transform()->localScale = engine::Vector3::One();
            placed->transform()->localPosition = {};
        }
    }
    if (systemManager && centerCard.Count() > 0) {
        const SingleWord& target = optionList[answerIndex];
        centerCard.Draw(0, target, systemManager->symbolDict);
        // Draw has just set the normal frame, so the highlighted one must be set after it.
        centerCard.SetFrame(0, target.size, true);
        if (whiteCentreCard) centerCard.Tint(0, kWhite);
        // Uses the normal index although the frame is highlighted: for a word of two symbols the
        // highlighted index would be 4, past the three entries of scales.
        if (engine::Image* frame = centerCard.Frame(0))
            frame->transform()->localScale = scales[WordCards::FrameIndex(target.size, false)];
    }
}

void ToneChoiceFlow::AskQuestion() {
    // The letters are appended one by one below, so those of the previous question have to go
    // first. Empty slots and unknown symbols add nothing.
    zhuyin.clear();
    if (systemManager)
        for (const std::string& key : Target().symbols)
            if (const Symbol* symbol = key.empty() ? nullptr : systemManager->symbolDict.Find(key))
                zhuyin += symbol->zhuyin;
    AnsweringFlow::AskQuestion();
}

// The answer.

void ToneChoiceFlow::OnRightAnswer(int index) {
    Right(true);
    // Ends the flashing that Timeout may have started on this button, so that it does not run on
    // under the success feedback.
    if (utils) utils->StopAnimation(ButtonAnimation(index), true, kFlashing);
    SaveQuestion();
    cards.SetFrame(index, answerWordSize, true);
    cards.Tint(index, kWhite);
    PlayRightFeedback(index);
    Later(rightDelay, [this, index] {
        ++currentQuestionIndex;
        // The index has already moved on here: with five questions, answering the last takes it
        // from 4 to 5 and end becomes true. Play needs this before it starts, because it decides
        // whether the black cover lifts.
        const bool end = currentQuestionIndex >= questionTotal;
        Play(
            [this, index, end] {
                // Play calls this at the end of the sequence, so input is not released while the
                // car is still moving.
                LockInput(false);
                if (end) {
                    GameOver();
                    return;
                }
                // Undoes the highlighted frame and the white tint set at the tap, because the next
                // question reuses the same card images.
                cards.SetFrame(index, answerWordSize, false);
                cards.Tint(index, colors[1]);
                CreateQuestion();
            },
            end);
    });
}

void ToneChoiceFlow::PlayRightFeedback(int index) {
    if (utils)
        utils->PlayAnimation(FrameAnimation(index), kSuccess, WhileRunning([this, index] {
                                 for (int card = 0; card < kToneCards; ++card) {
                                     // The right card fades only its inner group, since its button
                                     // also holds the car panel that is about to drive. The other
                                     // cards fade as whole buttons.
                                     engine::GameObject* faded = card == index ? FadingGroup(card) : AnswerButton(card);
                                     // Cards that an earlier wrong answer hid are inactive and are
                                     // passed over.
                                     if (faded && faded->activeInHierarchy())
                                         utils->PlayAnimation(faded->GetComponent<engine::Animation>(), kFadeout);
                                 }
                             }));
    ShowGlow(index, true, glowColors[0]);
}

void ToneChoiceFlow::OnWrongAnswer(int index) {
    Wrong(true);
    if (utils) utils->PlayAnimation(FrameAnimation(index), kFail);
    cards.Tint(index, colors[2]);
    ShowGlow(index, true, glowColors[1]);
    // The glow lasts for wrongDelay; only then does AfterWrong take the wrong cards away.
    Later(wrongDelay, [this, index] {
        ShowGlow(index, false);
        AfterWrong();
    });
}

void ToneChoiceFlow::AfterWrong() {
    AnsweringFlow::AfterWrong();
    // Leaves the right card as the only one to tap: with answerIndex 2, cards 0, 1 and 3 are
    // hidden until the next ShowCards.
    for (int card = 0; card < kToneCards; ++card)
        if (card != answerIndex) SetShown(AnswerButton(card), false);
}

// The car sequence.

void ToneChoiceFlow::Play(std::function<void()> callback, bool end) {
    // The steps are built back to front: arrived captures drivenOff, and DriveToCentre receives
    // arrived, so they run in the reverse of their order in the text. The card number is copied
    // here so that every step works on the same card.
    const int card = answerIndex;
    // Runs when the black-in clip has finished, so the panel jumps back and the cards vanish
    // behind the cover and not in view.
    auto drivenOff = WhileRunning([this, card, end, callback] {
        RaceCarRun::End(At(carAnims, card), At(carIdleImages, card), At(carSmokePSs, card));
        ParkCar();
        SetShown(centerCard.Holder(0), false);
        for (int other = 0; other < kToneCards; ++other) SetShown(AnswerButton(other), false);
        // PlayRightFeedback faded this group; full alpha lets the card be seen again when the next
        // question reuses it.
        if (engine::GameObject* group = FadingGroup(card))
            if (auto* alpha = group->GetComponent<engine::CanvasGroup>()) alpha->alpha = 1;
        CloseSequence(callback, end);
    });
    auto arrived = WhileRunning([this, card, drivenOff] {
        ShowGlow(card, false);
        engine::Animation* car = At(carAnims, card);
        RaceCarRun::Start(car, At(carIdleImages, card), At(carSmokePSs, card));
        SetShown(centerCard.Holder(0), true);
        if (audioManager) audioManager->PlaySound(engineSound);
        PlayWord(Target().pinyin);
        // utils needs no check here, because DriveToCentre starts a drive, and so leads to
        // arrived, only when utils is set.
        utils->PlayAnimation(car, "", WhileRunning([this, drivenOff] {
                                 ShowBlackCover(true);
                                 utils->PlayAnimation(blackAnim, kBlackIn, drivenOff);
                             }));
    });
    // With no drive, none of the callbacks above will run. Calling callback directly keeps the
    // game going; otherwise input would not be unlocked and no next question would come.
    if (!DriveToCentre(card, arrived) && callback) callback();
}

bool ToneChoiceFlow::DriveToCentre(int card, std::function<void()> arrived) {
    engine::GameObject* panel = At(carPanelObjs, card);
    if (!panel || !utils) {
        engine::Log::Warning("ToneChoiceFlow: card " + std::to_string(card) + " has no car; it does not drive");
        return false;
    }
    // Scale and position are saved before the move starts to change them; ParkCar puts exactly
    // these values back.
    drivenPanel_ = panel;
    parkedScale_ = panel->transform()->localScale;
    parkedPosition_ = panel->transform()->position();
    // The centre is wherever the flow's own transform stands. The handle is kept so that EndDrive
    // can stop the move midway.
    drive_ = PanelMove::Start(utils, panel, transform()->position(), 1, driveSeconds, std::move(arrived));
    return true;
}

void ToneChoiceFlow::ParkCar() {
    // The reference is cleared afterwards, so calling this again without a new drive moves
    // nothing.
    if (engine::GameObject* moved = drivenPanel_.Get()) {
        moved->transform()->localScale = parkedScale_;
        moved->transform()->SetPosition(parkedPosition_);
    }
    drivenPanel_ = {};
}

void ToneChoiceFlow::CloseSequence(std::function<void()> callback, bool end) {
    // With end, the cover is left for GameOver, which plays the same black-out clip once the
    // finale is set up behind it. Without utils no clip can run, so callback comes at once.
    if (end || !utils) {
        if (callback) callback();
        return;
    }
    utils->PlayAnimation(blackAnim, kBlackOut, WhileRunning([this, callback] {
                             ShowBlackCover(false);
                             if (callback) callback();
                         }));
}

void ToneChoiceFlow::ShowBlackCover(bool shown) { SetShown(blackAnim.Get() ? blackAnim->gameObject() : nullptr, shown); }

void ToneChoiceFlow::GameOver() {
    SetShown(finishBG.Get(), true);
    engine::GameObject* car = carObj.Get();
    engine::Transform* from = carPositions[0].Get();
    engine::Transform* to = carPositions[1].Get();
    // If a piece of the finale is missing, the base result follows directly, without the car run.
    if (!car || !from || !to || !utils) {
        AnsweringFlow::GameOver();
        return;
    }
    // Switching off and then on makes the car go through a fresh activation even if it was already
    // active.
    car->SetActive(false);
    car->SetActive(true);
    car->transform()->SetPosition(from->position());
    engine::Ref<engine::GameObject> carRef(car);
    const engine::Vector3 target = to->position();
    // The path is measured in world positions, so the reference speed is scaled to match: at a
    // lossy scale of 0.5 the car covers 500 world units per second.
    const float speed = kFinaleSpeed * transform()->lossyScale().x;
    // The finale runs in strict order: the cover lifts, the sound starts with the car, the car
    // reaches its target, and kFinaleWait seconds later the base class ends the game.
    utils->PlayAnimation(blackAnim, kBlackOut, WhileRunning([this, carRef, target, speed] {
                             ShowBlackCover(false);
                             if (audioManager) audioManager->PlaySound(finaleSound);
                             utils->MoveOverSpeed(carRef.Get(), target, speed, WhileRunning([this] {
                                                      Later(kFinaleWait, [this] { AnsweringFlow::GameOver(); });
                                                  }));
                         }));
}

// The host's calls.

void ToneChoiceFlow::Timeout() {
    if (!HasQuestion()) return;
    // Only a hint: the right button flashes and the word is heard again, while the question stays
    // open. OnRightAnswer stops the flashing.
    if (utils) utils->PlayAnimation(ButtonAnimation(answerIndex), kFlashing);
    PlayWord(Target().pinyin);
}

JsonValue ToneChoiceFlow::CreateHistory() {
    JsonValue history = JsonValue::Object();
    history["difficult"] = difficult;
    history["param_1"] = zhuyin;
    history["question"] = question;
    history["reaction"] = reaction;
    return history;
}

void ToneChoiceFlow::Stop() {
    EndDrive();
    AnsweringFlow::Stop();
}

void ToneChoiceFlow::OnDestroy() {
    EndDrive();
    AnsweringFlow::OnDestroy();
}

// Clearing the handle makes a second call harmless, as when OnDestroy follows Stop.
void ToneChoiceFlow::EndDrive() {
    if (utils && drive_) utils->StopRoutine(drive_);
    drive_ = {};
}

// Helpers.

engine::GameObject* ToneChoiceFlow::FadingGroup(int card) const { return cards.Holder(card); }

// Climbs from the holder to its parent and gives null if a link is missing, so callers have to
// check the result.
engine::GameObject* ToneChoiceFlow::AnswerButton(int card) const {
    engine::GameObject* group = FadingGroup(card);
    engine::Transform* parent = group ? group->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

engine::Animation* ToneChoiceFlow::ButtonAnimation(int card) const {
    engine::GameObject* button = AnswerButton(card);
    return button ? button->GetComponent<engine::Animation>() : nullptr;
}

// The clips live on three levels: success and fail on the frame image itself, flashing on the
// button, and the fade-out on the right card's group or on the other cards' buttons.
engine::Animation* ToneChoiceFlow::FrameAnimation(int card) const {
    engine::Image* frame = cards.Frame(card);
    return frame ? frame->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

void ToneChoiceFlow::ShowGlow(int card, bool shown, engine::Color tint) {
    RaceCarRun::ShowGlow(At(answerBoardGlowAnims, card), shown, tint);
}
