/*
 * Drives a question loop in which a word is heard and its card tapped, as a chain of short virtual
 * steps that mini-games override. Steps that wait go through WhileRunning or Later, so control
 * returns to the engine between them. SetUpQuestion fills the shared state (target_, optionList,
 * answerIndex, hasQuestion_), and Answer, Timeout and Replay read it until the next question. A
 * right answer moves the loop on, while a wrong one leaves the same question open for another tap.
 */
#include "app/game/flow/AnsweringFlow.h"

#include <algorithm>

#include "app/client/UserInfo.h"
#include "app/game/flow/CardDraw.h"
#include "app/game/flow/QuestionEntry.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kSuccess = "answer_success";
constexpr const char* kFail = "answer_fail";

}  // namespace

// The start.

void AnsweringFlow::Start() {
    SetColors();
    SetupCardButtons();
    ReadQuestionEntry();
    BuildQuestionSequence();
    StartPreload();
}

void AnsweringFlow::SetColors() { SetMainColor(colors[0]); }

// Can be called from an override of SetColors: the last line names the base version explicitly,
// since a virtual call would land in that override again and never end.
void AnsweringFlow::UseColors(engine::Color main) {
    colors[0] = main;
    engine::Image* firstSymbol = cards.answerSymbolImages.empty() ? nullptr : cards.answerSymbolImages[0].Get();
    colors[1] = firstSymbol ? firstSymbol->color : engine::Color{1, 1, 1, 1};
    colors[2] = {1, 0, 0, 1};
    AnsweringFlow::SetColors();
}

void AnsweringFlow::SetupCardButtons() {
    for (int card = 0; card < cards.Count(); ++card) {
        engine::GameObject* holder = cards.Holder(card);
        auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The listener keeps a Ref and looks it up at each tap, because the button's listener list
        // may outlast this flow.
        engine::Ref<AnsweringFlow> self(this);
        button->onClick.AddListener([self, card] {
            if (AnsweringFlow* flow = self.Get()) flow->Answer(card);
        });
    }
}

void AnsweringFlow::ReadQuestionEntry() {
    const int entryIndex = UserInfo::Instance() ? UserInfo::Instance()->room.questionIndex : -1;
    // A null entry is only logged here. The run goes on through the preload, and BeginPlay ends it
    // if the sequence is empty.
    questionJSON = systemManager ? systemManager->questions.Get(entryIndex) : JsonValue();
    if (questionJSON.IsNull())
        engine::Log::Warning("AnsweringFlow: there is no question entry " + std::to_string(entryIndex));
    QuestionEntry::Words words =
        systemManager ? QuestionEntry::Read(questionJSON, systemManager->singleWordDict) : QuestionEntry::Words{};
    questionSymbolList = std::move(words.questionKeys);
    allWordList = std::move(words.allWords);
    // Without "size" questionTotal keeps the value it had, 0 unless something set it, and the host
    // is told nothing.
    if (questionJSON.Has("size")) {
        questionTotal = QuestionEntry::Size(questionJSON);
        SetQuestionTotal(questionTotal);
    }
}

void AnsweringFlow::BuildQuestionSequence() { QuestionEntry::BuildSequence(questionSymbolList, questionTotal, rand); }

void AnsweringFlow::StartPreload() {
    // Each later stage gets a WhileRunning wrapper of its own, since the run can end during the
    // preload, the opening or the intro.
    preload.Run(audioManager, allWordList, questionJSON, wordSoundFolder, WhileRunning([this] {
                    auto intro = WhileRunning([this] {
                        preload.PlayIntro(audioManager, WhileRunning([this] { BeginPlay(); }));
                    });
                    if (openingBeforeIntro)
                        PlayBeginAnimation(intro);
                    else
                        intro();
                }));
}

void AnsweringFlow::BeginPlay() {
    if (questionSymbolList.empty()) {
        engine::Log::Warning("AnsweringFlow: the question entry asks no known word; the run ends");
        GameOver();
        return;
    }
    // The opening has already played in StartPreload in this case, so the first question follows
    // directly.
    if (openingBeforeIntro) return CreateQuestion();
    PlayBeginAnimation(WhileRunning([this] { CreateQuestion(); }));
}

// The question.

void AnsweringFlow::CreateQuestion() {
    GameBase::CreateQuestion();
    StartCountDown();
    SetUpQuestion();
}

void AnsweringFlow::SetUpQuestion() {
    // The order matters: the cap lowers difficult, DrawAnswerIndex draws below difficult, and
    // DrawOptions puts the target at that index. With 5 cards wanted but 3 words in the level,
    // difficult becomes 3 and the index is 0 to 2. The lower count stays for later questions.
    CapCardCount();
    reaction.clear();
    answerIndex = DrawAnswerIndex();

    optionList.clear();
    // Past the end of the sequence the last key is asked again. The list must not be empty, as
    // size() - 1 would wrap around; BeginPlay ends the run before that can happen.
    const std::string& key = questionSymbolList[std::min<size_t>(currentQuestionIndex, questionSymbolList.size() - 1)];
    const SingleWord* word = systemManager ? systemManager->singleWordDict.Find(key) : nullptr;
    // Set before the early return, so that after a failed lookup Answer and Timeout do nothing.
    // Replay stays quiet too, because optionList was just emptied.
    hasQuestion_ = word != nullptr;
    if (!word) {
        // Read only known keys; the table changed under the run.
        engine::Log::Warning("AnsweringFlow: the word table lost \"" + key + "\"; the run ends");
        GameOver();
        return;
    }
    // The word is copied, so the taps, hints and replays that come later don't depend on a pointer
    // into the table.
    target_ = *word;
    answerWordSize = target_.size;

    optionList = DrawOptions(target_);
    ShowCards();
    AskQuestion();
}

void AnsweringFlow::CapCardCount() { difficult = std::min(difficult, static_cast<int>(allWordList.size())); }

std::vector<SingleWord> AnsweringFlow::DrawOptions(const SingleWord& target) {
    return CardDraw::DrawOptions(allWordList, target, difficult, answerIndex, rand);
}

void AnsweringFlow::ShowCards() {
    // The smaller number wins, so neither a missing card nor a missing option is touched.
    const int shown = std::min(static_cast<int>(optionList.size()), cards.Count());
    for (int card = 0; card < shown; ++card) ShowCard(card, optionList[card]);
    ReplayPanel();
}

void AnsweringFlow::ShowCard(int card, const SingleWord& word) {
    // Frame and holder are switched on separately because different steps hide them: AfterWrong
    // the frames of wrong cards, HideCards the holders.
    if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(true);
    if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(true);
    if (systemManager) cards.Draw(card, word, systemManager->symbolDict);
}

void AnsweringFlow::ReplayPanel() {
    if (engine::GameObject* panel = answerMainPanel.Get()) {
        // The panel is usually still active from the last question, so it has to go off first for
        // the second call to be a change.
        panel->SetActive(false);
        panel->SetActive(true);
    }
}

void AnsweringFlow::AskQuestion() {
    MarkAsked();
    PlayWord(target_.pinyin);
}

void AnsweringFlow::MarkAsked() {
    question = AnswerValue(target_);
    ClearAnswerSymbol();
    AddAnswerSymbol(target_);
}

// The answer.

void AnsweringFlow::Answer(int index) {
    // The button reports a card number, and from here on the verdict uses the option number.
    // Feedback steps still get the card, since they animate and tint it. A tap on a card without
    // an option, or with no question standing, leaves the count and the record untouched.
    const int option = OptionOfCard(index);
    if (!hasQuestion_ || option < 0 || option >= static_cast<int>(optionList.size())) return;
    StopCountAtTap();
    AddConfuse(target_, optionList[option]);
    // Locked until AfterRight or AfterWrong, so a second tap can't start feedback twice. An
    // override that replaces either step has to unlock the input itself.
    LockInput(true);
    KeepReaction(optionList[option]);
    if (IsTarget(option))
        OnRightAnswer(index);
    else
        OnWrongAnswer(index);
}

bool AnsweringFlow::IsTarget(int index) const { return index == answerIndex; }

void AnsweringFlow::KeepReaction(const SingleWord& tapped) {
    // Empty means no tap yet, and SetUpQuestion resets it. After a wrong tap and then a right one,
    // the wrong word stays as the reaction.
    if (reaction.empty()) reaction = AnswerValue(tapped);
}

void AnsweringFlow::OnRightAnswer(int index) {
    Right(true);
    if (utils) {
        // Timeout may have left this card flashing, so that clip stops before the success clip
        // starts.
        utils->StopAnimation(CardAnimation(index), true, kFlashing);
        utils->PlayAnimation(CardAnimation(index), kSuccess,
                             WhileRunning([this, index] { AfterSuccessClip(index); }));
    }
    // Saved while currentQuestionIndex still names this question; AfterRight raises it later.
    SaveQuestion();
    cards.SetFrame(index, answerWordSize, true);
    // This delay and the success clip run independently, so AfterSuccessClip may come before or
    // after AfterRight.
    Later(rightDelay, [this] { AfterRight(); });
}

void AnsweringFlow::OnWrongAnswer(int index) {
    Wrong(true);
    if (utils) utils->PlayAnimation(CardAnimation(index), kFail);
    cards.Tint(index, colors[2]);
    Later(wrongDelay, [this] { AfterWrong(); });
}

void AnsweringFlow::AfterRight() {
    LockInput(false);
    HideCards();
    // Raised before NextQuestion compares it: with a questionTotal of 3, the third right answer
    // makes it 3 and the finale plays.
    ++currentQuestionIndex;
    NextQuestion();
}

void AnsweringFlow::NextQuestion() {
    if (currentQuestionIndex < questionTotal) {
        // Adapting comes before CreateQuestion, whose set-up then caps the new count to the
        // level's words.
        AdaptCardCount();
        CreateQuestion();
    } else {
        PlayEndAnimation(WhileRunning([this] { GameOver(); }));
    }
}

void AnsweringFlow::HideCards() {
    for (int card = 0; card < cards.Count(); ++card)
        if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(false);
}

void AnsweringFlow::AfterWrong() {
    for (int card = 0; card < static_cast<int>(optionList.size()); ++card) {
        // Option numbers serve as card numbers here, as in the base OptionOfCard and CardOfOption.
        if (card == answerIndex) continue;
        if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
        cards.Tint(card, colors[1]);
    }
    Later(wordAgainDelay, [this] { PlayWord(target_.pinyin); });
    // AdaptCount reads this mark at the next right answer and takes one card away. Several wrong
    // taps in one question still cost a single card, as the mark is merely set again.
    answerCombo = -1;
    LockInput(false);
}

void AnsweringFlow::AdaptCardCount() { CardDraw::AdaptCount(difficult, answerCombo, cards.Count()); }

// The host's calls.

void AnsweringFlow::Replay(engine::Button* button) {
    if (optionList.empty()) return;
    engine::Ref<engine::Button> replayButton(button);
    // Disabled until the word has ended, so replays don't pile up. The callback holds a Ref
    // because the button may be gone by then.
    if (button) button->interactable = false;
    PlayWord(target_.pinyin, [replayButton] {
        if (engine::Button* shown = replayButton.Get()) shown->interactable = true;
    });
}

void AnsweringFlow::Timeout() {
    // Only a hint: the question stays open, the input stays on and no reaction is kept.
    if (!hasQuestion_) return;
    if (utils) utils->PlayAnimation(CardAnimation(CardOfOption(answerIndex)), kFlashing);
    PlayWord(target_.pinyin);
}

void AnsweringFlow::Stop() {
    EndRun();
    GameBase::Stop();
}

void AnsweringFlow::OnDestroy() {
    if (enabled()) EndRun();
}

void AnsweringFlow::EndRun() {
    StopTimedWork();
    preload.Cancel();
}

void AnsweringFlow::GameOver() {
    if (engine::GameObject* panel = answerMainPanel.Get()) panel->SetActive(false);
    HostGameOver();
}

// Helpers.

void AnsweringFlow::ForgetQuestion() {
    // Both are cleared because the callers test different things: Answer and Timeout look at
    // hasQuestion_, Replay at optionList. target_ itself keeps the old word.
    hasQuestion_ = false;
    optionList.clear();
}

// Leaves optionList and answerIndex alone; the caller fills them too, or Answer turns every tap
// away and Replay does nothing.
void AnsweringFlow::SetTarget(const SingleWord& word) {
    target_ = word;
    hasQuestion_ = true;
    answerWordSize = word.size;
}

engine::Animation* AnsweringFlow::CardAnimation(int card) const {
    engine::GameObject* holder = cards.Holder(card);
    return holder ? holder->GetComponent<engine::Animation>() : nullptr;
}

void AnsweringFlow::LockInput(bool locked) {
    if (engine::EventSystem* input = eventSystem.Get()) input->SetEnabled(!locked);
}
