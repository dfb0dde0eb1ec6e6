#pragma once
#include <functional>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"

// The answering flow of the multi-target mini-games: a fixed number of cards,
// one to three of which show the heard word, and every one must be tapped.
//
//   CreateQuestion: isWrong cleared, PlayQuestionEffect, then the answering
//          flow's set-up with DrawOptions placing 1 to 3 targets (the first is
//          answerIndex) among distractors; every shown card takes taps again
//   Answer(index): the reaction lists every tapped card up to the first wrong
//          one; a target → OnRightAnswer: the flashing stops, ShowFound (the
//          member's look), the card takes no more taps and leaves
//          answerIndexList; input on while targets remain, after the last
//          Right, the record, OnLastTarget and CloseQuestion after closeDelay;
//          another card → OnWrongAnswer: Wrong, isWrong, ShowWrong, and after
//          cleanupDelay Cleanup: every card that is no target and still takes
//          taps goes, the word again (AfterCleanup), input on
//   CloseQuestion: input on, next index; the last → PlayEndAnimation, then
//          GameOver; otherwise ResetCards, then BringNextQuestion
//   Timeout: every remaining target flashes, the word again.
//
// A member derives from this flow, sets `difficult` (its recorded value),
// its timings and colours, and overrides the scene steps its game changes.
class MultiTargetFlow : public AnsweringFlow {
public:
    // The target places not yet found.
    std::vector<int> answerIndexList;
    // The places 0 to card count - 1.
    std::vector<int> answerIndexs;
    // A wrong tap has happened in the current question.
    bool isWrong = false;

    // Seconds from the last target to the close, and from a wrong tap to the cleanup.
    float closeDelay = 1.5f;
    float cleanupDelay = 1.5f;
    // Seconds from the reset of the cards to the next question.
    float nextQuestionDelay = 0.2f;

    void CreateQuestion() override;
    void Timeout() override;

protected:
    void Start() override;
    // The card count is the member's fixed one.
    void CapCardCount() override {}
    std::vector<SingleWord> DrawOptions(const SingleWord& target) override;
    // Distinct distractor words a question may show among `places` (all by default).
    virtual int DistinctDistractors(int places) { return places; }
    void ShowCard(int card, const SingleWord& word) override;

    bool IsTarget(int index) const override;
    void KeepReaction(const SingleWord& tapped) override;
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    // A found target: the flashing stops, ShowFound, no more taps, it leaves
    // answerIndexList; true when it was the last.
    bool FindTarget(int index);
    // After a wrong tap's look: the cleanup after cleanupDelay.
    virtual void ScheduleCleanup();

    // The member's scene steps.
    virtual void PlayQuestionEffect() {}
    // A found target's look: its found clip, the solved frame, white symbols.
    virtual void ShowFound(int card);
    // The found card's clip ("answer_success").
    virtual void PlayFoundClip(int card);
    virtual void OnLastTarget() {}
    // A wrong card's look: its fail clip and the wrong tint.
    virtual void ShowWrong(int card);
    virtual void Cleanup();
    // One card the cleanup removes: no more taps, frame hidden, normal tint.
    virtual void RemoveCard(int card);
    // After the cleanup's removals: the word again, input on.
    virtual void AfterCleanup();
    virtual void CloseQuestion();
    // Every card back to its unshown, normal state.
    virtual void ResetCards();
    virtual void BringNextQuestion();

    // Whether the card's frame takes taps; a found or removed card does not.
    bool TakesTaps(int card) const;
    void SetTakesTaps(int card, bool takes);
    bool IsRemainingTarget(int card) const;
    int CardCount() const { return static_cast<int>(answerIndexs.size()); }
};
