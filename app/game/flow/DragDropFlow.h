#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"
#include "app/utils/WordForming.h"

class Drag;
namespace engine {
class Image;
}

// The drag-and-drop answer flow of the word-forming mini-games: hear a word
// of one to three characters and build it from word cards (its characters
// mixed with its confusers, at most five) in one box per character. It runs
// on the answering flow's start, preload and host calls, and changes:
//
//   ReadQuestionEntry: "question" keys of the forming table, each with an
//          optional confuser list "key(a、b)"; "other" words only preloaded
//   CreateQuestion: boxes per character, cards shuffled, drawn, the word heard
//   drag begin / end, drop on a box, tap: the placement protocol; every
//          placement reaches Answer(box, card); a full arrangement is judged
//          at once: OnRightArrangement (then NextQuestionStep after
//          rightDelay) or OnWrongArrangement (then RetryStep after wrongDelay)
//
// A mini-game derives from it, lets its scene builder fill `cards`, `boxImages`
// and `cardDrags`, and overrides the looks: OnPickUp, OnPutDown, OnAccept.
class DragDropFlow : public AnsweringFlow {
public:
    static constexpr int kMaxCards = 5;

    // Scene-set: the drop box images (box b carries a Box of objIndex b; its
    // parent is the box holder) and each card's Drag (objIndex = card).
    std::vector<engine::Ref<engine::Image>> boxImages;
    std::vector<engine::Ref<Drag>> cardDrags;

    std::string currentSound;
    std::vector<int> answerWordSizeList;
    std::vector<std::string> answerWordList;
    std::vector<std::string> userAnswerWordList;
    int confuseSize = 0;
    // The card numbers of the current question's confuser cards.
    std::vector<int> confuseIndexList;
    std::map<std::string, std::vector<SingleWord>> confuseDict;

    // Places card `card` on box `box` (a drop or a tap).
    void Answer(int box, int card);

    void CreateQuestion() override;
    void Replay(engine::Button* button) override;
    void Timeout() override {}
    JsonValue CreateHistory() override;

    // A "question" item split into its key and its confuser texts.
    struct KeyedConfusers {
        std::string key;
        std::vector<std::string> confusers;
    };
    static KeyedConfusers SplitConfusers(const std::string& item);
    bool IsConfuser(int card) const;

protected:
    void SetupCardButtons() override;
    void ReadQuestionEntry() override;

    // The looks of the protocol's steps.
    virtual void OnPickUp(int) {}
    virtual void OnPutDown(int) {}
    virtual void OnAccept(int box, int card);
    virtual void OnRightArrangement(int lastCard);
    virtual void OnWrongArrangement();
    virtual void RetryStep();
    virtual void NextQuestionStep();

    void OnBoxDrop(int box, int card);
    void OnCardEndDrag(int card);
    void OnCardTap(int card);
    // Shows the box again and empties its placed text.
    void FreeBox(int box);
    // Sends the card back to its place with its drag on.
    void SendHome(int card);
    int UsedCards() const { return static_cast<int>(optionList.size()); }
    Drag* DragOf(int card) const;
    engine::Image* BoxImage(int box) const;

    WordForming word_;
    // The card that stands on each box, -1 for none.
    std::vector<int> boxCard_;
};
