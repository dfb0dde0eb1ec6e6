#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/game/flow/DragDropFlow.h"
#include "app/utils/WordForming.h"

// The word-forming mini-games on the drag-and-drop protocol: hear a word of
// one to three characters and build it from word cards (its characters
// mixed with its confusers, at most five) in one box per character.
//
//   ReadQuestionEntry: "question" keys of the forming table, each with an
//          optional confuser list "key(a、b)"; "other" words only preloaded
//   CreateQuestion: boxes per character, cards shuffled, drawn, the word heard
//   a full arrangement: OnRightArrangement (then NextQuestionStep after
//          rightDelay) or OnWrongArrangement (then RetryStep after wrongDelay)
//
// A mini-game derives from it, lets its scene builder fill `cards`,
// `boxImages` and `cardDrags` (each card's Drag on its button), and overrides
// the looks: OnPickUp, OnPutDown, OnAccept, ShowBox.
class WordFormingFlow : public DragDropFlow {
public:
    static constexpr int kMaxCards = 5;

    std::vector<int> answerWordSizeList;
    int confuseSize = 0;
    // The card numbers of the current question's confuser cards.
    std::vector<int> confuseIndexList;
    std::map<std::string, std::vector<SingleWord>> confuseDict;

    void CreateQuestion() override;

    // A "question" item split into its key and its confuser texts.
    struct KeyedConfusers {
        std::string key;
        std::vector<std::string> confusers;
    };
    static KeyedConfusers SplitConfusers(const std::string& item);
    bool IsConfuser(int card) const;

protected:
    void ReadQuestionEntry() override;

    void OnAccept(int box, int card) override;
    // The box image shows while the box is free and hides under a card.
    void ShowBox(int box, bool free) override;
    std::string PieceValue(int card) const override { return optionList[card].word; }
    int PieceCount() const override { return static_cast<int>(optionList.size()); }
    void OnRightArrangement(int lastCard) override;
    void OnWrongArrangement() override;
    virtual void RetryStep();
    virtual void NextQuestionStep();
    // Hides the solved question's boxes and cards (their holders).
    virtual void HideQuestion();
    // Every box free and every card home in its normal colours.
    void ResetPlaces();

    // The asked word and the character count of another question's word (0 when unknown).
    const WordForming& Word() const { return word_; }
    int CharacterCount(int questionIndex) const;

private:
    WordForming word_;
};
