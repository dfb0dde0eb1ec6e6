#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The tone-choice flow: four fixed cards stand for tones 1 to 4, each showing
// a word of its tone (or a refuel sign when the level has none); the learner
// hears the target and taps the card of its tone. It is the answering flow
// without distractor draw or adaptive count, with these steps changed:
//
//   BuildQuestionSequence: neutral-tone targets are left out (no card fits)
//   DrawOptions: card i gets the target when its tone is i + 1, else the
//          level's first word of that tone, else none
//   ShowCards: words drawn, empty cards get a refuel sign; the centre card
//   AskQuestion/AnswerValue: the answer record holds tone digits, "param_1"
//          the Zhuyin letters of the target
//   OnRightAnswer: PlayRightFeedback (success, glow), then the car sequence
//          (Play) and the next question or GameOver (the finale, then the
//          host's result)
//   Play: DriveToCentre, the car's show at the centre, ParkCar, then
//          CloseSequence lifts the black cover (kept up after the last question)
//
// A mini-game of this flow changes its feedback in PlayRightFeedback and its
// show at the centre in Play, built from the drive, the parking and the
// cover's close here.
//
// The card image's parent is a fading group, its grandparent the answer
// button, which also holds the card's car panel.
class ToneChoiceFlow : public AnsweringFlow {
public:
    static constexpr int kToneCards = 4;
    // The tone names of the cards in order (the first tone has none).
    static const std::array<std::string, kToneCards>& CardToneNames();
    // "1" to "4" for tones 1 to 4, "0" for the neutral tone.
    static std::string ToneDigit(const SingleWord& word);

    // Scene-set.
    WordCards centerCard;  // one card slot: the word at the centre
    // [0] the glow of a right card, [1] of a wrong card.
    std::array<engine::Color, 2> glowColors{};
    std::vector<engine::Ref<engine::Animation>> answerBoardGlowAnims;
    std::vector<engine::Ref<engine::GameObject>> carPanelObjs;
    std::vector<engine::Ref<engine::Animation>> carAnims;
    // The car standing on each panel, hidden while the drive-off car races away.
    std::vector<engine::Ref<engine::GameObject>> carIdleImages;
    std::vector<engine::Ref<engine::ParticleSystem>> carSmokePSs;
    engine::Ref<engine::GameObject> carObj;
    std::array<engine::Ref<engine::Transform>, 2> carPositions;
    engine::Ref<engine::GameObject> finishBG;
    engine::Ref<engine::Animation> blackAnim;
    engine::Ref<engine::GameObject> refuelSign;
    // Whether the centre card's symbols and tone marks turn white (else they keep the scene's colours).
    bool whiteCentreCard = true;
    // Entry n - 1: the local scale of a card showing a word of n symbols.
    std::array<engine::Vector3, 3> scales{engine::Vector3::One(), engine::Vector3::One(), engine::Vector3::One()};
    std::string engineSound = "Sounds/Game/Effect/D04_T10_car_engine";
    std::string finaleSound = "Sounds/Game/Effect/T10_fireworks";
    // The drive of a car panel to the centre.
    float driveSeconds = 2;

    // The Zhuyin letters of the target without its tone mark.
    std::string zhuyin;

    ToneChoiceFlow();

    // The car sequence of card answerIndex; `end` keeps the black cover up for the finale.
    virtual void Play(std::function<void()> callback, bool end);

    JsonValue CreateHistory() override;
    void Stop() override;
    void Timeout() override;
    void GameOver() override;
    void OnDestroy() override;

protected:
    void SetupCardButtons() override;
    void BuildQuestionSequence() override;
    std::vector<SingleWord> DrawOptions(const SingleWord& target) override;
    void ShowCards() override;
    void AskQuestion() override;
    std::string AnswerValue(const SingleWord& word) const override { return ToneDigit(word); }
    void OnRightAnswer(int index) override;
    // The scene's answer to a right tap on card `index`: success, the others fade, the glow.
    virtual void PlayRightFeedback(int index);
    void OnWrongAnswer(int index) override;
    void AfterWrong() override;

    engine::GameObject* AnswerButton(int card) const;
    engine::Animation* ButtonAnimation(int card) const;
    engine::Animation* FrameAnimation(int card) const;
    engine::GameObject* FadingGroup(int card) const;
    void ShowGlow(int card, bool shown, engine::Color tint = {});

    // The car sequence's parts. DriveToCentre takes card `card`'s car panel
    // from its place to the centre, growing to full size, over driveSeconds,
    // then calls `arrived` (false when the card has no car panel); ParkCar
    // puts it back where it stood; CloseSequence ends the sequence: with
    // `end` the black cover stays up, else it fades out; then `callback`.
    bool DriveToCentre(int card, std::function<void()> arrived);
    void ParkCar();
    void CloseSequence(std::function<void()> callback, bool end);
    void ShowBlackCover(bool shown);

private:
    void EndDrive();

    engine::RoutineHandle drive_;
    engine::Ref<engine::GameObject> drivenPanel_;
    engine::Vector3 parkedScale_;
    engine::Vector3 parkedPosition_;
};
