#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/DragRunTest.h"

namespace apptest {

// T11 played through the host: pieces "Canvas_Game/Answer_Area/Panel_Answer/Piece_i/Piece"
// dragged into the holes "Canvas_Game/Image_Puzzle/Hole_i" of the picture.
class T11RunTest : public DragRunTest<Game_T11> {
protected:
    T11RunTest()
        : DragRunTest(
              R"json({"code":"T11","unit":1,"level":12,"question":["貓","花","魚","牛"],"other":[],"size":3,"intro":"T11"})json",
              PiecePath, HolePath) {}

    static std::string PiecePath(int slot) {
        return "Canvas_Game/Answer_Area/Panel_Answer/Piece_" + std::to_string(slot) + "/Piece/Image_Piece";
    }
    static std::string HolePath(int slot) { return "Canvas_Game/Image_Puzzle/Hole_" + std::to_string(slot); }

    // A question is set once its word sounds and its pieces are dealt.
    bool QuestionSet() const override { return !game()->currentSound.empty() && !game()->answerWordList.empty(); }
    static std::vector<int> UsedSlots() {
        std::vector<int> used;
        for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
            if (game()->layout[slot].used) used.push_back(slot);
        return used;
    }
    // Drags piece `pieces[k]` into hole `holes[k]`.
    void Place(const std::vector<int>& pieces, const std::vector<int>& holes) { PlaceInto(pieces, holes, true); }
    // The question's pieces with the first two in each other's holes, a wrong
    // puzzle; the pieces used, in slot order.
    std::vector<int> PlaceFirstTwoSwapped() {
        const std::vector<int> used = UsedSlots();
        std::vector<int> holes = used;
        std::swap(holes[0], holes[1]);
        Place(used, holes);
        return used;
    }
    static std::string Joined(const std::vector<int>& pieces) {
        std::string text;
        for (int piece : pieces) text += game()->answerWordList[piece];
        return text;
    }
    Drag* DragOf(int slot) { return game()->cardDrags[slot].Get(); }
};

}  // namespace apptest
