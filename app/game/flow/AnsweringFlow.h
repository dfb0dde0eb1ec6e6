#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/GameBase.h"
#include "app/game/flow/PreloadChain.h"
#include "app/game/flow/WordCards.h"
#include "app/utils/JsonValue.h"
#include "app/utils/SingleWord.h"
#include "engine/core/Math.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

// The answering flow of the listening-choice mini-games: hear a word, tap the
// one card of two to five that shows it. One level runs as
//
//   Start: SetColors → SetupCardButtons → ReadQuestionEntry →
//          BuildQuestionSequence → StartPreload (the chain's start action
//          plays the intro, then BeginPlay: PlayBeginAnimation, the
//          member's opening, and the first question; with
//          openingBeforeIntro the opening, the intro, the first question)
//   CreateQuestion: count started → SetUpQuestion: card count capped to the
//          words → DrawOptions (distractor draw) → ShowCards (ShowCard per
//          card, ReplayPanel) → AskQuestion (asked symbols, target sound)
//   Answer(index): count stopped, confusion counted, input locked, first
//          reaction kept → OnRightAnswer or OnWrongAnswer, each feedback
//          ending (after rightDelay / wrongDelay) in AfterRight / AfterWrong
//   AfterRight: input on, HideCards, next question (AdaptCardCount first)
//          or PlayEndAnimation (the member's finale), then GameOver;
//          AfterWrong: every card but the target goes, the word again (after
//          wordAgainDelay), input on, the streak marked -1
//   Timeout (the host's count ran out): the target flashes, the word again;
//   Replay (the host's sound button): the word again; Stop: every sound,
//   preload, animation wait, move and delay of the run ends, then the base.
//
// How a mini-game extends it: derive Game_<code> from AnsweringFlow (or from
// a flow that derives from it), let its scene builder (Game_<code>Scene.cpp,
// beside the class) fill `cards`, `answerMainPanel` and whatever the
// mini-game adds, and override only the steps its Part changes: its colours
// in SetColors (set `colors`, then call the base, which passes colors[0] to
// the host), its timings in rightDelay / wrongDelay, its scene action in
// OnRightAnswer / OnWrongAnswer / AfterRight / HideCards, its cards in
// ShowCard, its count in AdaptCardCount, its ending in GameOver (its own
// ending, then the base, which hands over to Game::GameOver). Overrides call
// the base step where they only add to it. Never copy a step: what two
// mini-games share belongs here or in a flow between. Timed steps go through
// Later (a keyed delay of Utils that runs only while this mini-game lives
// and is enabled) and sounds through PlayWord, so Stop and a scene change
// end them. The host is reached only through GameBase's forwarders.
class AnsweringFlow : public GameBase {
public:
    // Scene-set: the card images and frames, and the panel holding the cards
    // (its appearance animation replays when it is shown again).
    WordCards cards;
    engine::Ref<engine::GameObject> answerMainPanel;

    // [0] the main colour, [1] the normal tint of symbol and tone images, [2] the wrong tint,
    // [3] a mini-game's own (T07: the colour of a hit board).
    std::array<engine::Color, 4> colors{};
    int currentQuestionIndex = 0;
    int questionTotal = 0;
    JsonValue questionJSON;
    // The question sequence (word keys).
    std::vector<std::string> questionSymbolList;
    // The level's words: the known "question" keys, then the known "other" keys.
    std::vector<SingleWord> allWordList;
    // The words on the shown cards, card k = element k.
    std::vector<SingleWord> optionList;
    int answerWordSize = 0;
    int answerIndex = 0;
    // The adaptive card count's streak; -1 after a question with a wrong tap.
    int answerCombo = 0;
    PreloadChain preload;

    // Seconds of feedback before the after-right and after-wrong steps.
    float rightDelay = 1;
    float wrongDelay = 0.5f;
    // Seconds from the after-wrong step to the word heard again.
    float wordAgainDelay = 0;
    // The folder of the packed word sounds.
    std::string wordSoundFolder = PreloadChain::kWordFolder;

    // The tap on card `index`; each card's button calls it with its own index.
    void Answer(int index);

    void Start() override;
    void CreateQuestion() override;
    void Stop() override;
    void Replay(engine::Button* button) override;
    void Timeout() override;
    void GameOver() override;
    // Destroyed with its scene while still running (a scene change without
    // Stop): the run's sounds, preloads and timed operations end as in Stop.
    void OnDestroy() override;

protected:
    // The start.
    virtual void SetColors();
    virtual void SetupCardButtons();
    virtual void ReadQuestionEntry();
    virtual void BuildQuestionSequence();
    virtual void StartPreload();
    // The colours: `main`, the scene's tint of the first symbol image, red; then SetColors' base.
    void UseColors(engine::Color main);
    // The beginning proper, after the intro: the opening, then the first question.
    virtual void BeginPlay();
    // The member's opening before the first question and finale after the
    // last; each calls `done` when it is over (here at once). With
    // openingBeforeIntro the opening comes before the intro instead.
    virtual void PlayBeginAnimation(std::function<void()> done) { done(); }
    bool openingBeforeIntro = false;
    virtual void PlayEndAnimation(std::function<void()> done) { done(); }

    // The question.
    // CreateQuestion after the host's clock and count: the cards and the word.
    void SetUpQuestion();
    // Lowers the card count to the words available.
    virtual void CapCardCount();
    // The card that shows the target (here any of the question's cards).
    virtual int DrawAnswerIndex() { return rand.Next(difficult); }
    virtual std::vector<SingleWord> DrawOptions(const SingleWord& target);
    virtual void ShowCards();
    virtual void ShowCard(int card, const SingleWord& word);
    virtual void ReplayPanel();
    virtual void AskQuestion();
    // The asked word's symbol becomes `question` and the host's asked symbols; AskQuestion's first half.
    void MarkAsked();
    // What a word stands for in the answer record ("question", "reaction"): its Zhuyin.
    virtual std::string AnswerValue(const SingleWord& word) const { return word.symbol; }

    // The answer and what follows it.
    // Whether option `index` (the tapped card's, OptionOfCard) is a target;
    // the tapped word kept as the reaction (here the first tap's alone).
    virtual bool IsTarget(int index) const;
    // The host's count stops at every tap (a mini-game may stop it at its verdicts only).
    virtual void StopCountAtTap() { StopCountDown(); }
    virtual void KeepReaction(const SingleWord& tapped);
    virtual void OnRightAnswer(int index);
    // When the tapped card's "answer_success" clip has ended (the cards fade out in some mini-games).
    virtual void AfterSuccessClip(int card) {}
    virtual void OnWrongAnswer(int index);
    virtual void AfterRight();
    virtual void AfterWrong();
    virtual void HideCards();
    virtual void AdaptCardCount();
    virtual void NextQuestion();

    // The option shown on card `card`, and the card showing option `option`:
    // the same number unless a mini-game deals its options to other places.
    virtual int OptionOfCard(int card) const { return card; }
    virtual int CardOfOption(int option) const { return option; }

    // The current question's target word.
    const SingleWord& Target() const { return target_; }
    bool HasQuestion() const { return hasQuestion_; }
    // Makes `word` the question's target, for a mini-game that sets up its
    // questions by its own rules (the taps, time-out and replay follow it).
    void SetTarget(const SingleWord& word);
    // No question stands until the next SetUpQuestion: taps, the time-out
    // hint and the replay find no target.
    void ForgetQuestion();
    engine::Animation* CardAnimation(int card) const;
    // The input lock: the input event system switched off.
    void LockInput(bool locked);
    // Ends the run's sounds, preloads, animation waits, moves, scales and delays.
    void EndRun();

private:
    SingleWord target_;
    bool hasQuestion_ = false;
};
