/*
 * Turns drags, drops and taps on pieces into placements in the answer boxes and judges the
 * arrangement once no box is free. Drops and taps both end in Answer, which alone writes a piece's
 * value into a box. Two lists must stay in step: the placed texts decide whether a box is free,
 * and boxCard_ tells which piece to send home when another takes its box. The question's lists
 * must be set and ResetBoxes called before the first drop.
 */
#include "app/game/flow/DragDropFlow.h"

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/utils/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The wiring.

void DragDropFlow::SetupCardButtons() {
    // The listeners hold a Ref and look the flow up again at each event, so an event that comes
    // after the flow is gone does nothing.
    engine::Ref<DragDropFlow> self(this);
    for (int box = 0; box < static_cast<int>(boxImages.size()); ++box)
        if (engine::Image* image = BoxImage(box))
            if (Box* target = image->GetComponent<Box>())
                target->onEndDrag.AddListener([self, box](int card) {
                    if (DragDropFlow* flow = self.Get()) flow->OnBoxDrop(box, card);
                });
    for (int card = 0; card < static_cast<int>(cardDrags.size()); ++card) {
        Drag* drag = DragOf(card);
        if (!drag) continue;
        drag->onBeginDrag.AddListener([self](int index) {
            if (DragDropFlow* flow = self.Get()) flow->OnPickUp(index);
        });
        drag->onEndDrag.AddListener([self](int index) {
            if (DragDropFlow* flow = self.Get()) flow->OnCardEndDrag(index);
        });
        if (auto* button = drag->GetComponent<engine::Button>())
            button->onClick.AddListener([self, card] {
                if (DragDropFlow* flow = self.Get()) flow->OnCardTap(card);
            });
    }
}

// The host's calls.

JsonValue DragDropFlow::CreateHistory() {
    JsonValue history = GameBase::CreateHistory();
    history["difficult"] = 0;
    return history;
}

void DragDropFlow::Replay(engine::Button* button) {
    // Before the first question there is nothing to hear yet.
    if (currentSound.empty()) return;
    // Held as a Ref because the button may be gone by the time the sound ends.
    engine::Ref<engine::Button> replayButton(button);
    if (button) button->interactable = false;
    PlayWord(currentSound, [replayButton] {
        if (engine::Button* shown = replayButton.Get()) shown->interactable = true;
    });
}

// The placement protocol.

void DragDropFlow::OnCardEndDrag(int card) {
    if (card < 0 || card >= PieceCount()) return;
    OnPutDown(card);
    Drag* drag = DragOf(card);
    if (!drag) return;
    // Freed before the drop is resolved, so a piece let go over the box it came from finds that
    // box empty, even when filled boxes refuse.
    if (Box* box = drag->currentBox.Get()) FreeBox(box->objIndex);
    // The Drag resolves the drop after this: onto a box under the finger, else
    // back to where the drag began, which after this reset is the piece's place.
    drag->Restore(true);
    drag->dragEnabled = true;
}

void DragDropFlow::OnBoxDrop(int box, int card) {
    if (card < 0 || card >= PieceCount()) return;
    // False for an index out of range as well as for an idle box, so boxCard_ below is read with a
    // valid box.
    if (!IsUsedBox(box)) {
        // A box that this question does not use: the piece goes home.
        SendHome(card);
        return;
    }
    if (dropReplacesPiece) {
        // The piece that stood on the box goes home, so no box keeps a piece it no longer counts.
        const int standing = boxCard_[box];
        // SendHome clears the piece's mark but not the box's text; without the FreeBox that
        // follows, Answer would still find the box filled and refuse the new piece.
        if (standing >= 0 && standing != card) SendHome(standing);
        FreeBox(box);
    }
    Answer(box, card);
}

void DragDropFlow::OnCardTap(int card) {
    if (card < 0 || card >= PieceCount()) return;
    Drag* drag = DragOf(card);
    if (!drag) return;
    // currentBox is what tells a placed piece from one at its place.
    if (Box* standing = drag->currentBox.Get()) {
        PlayClickEffect();
        FreeBox(standing->objIndex);
        SendHome(card);
        return;
    }
    OnTapAtPlace(card);
}

void DragDropFlow::OnTapAtPlace(int card) {
    const int free = FirstFreeBox();
    // With no box free the target is box 0; if that is filled, Answer refuses and sends the piece
    // home.
    const int target = free >= 0 ? free : 0;
    engine::Image* image = BoxImage(target);
    Drag* drag = DragOf(card);
    if (!image || !drag || target >= BoxCount()) return;
    // Answer does not move the piece onto the box, so the tap sets the box and position here, as a
    // drag would have done.
    drag->currentBox = image->GetComponent<Box>();
    drag->transform()->SetPosition(image->transform()->position());
    Answer(target, card);
}

// Free means an empty text, so PieceValue must not return an empty string. Example: the answer is
// {"b", "-", "a"} and the placed list {"", "-", ""}. "b" on box 0 leaves box 2 free and input
// comes back on; "a" on box 2 fills the last one, the reaction becomes "ba" and the lists match.
void DragDropFlow::Answer(int box, int card) {
    if (!IsUsedBox(box) || card < 0 || card >= PieceCount()) return;
    if (!userAnswerWordList[box].empty()) {
        // Refused: the piece goes back to its place and stands on no box.
        SendHome(card);
        return;
    }
    LockInput(true);
    // Runs before the value is stored, so an override still sees the box as free.
    OnAccept(box, card);
    userAnswerWordList[box] = PieceValue(card);
    boxCard_[box] = card;

    if (FirstFreeBox() >= 0) {
        OnBoxLeftFree();
        LockInput(false);
        return;
    }
    // A reaction already kept is left alone, so a later attempt at the same question does not
    // overwrite the first.
    if (reaction.empty())
        for (const std::string& placed : userAnswerWordList)
            if (placed != kIdle) reaction += placed;
    // Input is still locked here, and the two handlers have to release it. The lists are compared
    // whole, so idle boxes must hold "-" in both.
    if (userAnswerWordList == answerWordList)
        OnRightArrangement(card);
    else
        OnWrongArrangement();
}

// Helpers.

void DragDropFlow::FreeBox(int box) {
    if (!IsUsedBox(box)) return;
    ShowBox(box, true);
    userAnswerWordList[box].clear();
    if (box < static_cast<int>(boxCard_.size())) boxCard_[box] = -1;
}

void DragDropFlow::ShowBox(int, bool) {}

// The box's text stays untouched: on a refusal it belongs to the piece already standing there. A
// caller that empties the box calls FreeBox as well.
void DragDropFlow::SendHome(int card) {
    for (int& standing : boxCard_)
        if (standing == card) standing = -1;
    if (Drag* drag = DragOf(card)) {
        drag->Restore(true);
        drag->dragEnabled = true;
    }
    OnCardHome(card);
}

int DragDropFlow::FirstFreeBox() const {
    // An idle box holds "-", which is not empty, so it counts as filled and does not hold up the
    // judging.
    for (int box = 0; box < BoxCount(); ++box)
        if (userAnswerWordList[box].empty()) return box;
    return -1;
}

void DragDropFlow::ResetBoxes() { boxCard_.assign(userAnswerWordList.size(), -1); }

void DragDropFlow::PlayClickEffect() { AudioManager::PlayClick(); }

Drag* DragDropFlow::DragOf(int card) const {
    return card >= 0 && card < static_cast<int>(cardDrags.size()) ? cardDrags[card].Get() : nullptr;
}

engine::Image* DragDropFlow::BoxImage(int box) const {
    return box >= 0 && box < static_cast<int>(boxImages.size()) ? boxImages[box].Get() : nullptr;
}
