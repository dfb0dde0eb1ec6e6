#pragma once
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"

class Drag;
namespace engine {
class Image;
}

// The drag-and-drop answer protocol shared by the mini-games in which the
// learner drags the pieces of a heard word (cards, puzzle pieces) into drop
// boxes. It runs on the answering flow's start, preload and host calls; a
// question sets `answerWordList` (what each box expects; "-" for a box the
// question leaves idle) and `userAnswerWordList` (what stands in it: empty
// while free, "-" when idle), and every placement follows
//
//   drag begin: OnPickUp; drag end: OnPutDown, the piece's box freed, the
//          piece back to its place unless the Drag finds a box under the finger
//   drop on box b: OnBoxDrop → Answer(b, piece); with dropReplacesPiece the
//          piece that stood there goes home first, else a filled box refuses
//   tap: a placed piece comes out (click); one at its place goes into the
//          first free box (OnTapAtPlace)
//   Answer: input locked, OnAccept, the piece's value (PieceValue) placed; a
//          free box left: OnBoxLeftFree and input on; all filled: the first
//          full arrangement kept as the reaction, then judged at once:
//          OnRightArrangement or OnWrongArrangement
//
// A refused or displaced piece always goes back to its place and stands on
// no box, so no box counts as free while a piece is drawn on it. A mini-game
// (or the word-forming flow) fills `boxImages` and `cardDrags` in its scene
// builder (each Drag's object carries the piece's tap button) and builds its
// questions and looks.
class DragDropFlow : public AnsweringFlow {
public:
    // Scene-set: the drop box images (box b carries a Box of objIndex b; its
    // parent is the box holder) and each piece's Drag (objIndex = piece).
    std::vector<engine::Ref<engine::Image>> boxImages;
    std::vector<engine::Ref<Drag>> cardDrags;

    std::string currentSound;
    std::vector<std::string> answerWordList;
    std::vector<std::string> userAnswerWordList;

    // What an idle box holds in both lists.
    static inline const std::string kIdle = "-";

    // Places piece `card` on box `box` (a drop or a tap).
    void Answer(int box, int card);

    void Replay(engine::Button* button) override;
    void Timeout() override {}
    JsonValue CreateHistory() override;

protected:
    void SetupCardButtons() override;

    // The looks and rules of the protocol's steps.
    virtual void OnPickUp(int) {}
    virtual void OnPutDown(int) {}
    virtual void OnAccept(int box, int card) = 0;
    // A placement left a box free.
    virtual void OnBoxLeftFree() { PlayClickEffect(); }
    // A tap on a piece at its place.
    virtual void OnTapAtPlace(int card);
    // The text the piece carries into a box.
    virtual std::string PieceValue(int card) const = 0;
    virtual int PieceCount() const = 0;
    virtual void OnRightArrangement(int lastCard) = 0;
    virtual void OnWrongArrangement() = 0;

    // Whether a drop on a filled box takes it (the piece standing there goes
    // home) instead of being refused.
    bool dropReplacesPiece = true;

    void OnBoxDrop(int box, int card);
    void OnCardEndDrag(int card);
    void OnCardTap(int card);
    // Frees the box: its placed text empty, no piece on it, its look as free (ShowBox).
    void FreeBox(int box);
    virtual void ShowBox(int box, bool free);
    // Sends the piece back to its place with its drag on, standing on no box (then OnCardHome).
    void SendHome(int card);
    virtual void OnCardHome(int) {}
    // The first free box, in box order; -1 when every box is filled.
    int FirstFreeBox() const;
    int BoxCount() const { return static_cast<int>(userAnswerWordList.size()); }
    bool IsUsedBox(int box) const { return box >= 0 && box < BoxCount() && userAnswerWordList[box] != kIdle; }
    // Sizes the per-box bookkeeping to the question's boxes (after the lists are set).
    void ResetBoxes();
    void PlayClickEffect();
    Drag* DragOf(int card) const;
    engine::Image* BoxImage(int box) const;

    // The piece that stands on each box, -1 for none.
    std::vector<int> boxCard_;
};
