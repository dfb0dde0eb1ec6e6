/*
 * Runs each question as a timed chain: AskQuestion puts the panel back, Blow plays the word and
 * hands the card frames to the dolphin, Raise opens the bubbles to taps and starts the panel's
 * climb, and Float sets them bobbing when the climb ends. The waits are queued under names from
 * Key and the climb is held in rise_, so EndPendingBlow can cancel whichever stage a right tap or
 * Stop interrupts.
 */
#include "app/game/minigames/listening/Game_T06.h"

#include <algorithm>

#include "app/components/Tween.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kFloating = "answer_floating";
constexpr int kSecondRowFrom = 3;
// A bubble starts floating after 0 to 0.4 s, in tenths.
constexpr int kFloatSteps = 5;

}  // namespace

Game_T06::Game_T06() {
    rightDelay = 1;
    wrongDelay = 0.5f;
}

void Game_T06::Start() {
    // Taken before the base's Start, so the resting place is known by the time a question sends
    // the panel back to it.
    if (engine::GameObject* panel = answerMainPanel.Get()) answerMainPos = panel->transform()->position();
    AnsweringFlow::Start();
}

void Game_T06::SetColors() { UseColors({77 / 255.0f, 193 / 255.0f, 185 / 255.0f, 1}); }

// The question: the bubbles wait hidden at their places, the panel back at its start.

void Game_T06::ShowCards() {
    // The comparison is strict: with difficult at 3 the row stays hidden, with 4 it shows.
    if (engine::GameObject* row = answer2Panel.Get()) row->SetActive(difficult > kSecondRowFrom);
    AnsweringFlow::ShowCards();
}

void Game_T06::ShowCard(int card, const SingleWord& word) {
    AnsweringFlow::ShowCard(card, word);
    if (utils) utils->StopAnimation(CardAnimation(card), true);
    if (engine::Image* frame = cards.Frame(card)) {
        frame->gameObject()->SetActive(false);
        frame->transform()->localPosition = engine::Vector3(0, 0, 0);
    }
}

void Game_T06::AskQuestion() {
    MarkAsked();
    // An earlier question may have left the panel raised, so it goes back before its bubbles are
    // blown. Counted from here, the blow comes at 0.5 s, the raise at 1.7 s and the end of the
    // climb at about 6.7 s.
    if (engine::GameObject* panel = answerMainPanel.Get()) panel->transform()->SetPosition(answerMainPos);
    Later(kBlowDelay, [this] { Blow(); }, Key("blow"));
}

void Game_T06::Blow() {
    PlayWord(Target().pinyin);
    if (utils && audioManager) {
        std::vector<engine::Image*> frames;
        for (int card = 0; card < static_cast<int>(optionList.size()); ++card) frames.push_back(cards.Frame(card));
        dolphin.Blow(*utils, *audioManager, frames, answerMoveSpeed, answerSmallScale);
    }
    Later(kRaiseDelay, [this] { Raise(); }, Key("raise"));
}

void Game_T06::Raise() {
    for (int card = 0; card < static_cast<int>(optionList.size()); ++card) {
        engine::Image* frame = cards.Frame(card);
        if (!frame) continue;
        frame->raycastTarget = true;
        if (auto* arc = frame->gameObject()->GetComponent<Tween>()) arc->Stop();
    }
    engine::GameObject* panel = answerMainPanel.Get();
    if (!panel) return;
    engine::Vector3 top = panel->transform()->position();
    // The height is in reference units but the position is in world units, hence the scale: at 0.5
    // the panel climbs 250.
    top.y += kRiseHeight * transform()->lossyScale().y;
    rise_ = StartRoutine(MoveOverSeconds(panel->transform(), top, kRiseSeconds));
}

engine::Routine Game_T06::MoveOverSeconds(engine::Ref<engine::Transform> moved, engine::Vector3 target,
                                          float seconds) {
    float elapsed = 0;
    // The speed is fixed once from the whole way: 500 units in 5 s give 100 a second, so a 0.02 s
    // frame moves 2.
    const float speed = moved ? engine::Vector3::Distance(moved->position(), target) / seconds : 0;
    while (moved) {
        if (elapsed >= seconds) {
            moved->SetPosition(target);
            Float();
            co_return;
        }
        const engine::Vector3 position = moved->position();
        const engine::Vector3 way = target - position;
        const float left = way.Magnitude();
        const float step = speed * engine::Time::deltaTime();
        // Landing on the target when no more than one step is left prevents an overshoot, and a
        // division by zero once left is 0.
        moved->SetPosition(left <= step ? target : position + way * (step / left));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void Game_T06::Float() {
    if (audioManager) audioManager->PlaySound(DolphinBlow::kBubbleSound);
    for (int card = 0; card < static_cast<int>(optionList.size()); ++card) {
        const float delay = static_cast<float>(rand.Next(kFloatSteps)) / 10;
        Later(
            delay,
            [this, card] {
                if (!utils) return;
                utils->StopAnimation(CardAnimation(card), true, kFlashing);
                utils->PlayAnimation(CardAnimation(card), kFloating);
            },
            Key("float", card));
    }
}

// The answer.

void Game_T06::OnRightAnswer(int index) {
    AnsweringFlow::OnRightAnswer(index);
    cards.Tint(index, {1, 1, 1, 1});
    EndPendingBlow();
}

void Game_T06::EndPendingBlow() {
    if (utils) {
        utils->StopProcess(Key("blow"));
        utils->StopProcess(Key("raise"));
        for (int card = 0; card < cards.Count(); ++card) utils->StopProcess(Key("float", card));
    }
    StopRoutine(rise_);
    rise_ = {};
}

void Game_T06::HideCards() {
    if (HasQuestion()) {
        cards.SetFrame(answerIndex, answerWordSize, false);
        cards.Tint(answerIndex, colors[1]);
    }
    AnsweringFlow::HideCards();
}

void Game_T06::Timeout() {
    // The target's floating clip ends first, so it is not still moving the card during the base's
    // time-out handling.
    if (HasQuestion() && utils) utils->StopAnimation(CardAnimation(answerIndex), true, kFloating);
    AnsweringFlow::Timeout();
}

void Game_T06::Stop() {
    EndPendingBlow();
    for (int card = 0; card < cards.Count(); ++card)
        if (engine::Image* frame = cards.Frame(card))
            if (auto* arc = frame->gameObject()->GetComponent<Tween>()) arc->Stop();
    AnsweringFlow::Stop();
}

std::string Game_T06::Key(const std::string& step, int card) const {
    // The instance id keeps two games' steps apart: with id 12, the blow is "Game_T06.12.blow" and
    // card 3's float is "Game_T06.12.float.3".
    std::string key = "Game_T06." + std::to_string(GetInstanceID()) + "." + step;
    return card < 0 ? key : key + "." + std::to_string(card);
}
