#include "app/game/flow/DragDropFlow.h"

#include <algorithm>

#include "app/client/UserInfo.h"
#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/flow/QuestionEntry.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kSuccess = "answer_success";
constexpr const char* kFail = "answer_fail";
const std::string kOpen = "(";
const std::string kClose = ")";
const std::string kListSeparator = "\xE3\x80\x81";  // 、

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

// The question entry.

DragDropFlow::KeyedConfusers DragDropFlow::SplitConfusers(const std::string& item) {
    const size_t open = item.find(kOpen);
    const size_t close = item.find(kClose);
    // A list needs "(" before ")"; anything else is a plain key.
    if (open == std::string::npos || close == std::string::npos || close < open) return {item, {}};
    KeyedConfusers split{item.substr(0, open) + item.substr(close + kClose.size()), {}};
    const std::string list = item.substr(open + kOpen.size(), close - open - kOpen.size());
    size_t from = 0;
    while (from <= list.size()) {
        const size_t at = list.find(kListSeparator, from);
        const std::string part = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!part.empty()) split.confusers.push_back(part);
        if (at == std::string::npos) break;
        from = at + kListSeparator.size();
    }
    return split;
}

void DragDropFlow::ReadQuestionEntry() {
    const int entryIndex = UserInfo::Instance() ? UserInfo::Instance()->room.questionIndex : -1;
    questionJSON = systemManager ? systemManager->questions.Get(entryIndex) : JsonValue();
    if (questionJSON.IsNull())
        engine::Log::Warning("DragDropFlow: there is no question entry " + std::to_string(entryIndex));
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
            engine::Log::Warning("DragDropFlow: the word table has no word \"" + split.key + "\"; it is left out");
            continue;
        }
        questionSymbolList.push_back(split.key);
        addSound(*forming);
        std::vector<SingleWord> confusers;
        for (const std::string& text : split.confusers) {
            if (const SingleWord* confuser = systemManager->singleWordDict.Find(text))
                confusers.push_back(*confuser);
            else
                engine::Log::Warning("DragDropFlow: the confuser \"" + text + "\" of \"" + split.key +
                                     "\" is no known word; it is left out");
        }
        if (!confusers.empty()) confuseDict[split.key] = std::move(confusers);
    }
    for (const JsonValue& item : questionJSON.Get("other").Items())
        if (const WordForming* forming = systemManager->wordFormingDict.Find(item.ToString())) addSound(*forming);
    if (questionJSON.Has("size")) {
        questionTotal = QuestionEntry::Size(questionJSON);
        SetQuestionTotal(questionTotal);
    }
}

// The wiring.

void DragDropFlow::SetupCardButtons() {
    engine::Ref<DragDropFlow> self(this);
    for (int box = 0; box < static_cast<int>(boxImages.size()); ++box)
        if (engine::Image* image = BoxImage(box))
            if (Box* target = image->GetComponent<Box>())
                target->onEndDrag.AddListener([self, box](int card) {
                    if (DragDropFlow* flow = self.Get()) flow->OnBoxDrop(box, card);
                });
    for (int card = 0; card < static_cast<int>(cardDrags.size()); ++card) {
        if (Drag* drag = DragOf(card)) {
            drag->onBeginDrag.AddListener([self](int index) {
                if (DragDropFlow* flow = self.Get()) flow->OnPickUp(index);
            });
            drag->onEndDrag.AddListener([self](int index) {
                if (DragDropFlow* flow = self.Get()) flow->OnCardEndDrag(index);
            });
        }
        engine::GameObject* holder = cards.Holder(card);
        if (auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr)
            button->onClick.AddListener([self, card] {
                if (DragDropFlow* flow = self.Get()) flow->OnCardTap(card);
            });
    }
}

// The question.

void DragDropFlow::CreateQuestion() {
    GameBase::CreateQuestion();
    EnableQuestionSound(true);
    reaction.clear();
    optionList.clear();
    answerWordSizeList.clear();
    answerWordList.clear();
    userAnswerWordList.clear();

    const std::string& key = questionSymbolList[std::min<size_t>(currentQuestionIndex, questionSymbolList.size() - 1)];
    const WordForming* forming = systemManager ? systemManager->wordFormingDict.Find(key) : nullptr;
    if (!forming) {
        engine::Log::Warning("DragDropFlow: the word table lost \"" + key + "\"; the run ends");
        GameOver();
        return;
    }
    word_ = *forming;
    const int boxes = std::min<int>(static_cast<int>(word_.singleWordList.size()),
                                    std::min<int>(static_cast<int>(boxImages.size()), kMaxCards));
    if (boxes < static_cast<int>(word_.singleWordList.size()))
        engine::Log::Warning("DragDropFlow: \"" + key + "\" has more characters than boxes; only the first are asked");
    difficult = boxes;

    std::vector<SingleWord> list(word_.singleWordList.begin(), word_.singleWordList.begin() + boxes);
    QuestionEntry::ShuffleByGuid(list);
    confuseSize = 0;
    confuseIndexList.clear();
    std::vector<bool> confuser(list.size(), false);
    const int room = std::min<int>(kMaxCards, cards.Count());
    if (auto found = confuseDict.find(word_.key); found != confuseDict.end()) {
        for (const SingleWord& extra : found->second) {
            if (static_cast<int>(list.size()) >= room) break;
            list.push_back(extra);
            confuser.push_back(true);
            ++confuseSize;
        }
        std::vector<std::pair<SingleWord, bool>> marked;
        for (size_t i = 0; i < list.size(); ++i) marked.emplace_back(list[i], confuser[i]);
        QuestionEntry::ShuffleByGuid(marked);
        for (size_t i = 0; i < marked.size(); ++i) {
            list[i] = marked[i].first;
            confuser[i] = marked[i].second;
        }
    }

    boxCard_.assign(boxes, -1);
    for (int box = 0; box < boxes; ++box) {
        if (engine::Image* image = BoxImage(box)) {
            image->gameObject()->SetActive(true);
            if (engine::Transform* holder = image->transform()->parent()) holder->gameObject()->SetActive(true);
        }
        answerWordList.push_back(word_.singleWordList[box].word);
        userAnswerWordList.emplace_back();
    }
    const int shown = std::min<int>(static_cast<int>(list.size()), room);
    for (int card = 0; card < shown; ++card) {
        ShowCard(card, list[card]);
        if (engine::GameObject* holder = cards.Holder(card))
            if (engine::Transform* slot = holder->transform()->parent()) slot->gameObject()->SetActive(true);
        optionList.push_back(list[card]);
        answerWordSizeList.push_back(list[card].size);
        if (confuser[card]) confuseIndexList.push_back(card);
    }
    ReplayPanel();

    question = word_.word;
    ClearAnswerSymbol();
    for (int box = 0; box < boxes; ++box) AddAnswerSymbol(word_.singleWordList[box]);
    currentSound = word_.pinyin;
    PlayWord(currentSound);
}

JsonValue DragDropFlow::CreateHistory() {
    JsonValue history = GameBase::CreateHistory();
    history["difficult"] = 0;
    return history;
}

void DragDropFlow::Replay(engine::Button* button) {
    if (optionList.empty()) return;
    engine::Ref<engine::Button> replayButton(button);
    if (button) button->interactable = false;
    PlayWord(currentSound, [replayButton] {
        if (engine::Button* shown = replayButton.Get()) shown->interactable = true;
    });
}

// The placement protocol.

void DragDropFlow::OnCardEndDrag(int card) {
    if (card < 0 || card >= UsedCards()) return;
    OnPutDown(card);
    Drag* drag = DragOf(card);
    if (!drag) return;
    if (Box* box = drag->currentBox.Get()) FreeBox(box->objIndex);
    // The Drag resolves the drop after this: onto a box under the finger, else
    // back to where the drag began, which after this reset is the card's place.
    drag->Restore(true);
    drag->dragEnabled = true;
}

void DragDropFlow::OnBoxDrop(int box, int card) {
    if (box < 0 || box >= static_cast<int>(userAnswerWordList.size()) || card < 0 || card >= UsedCards()) {
        // A box that this question does not use: the card goes home.
        if (card >= 0 && card < UsedCards()) SendHome(card);
        return;
    }
    // A card that stood on the box goes home, so no box keeps a card it no longer counts.
    const int standing = boxCard_[box];
    if (standing >= 0 && standing != card) SendHome(standing);
    FreeBox(box);
    Answer(box, card);
}

void DragDropFlow::OnCardTap(int card) {
    if (card < 0 || card >= UsedCards()) return;
    Drag* drag = DragOf(card);
    if (!drag) return;
    if (Box* standing = drag->currentBox.Get()) {
        AudioManager::PlayClick();
        FreeBox(standing->objIndex);
        SendHome(card);
        return;
    }
    int target = 0;
    for (int box = 0; box < static_cast<int>(userAnswerWordList.size()); ++box)
        if (userAnswerWordList[box].empty()) {
            target = box;
            break;
        }
    engine::Image* image = BoxImage(target);
    if (!image || target >= static_cast<int>(userAnswerWordList.size())) return;
    drag->currentBox = image->GetComponent<Box>();
    drag->transform()->SetPosition(image->transform()->position());
    Answer(target, card);
}

void DragDropFlow::Answer(int box, int card) {
    if (box < 0 || box >= static_cast<int>(userAnswerWordList.size()) || card < 0 || card >= UsedCards()) return;
    if (!userAnswerWordList[box].empty()) {
        // Refused: the card goes back and stands on no box.
        SendHome(card);
        return;
    }
    LockInput(true);
    OnAccept(box, card);
    userAnswerWordList[box] = optionList[card].word;
    boxCard_[box] = card;

    for (const std::string& placed : userAnswerWordList)
        if (placed.empty()) {
            AudioManager::PlayClick();
            LockInput(false);
            return;
        }
    if (reaction.empty())
        for (const std::string& placed : userAnswerWordList) reaction += placed;
    if (userAnswerWordList == answerWordList)
        OnRightArrangement(card);
    else
        OnWrongArrangement();
}

void DragDropFlow::OnAccept(int box, int card) {
    if (utils) utils->PlayAnimation(CardAnimation(card), kSuccess);
    if (engine::Image* image = BoxImage(box)) image->gameObject()->SetActive(false);
}

void DragDropFlow::OnRightArrangement(int lastCard) {
    Right(true);
    for (int card = 0; card < UsedCards(); ++card)
        if (!IsConfuser(card) && card != lastCard && utils) utils->PlayAnimation(CardAnimation(card), kSuccess);
    SaveQuestion();
    for (int card = 0; card < UsedCards(); ++card) {
        if (IsConfuser(card)) continue;
        cards.SetFrame(card, answerWordSizeList[card], true);
        cards.Tint(card, kWhite);
    }
    Later(rightDelay, [this] { NextQuestionStep(); });
}

void DragDropFlow::OnWrongArrangement() {
    Wrong(true);
    for (int card = 0; card < UsedCards(); ++card) {
        if (utils) utils->PlayAnimation(CardAnimation(card), kFail);
        cards.Tint(card, colors[2]);
    }
    Later(wrongDelay, [this] { RetryStep(); });
}

void DragDropFlow::RetryStep() {
    PlayWord(currentSound);
    for (int box = 0; box < static_cast<int>(userAnswerWordList.size()); ++box) FreeBox(box);
    for (int card = 0; card < UsedCards(); ++card) {
        SendHome(card);
        cards.Tint(card, colors[1]);
    }
    LockInput(false);
}

void DragDropFlow::NextQuestionStep() {
    LockInput(false);
    for (int box = 0; box < static_cast<int>(userAnswerWordList.size()); ++box)
        if (engine::Image* image = BoxImage(box))
            if (engine::Transform* holder = image->transform()->parent()) holder->gameObject()->SetActive(false);
    const int used = UsedCards();
    for (int card = 0; card < used; ++card)
        if (engine::GameObject* holder = cards.Holder(card))
            if (engine::Transform* slot = holder->transform()->parent()) slot->gameObject()->SetActive(false);
    ++currentQuestionIndex;
    if (currentQuestionIndex >= questionTotal) {
        GameOver();
        return;
    }
    for (int box = 0; box < static_cast<int>(userAnswerWordList.size()); ++box) FreeBox(box);
    for (int card = 0; card < used; ++card) {
        SendHome(card);
        cards.Tint(card, colors[1]);
    }
    CreateQuestion();
}

// Helpers.

void DragDropFlow::FreeBox(int box) {
    if (engine::Image* image = BoxImage(box)) image->gameObject()->SetActive(true);
    if (box >= 0 && box < static_cast<int>(userAnswerWordList.size())) userAnswerWordList[box].clear();
    if (box >= 0 && box < static_cast<int>(boxCard_.size())) boxCard_[box] = -1;
}

void DragDropFlow::SendHome(int card) {
    for (int& standing : boxCard_)
        if (standing == card) standing = -1;
    if (Drag* drag = DragOf(card)) {
        drag->Restore(true);
        drag->dragEnabled = true;
    }
}

bool DragDropFlow::IsConfuser(int card) const {
    return std::find(confuseIndexList.begin(), confuseIndexList.end(), card) != confuseIndexList.end();
}

Drag* DragDropFlow::DragOf(int card) const {
    return card >= 0 && card < static_cast<int>(cardDrags.size()) ? cardDrags[card].Get() : nullptr;
}

engine::Image* DragDropFlow::BoxImage(int box) const {
    return box >= 0 && box < static_cast<int>(boxImages.size()) ? boxImages[box].Get() : nullptr;
}
