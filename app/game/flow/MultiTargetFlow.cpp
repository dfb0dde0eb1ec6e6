/*
 * Runs questions in which the same word stands on several cards and the learner must find them
 * all. DrawOptions picks the target places into answerIndexList, and each find removes one, so the
 * list holds what is still to be found; when it is empty the question is saved and closed. A wrong
 * tap does not end the question: the wrong cards are cleared away and the word sounds again.
 * Whether a card's frame takes taps doubles as its state, which Cleanup relies on.
 */
#include "app/game/flow/MultiTargetFlow.h"

#include <algorithm>
#include <numeric>

#include "app/game/flow/CardDraw.h"
#include "app/game/flow/QuestionEntry.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kFail = "answer_fail";
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr int kMostTargets = 3;

}  // namespace

void MultiTargetFlow::Start() {
    // Filled before the base start, because DrawOptions picks the target places from this list.
    answerIndexs.resize(cards.Count());
    std::iota(answerIndexs.begin(), answerIndexs.end(), 0);
    AnsweringFlow::Start();
}

// The question.

void MultiTargetFlow::CreateQuestion() {
    isWrong = false;
    PlayQuestionEffect();
    AnsweringFlow::CreateQuestion();
}

// Example with five cards, all in use, and two targets: a shuffled order of 3, 0, 4, 1, 2 makes
// places 3 and 0 the targets and answerIndex 3, and three distractors go to places 1, 2 and 4 in
// turn.
std::vector<SingleWord> MultiTargetFlow::DrawOptions(const SingleWord& target) {
    const int places = CardCount();
    // The cap keeps the number of wrong places from going below zero when there are few cards.
    const int targets = std::min(places, rand.Next(1, kMostTargets + 1));
    std::vector<int> order = answerIndexs;
    QuestionEntry::ShuffleByGuid(order);
    answerIndexList.assign(order.begin(), order.begin() + targets);
    answerIndex = answerIndexList.empty() ? 0 : answerIndexList.front();

    const int wrongPlaces = places - targets;
    std::vector<SingleWord> distractors =
        CardDraw::DrawDistractors(allWordList, target, wrongPlaces, rand, DistinctDistractors(wrongPlaces));
    if (distractors.empty() && wrongPlaces > 0) {
        // Nothing to put on the other places: every card shows the target.
        answerIndexList = answerIndexs;
    }
    std::vector<SingleWord> options;
    size_t next = 0;
    for (int place = 0; place < places; ++place)
        options.push_back(IsRemainingTarget(place) || next >= distractors.size() ? target : distractors[next++]);
    return options;
}

void MultiTargetFlow::ShowCard(int card, const SingleWord& word) {
    AnsweringFlow::ShowCard(card, word);
    // Needed for each new question, since finding, removing and resetting a card all turn its taps
    // off.
    SetTakesTaps(card, true);
}

// The answer.

bool MultiTargetFlow::IsTarget(int index) const { return IsRemainingTarget(index); }

void MultiTargetFlow::KeepReaction(const SingleWord& tapped) {
    // After a wrong answer nothing more is recorded until CreateQuestion clears isWrong. Until
    // then the symbols are joined by commas, as in "a,b".
    if (!gameMain.Get() || isWrong) return;
    if (!reaction.empty()) reaction += ",";
    reaction += tapped.symbol;
}

void MultiTargetFlow::OnRightAnswer(int index) {
    if (!FindTarget(index)) {
        // While targets remain, input comes back at once; after the last one, CloseQuestion
        // releases it.
        LockInput(false);
        return;
    }
    Right(true);
    SaveQuestion();
    OnLastTarget();
    Later(closeDelay, [this] { CloseQuestion(); });
}

// Returns true once no target is left: with targets 3 and 0, finding 3 leaves 0 and returns false.
bool MultiTargetFlow::FindTarget(int index) {
    // Timeout may have set this card flashing, so that clip is ended before the success clip
    // starts.
    if (utils) utils->StopAnimation(CardAnimation(index), true, kFlashing);
    ShowFound(index);
    // With taps off, Cleanup passes over the found card although it is no longer in the list of
    // targets.
    SetTakesTaps(index, false);
    answerIndexList.erase(std::remove(answerIndexList.begin(), answerIndexList.end(), index), answerIndexList.end());
    return answerIndexList.empty();
}

void MultiTargetFlow::ShowFound(int card) {
    PlayFoundClip(card);
    cards.SetFrame(card, answerWordSize, true);
    cards.Tint(card, kWhite);
}

void MultiTargetFlow::PlayFoundClip(int card) {
    if (utils) utils->PlayAnimation(CardAnimation(card), "answer_success");
}

void MultiTargetFlow::OnWrongAnswer(int index) {
    Wrong(true);
    // Lasts for the rest of the question, and input is not released here but in AfterCleanup.
    isWrong = true;
    ShowWrong(index);
    ScheduleCleanup();
}

void MultiTargetFlow::ScheduleCleanup() {
    Later(cleanupDelay, [this] { Cleanup(); });
}

void MultiTargetFlow::ShowWrong(int card) {
    if (utils) utils->PlayAnimation(CardAnimation(card), kFail);
    cards.Tint(card, colors[2]);
}

void MultiTargetFlow::Cleanup() {
    for (int card = 0; card < CardCount(); ++card) {
        // Cards that are neither remaining targets nor already found or removed, which includes
        // the one just tapped wrongly.
        if (!IsRemainingTarget(card) && TakesTaps(card)) RemoveCard(card);
    }
    AfterCleanup();
}

void MultiTargetFlow::RemoveCard(int card) {
    SetTakesTaps(card, false);
    if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
    // Takes back the tint that ShowWrong gave, so the card does not carry it into a later
    // question.
    cards.Tint(card, colors[1]);
}

void MultiTargetFlow::AfterCleanup() {
    PlayWord(Target().pinyin);
    LockInput(false);
}

void MultiTargetFlow::CloseQuestion() {
    LockInput(false);
    ++currentQuestionIndex;
    // Checked after the count goes up: with five questions, closing the one at index 4 makes it 5
    // and ends the game.
    if (currentQuestionIndex >= questionTotal) {
        PlayEndAnimation(WhileRunning([this] { GameOver(); }));
        return;
    }
    ResetCards();
    BringNextQuestion();
}

void MultiTargetFlow::ResetCards() {
    // Goes over all the scene's cards, not just CardCount(), so none is left over from the closed
    // question.
    for (int card = 0; card < cards.Count(); ++card) {
        SetTakesTaps(card, false);
        if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
        if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(false);
        if (utils) utils->StopAnimation(CardAnimation(card), true, "answer_fadeout");
        cards.SetFrame(card, answerWordSize, false);
        cards.Tint(card, colors[1]);
    }
}

void MultiTargetFlow::BringNextQuestion() {
    Later(nextQuestionDelay, [this] { CreateQuestion(); });
}

void MultiTargetFlow::Timeout() {
    if (!HasQuestion()) return;
    if (utils)
        for (int card : answerIndexList) utils->PlayAnimation(CardAnimation(card), kFlashing);
    PlayWord(Target().pinyin);
}

// Helpers.

bool MultiTargetFlow::TakesTaps(int card) const {
    engine::Image* frame = cards.Frame(card);
    // A card without a frame counts as taking no taps, so Cleanup skips it.
    return frame && frame->raycastTarget;
}

void MultiTargetFlow::SetTakesTaps(int card, bool takes) {
    if (engine::Image* frame = cards.Frame(card)) frame->raycastTarget = takes;
}

bool MultiTargetFlow::IsRemainingTarget(int card) const {
    return std::find(answerIndexList.begin(), answerIndexList.end(), card) != answerIndexList.end();
}
