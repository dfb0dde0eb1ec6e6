#include "app/game/minigames/listening/Game_E01.h"

#include <algorithm>
#include <numeric>

#include "app/game/flow/QuestionEntry.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void Game_E01::SetColors() { UseColors({0.32941177f, 0.78431374f, 0.16862746f, 1}); }

// Only "question" is read; a key the word table lacks is left out (with the
// reader's warning), since its card could not be drawn nor its word asked.
void Game_E01::ReadQuestionEntry() {
    AnsweringFlow::ReadQuestionEntry();
    // The reader lists the question words first; the "other" ones after them are not E01's.
    allWordList.resize(questionSymbolList.size());
    if (!questionJSON.Has("size")) return;
    const int size = std::min(QuestionEntry::Size(questionJSON), kMostCards);
    if (size != questionTotal) {
        questionTotal = size;
        SetQuestionTotal(questionTotal);
    }
}

// The keys are kept as listed, neither repeated nor shuffled: a shortfall
// lowers the total, a surplus is dropped one key at a time at random.
void Game_E01::BuildQuestionSequence() {
    const int keys = static_cast<int>(questionSymbolList.size());
    if (keys < questionTotal) {
        questionTotal = keys;
        SetQuestionTotal(questionTotal);
    }
    while (static_cast<int>(questionSymbolList.size()) > std::max(questionTotal, 0))
        questionSymbolList.erase(questionSymbolList.begin() +
                                 rand.Next(static_cast<int>(questionSymbolList.size())));
}

void Game_E01::BeginPlay() {
    if (questionTotal < 1) {
        engine::Log::Warning("Game_E01: the question entry keeps no card (no \"size\" or no known word); the run ends");
        GameOver();
        return;
    }
    InitQuestion();
    CreateQuestion();
}

void Game_E01::InitQuestion() {
    difficult = static_cast<int>(questionSymbolList.size());
    answerIndexs.resize(difficult);
    std::iota(answerIndexs.begin(), answerIndexs.end(), 0);
    QuestionEntry::ShuffleByGuid(answerIndexs);
    if (engine::GameObject* second = answer2Panel.Get()) second->SetActive(difficult > kRowCards);

    optionList.clear();
    for (int card = 0; card < difficult; ++card) {
        const SingleWord* word = systemManager->singleWordDict.Find(questionSymbolList[answerIndexs[card]]);
        optionList.push_back(word ? *word : SingleWord{});
        ShowCard(card, optionList.back());
    }
    ReplayPanel();
    QuestionEntry::ShuffleByGuid(answerIndexs);
}

void Game_E01::CreateQuestion() {
    GameBase::CreateQuestion();
    StartCountDown();
    reaction.clear();
    for (int card = 0; card < difficult; ++card)
        if (engine::GameObject* holder = cards.Holder(card)) holder->SetActive(true);
    if (audioManager && !currentSound.empty()) audioManager->StopSound(currentSound);

    answerIndex = answerIndexs[currentQuestionIndex];
    SetTarget(optionList[answerIndex]);
    currentSound = Target().pinyin;
    PlayWord(currentSound);
    question = Target().symbol;
}

void Game_E01::OnRightAnswer(int) {
    AudioManager::PlayClick();
    Right(false);
    Settle();
}

void Game_E01::OnWrongAnswer(int) {
    AudioManager::PlayClick();
    Wrong(false);
    Settle();
}

void Game_E01::Settle() {
    if (utils) utils->StopAnimation(CardAnimation(answerIndex), true, "answer_flashing");
    SaveQuestion();
    LockInput(false);
    HideCards();
    ++currentQuestionIndex;
    NextQuestion();
}
