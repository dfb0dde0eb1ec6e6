/*
 * Runs a game in which character cards are dragged into boxes to form a word. ReadQuestionEntry
 * fills the list of words to ask and the confusers for each; CreateQuestion looks both up by word
 * key, shuffles them onto cards and records which card numbers are confusers. A right arrangement
 * highlights the word's own cards and moves on through NextQuestionStep, while a wrong one goes to
 * RetryStep with the same cards. Both follow-ups wait for a delay.
 */
#include "app/game/flow/WordFormingFlow.h"

#include <algorithm>

#include "app/client/UserInfo.h"
#include "app/components/Drag.h"
#include "app/game/flow/QuestionEntry.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kSuccess = "answer_success";
constexpr const char* kFail = "answer_fail";
const std::string kOpen = "(";
const std::string kClose = ")";
const std::string kListSeparator = "\xE3\x80\x81";  // 、

constexpr engine::Color kWhite{1, 1, 1, 1};

void ShowHolderOf(engine::Image* image, bool shown) {
    if (engine::Transform* holder = image ? image->transform()->parent() : nullptr) holder->gameObject()->SetActive(shown);
}

}  // namespace

// The question entry.

WordFormingFlow::KeyedConfusers WordFormingFlow::SplitConfusers(const std::string& item) {
    // For "AB(C、D)" the key is "AB" and the confusers are "C" and "D". Text after the closing
    // bracket joins the key, so "AB(C)E" gives the key "ABE".
    const size_t open = item.find(kOpen);
    const size_t close = item.find(kClose);
    // A list needs "(" before ")"; anything else is a plain key.
    if (open == std::string::npos || close == std::string::npos || close < open) return {item, {}};
    KeyedConfusers split{item.substr(0, open) + item.substr(close + kClose.size()), {}};
    const std::string list = item.substr(open + kOpen.size(), close - open - kOpen.size());
    size_t from = 0;
    // An empty list still makes one pass, which finds no separator, adds nothing and ends the
    // loop.
    while (from <= list.size()) {
        const size_t at = list.find(kListSeparator, from);
        const std::string part = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
        // Doubled or trailing separators leave empty pieces, which are dropped: "C、、D" gives two
        // confusers.
        if (!part.empty()) split.confusers.push_back(part);
        if (at == std::string::npos) break;
        // The separator takes three bytes in UTF-8, so the step is its size and not 1.
        from = at + kListSeparator.size();
    }
    return split;
}

void WordFormingFlow::ReadQuestionEntry() {
    const int entryIndex = UserInfo::Instance() ? UserInfo::Instance()->room.questionIndex : -1;
    questionJSON = systemManager ? systemManager->questions.Get(entryIndex) : JsonValue();
    if (questionJSON.IsNull())
        engine::Log::Warning("WordFormingFlow: there is no question entry " + std::to_string(entryIndex));
    if (!systemManager) return;
    // The preload chain reads a word's sound name from its pinyin.
    auto addSound = [this](const WordForming& forming) {
        SingleWord sound;
        sound.key = forming.key;
        sound.word = forming.word;
        sound.pinyin = forming.pinyin;
        allWordList.push_back(sound);
    };
    for (const JsonValue& item : questionJSON.Get("question").Items()) {
        KeyedConfusers split = SplitConfusers(item.ToString());
        const WordForming* forming = systemManager->wordFormingDict.Find(split.key);
        if (!forming || forming->singleWordList.empty()) {
            // Only known words are asked: the question is looked up by key.
            engine::Log::Warning("WordFormingFlow: the word table has no word \"" + split.key + "\"; it is left out");
            continue;
        }
        // Added only after the table check above, so that CreateQuestion can expect to find the
        // word and at least one character.
        questionSymbolList.push_back(split.key);
        addSound(*forming);
        std::vector<SingleWord> confusers;
        for (const std::string& text : split.confusers) {
            if (const SingleWord* confuser = systemManager->singleWordDict.Find(text))
                confusers.push_back(*confuser);
            else
                engine::Log::Warning("WordFormingFlow: the confuser \"" + text + "\" of \"" + split.key +
                                     "\" is no known word; it is left out");
        }
        // A word without usable confusers gets no entry, and CreateQuestion then skips the second
        // shuffle. If a key is listed twice, a later list with confusers replaces the earlier one.
        if (!confusers.empty()) confuseDict[split.key] = std::move(confusers);
    }
    // These words only add sounds and are never asked. Unknown ones are passed over without a
    // warning.
    for (const JsonValue& item : questionJSON.Get("other").Items())
        if (const WordForming* forming = systemManager->wordFormingDict.Find(item.ToString())) addSound(*forming);
    // Without a "size" field the question total stays as it was.
    if (questionJSON.Has("size")) {
        questionTotal = QuestionEntry::Size(questionJSON);
        SetQuestionTotal(questionTotal);
    }
}

int WordFormingFlow::CharacterCount(int questionIndex) const {
    if (questionIndex < 0 || questionIndex >= static_cast<int>(questionSymbolList.size()) || !systemManager) return 0;
    const WordForming* forming = systemManager->wordFormingDict.Find(questionSymbolList[questionIndex]);
    // Limited by the boxes in the scene: a word of four characters with three boxes counts as 3.
    return forming ? std::min<int>(static_cast<int>(forming->singleWordList.size()), static_cast<int>(boxImages.size()))
                   : 0;
}

// The question.

void WordFormingFlow::CreateQuestion() {
    GameBase::CreateQuestion();
    EnableQuestionSound(true);
    reaction.clear();
    optionList.clear();
    answerWordSizeList.clear();
    answerWordList.clear();
    userAnswerWordList.clear();

    // Past the end of the list the last word is asked again: with three words, index 5 reads entry
    // 2. The question total may therefore exceed the number of words.
    const std::string& key = questionSymbolList[std::min<size_t>(currentQuestionIndex, questionSymbolList.size() - 1)];
    const WordForming* forming = systemManager ? systemManager->wordFormingDict.Find(key) : nullptr;
    if (!forming) {
        engine::Log::Warning("WordFormingFlow: the word table lost \"" + key + "\"; the run ends");
        GameOver();
        return;
    }
    word_ = *forming;
    const int boxes = std::min<int>(static_cast<int>(word_.singleWordList.size()),
                                    std::min<int>(static_cast<int>(boxImages.size()), kMaxCards));
    if (boxes < static_cast<int>(word_.singleWordList.size()))
        engine::Log::Warning("WordFormingFlow: \"" + key + "\" has more characters than boxes; only the first are asked");
    difficult = boxes;

    std::vector<SingleWord> list(word_.singleWordList.begin(), word_.singleWordList.begin() + boxes);
    // Only this copy is shuffled. word_.singleWordList keeps the written order, from which the
    // expected answer is taken below.
    QuestionEntry::ShuffleByGuid(list);
    confuseSize = 0;
    confuseIndexList.clear();
    std::vector<bool> confuser(list.size(), false);
    // A card needs both an image and a drag component, so the shorter of the two limits how many
    // can be dealt, with kMaxCards on top.
    const int room = std::min<int>(kMaxCards, std::min<int>(cards.Count(), static_cast<int>(cardDrags.size())));
    if (auto found = confuseDict.find(word_.key); found != confuseDict.end()) {
        for (const SingleWord& extra : found->second) {
            // Confusers fill only the places the characters leave: with three characters, room for
            // five and four confusers, the first two are used.
            if (static_cast<int>(list.size()) >= room) break;
            list.push_back(extra);
            confuser.push_back(true);
            ++confuseSize;
        }
        // The confusers were appended at the end, so a second shuffle mixes them in. Each word is
        // paired with its flag so that the two stay together through it.
        std::vector<std::pair<SingleWord, bool>> marked;
        for (size_t i = 0; i < list.size(); ++i) marked.emplace_back(list[i], confuser[i]);
        QuestionEntry::ShuffleByGuid(marked);
        for (size_t i = 0; i < marked.size(); ++i) {
            list[i] = marked[i].first;
            confuser[i] = marked[i].second;
        }
    }

    for (int box = 0; box < boxes; ++box) {
        // The answer is kept in box order, with one blank user answer for each box.
        answerWordList.push_back(word_.singleWordList[box].word);
        userAnswerWordList.emplace_back();
    }
    ResetBoxes();
    for (int box = 0; box < boxes; ++box) {
        ShowBox(box, true);
        ShowHolderOf(BoxImage(box), true);
    }
    const int shown = std::min<int>(static_cast<int>(list.size()), room);
    for (int card = 0; card < shown; ++card) {
        ShowCard(card, list[card]);
        if (engine::GameObject* holder = cards.Holder(card))
            if (engine::Transform* slot = holder->transform()->parent()) slot->gameObject()->SetActive(true);
        // Both lists are filled in card order, so the same number finds a card's word and its
        // symbol count; OnRightArrangement relies on this.
        optionList.push_back(list[card]);
        answerWordSizeList.push_back(list[card].size);
        // Recorded after shuffling, so these are the final card numbers, which IsConfuser looks
        // up.
        if (confuser[card]) confuseIndexList.push_back(card);
    }
    ReplayPanel();

    question = word_.word;
    ClearAnswerSymbol();
    for (int box = 0; box < boxes; ++box) AddAnswerSymbol(word_.singleWordList[box]);
    currentSound = word_.pinyin;
    PlayWord(currentSound);
}

// The protocol's looks.

void WordFormingFlow::OnAccept(int box, int card) {
    if (utils) utils->PlayAnimation(CardAnimation(card), kSuccess);
    ShowBox(box, false);
}

void WordFormingFlow::ShowBox(int box, bool free) {
    // Only the look goes: the box still hears the pointer (through the card on
    // it) and takes a drop that replaces its card.
    if (engine::Image* image = BoxImage(box)) image->SetEnabled(free);
}

void WordFormingFlow::OnRightArrangement(int lastCard) {
    Right(true);
    // lastCard is skipped so that the success clip, which OnAccept starts when a box takes a card,
    // is not started over. Confusers are no part of the word and stay as they are.
    for (int card = 0; card < PieceCount(); ++card)
        if (!IsConfuser(card) && card != lastCard && utils) utils->PlayAnimation(CardAnimation(card), kSuccess);
    SaveQuestion();
    for (int card = 0; card < PieceCount(); ++card) {
        if (IsConfuser(card)) continue;
        cards.SetFrame(card, answerWordSizeList[card], true);
        cards.Tint(card, kWhite);
    }
    Later(rightDelay, [this] { NextQuestionStep(); });
}

void WordFormingFlow::OnWrongArrangement() {
    Wrong(true);
    // Every card shows the failure, confusers included, so the learner is not told which card was
    // wrong.
    for (int card = 0; card < PieceCount(); ++card) {
        if (utils) utils->PlayAnimation(CardAnimation(card), kFail);
        cards.Tint(card, colors[2]);
    }
    Later(wrongDelay, [this] { RetryStep(); });
}

void WordFormingFlow::RetryStep() {
    PlayWord(currentSound);
    // The same cards stay in play and go back to their places before input is unlocked, so a new
    // drag starts from a tidy layout.
    ResetPlaces();
    LockInput(false);
}

void WordFormingFlow::NextQuestionStep() {
    LockInput(false);
    // The old slots must be hidden before CreateQuestion, which only switches on the boxes and
    // slots the next word needs. After a longer word, the extra ones would otherwise stay in view.
    HideQuestion();
    ++currentQuestionIndex;
    if (currentQuestionIndex >= questionTotal) {
        GameOver();
        return;
    }
    ResetPlaces();
    CreateQuestion();
}

void WordFormingFlow::HideQuestion() {
    for (int box = 0; box < BoxCount(); ++box) ShowHolderOf(BoxImage(box), false);
    // Hides the parent of the card's holder, the same object that CreateQuestion switches on.
    for (int card = 0; card < PieceCount(); ++card)
        if (engine::GameObject* holder = cards.Holder(card))
            if (engine::Transform* slot = holder->transform()->parent()) slot->gameObject()->SetActive(false);
}

void WordFormingFlow::ResetPlaces() {
    // Boxes are freed before the cards are sent home, so that no box still counts a card that has
    // left it.
    for (int box = 0; box < BoxCount(); ++box) FreeBox(box);
    for (int card = 0; card < PieceCount(); ++card) {
        SendHome(card);
        // Takes off the white of a right answer or the colour of a wrong one.
        cards.Tint(card, colors[1]);
    }
}

bool WordFormingFlow::IsConfuser(int card) const {
    return std::find(confuseIndexList.begin(), confuseIndexList.end(), card) != confuseIndexList.end();
}
