#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// T11 played through the host: pieces "Canvas_Game/Answer_Area/Panel_Answer/Piece_i/Piece"
// dragged into the holes "Canvas_Game/Image_Puzzle/Hole_i" of the picture.
class T11RunTest : public AnsweringRunTest<Game_T11> {
protected:
    T11RunTest()
        : AnsweringRunTest(
              R"json({"code":"T11","unit":1,"level":12,"question":["貓","花","魚","牛"],"other":[],"size":3,"intro":"T11"})json") {}

    static std::string PiecePath(int slot) {
        return "Canvas_Game/Answer_Area/Panel_Answer/Piece_" + std::to_string(slot) + "/Piece/Image_Piece";
    }
    static std::string HolePath(int slot) { return "Canvas_Game/Image_Puzzle/Hole_" + std::to_string(slot); }

    void WaitForQuestion(int index) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->currentSound.empty() &&
                       !game()->answerWordList.empty() && InputOn();
            },
            30))
            << "question " << index;
    }
    static std::vector<int> UsedSlots() {
        std::vector<int> used;
        for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
            if (game()->layout[slot].used) used.push_back(slot);
        return used;
    }
    // Drags piece `from[k]` into hole `to[k]`.
    void Place(const std::vector<int>& pieces, const std::vector<int>& holes) {
        for (size_t k = 0; k < pieces.size(); ++k) {
            EXPECT_TRUE(h.Drag(PiecePath(pieces[k]), HolePath(holes[k]))) << pieces[k];
            h.Step();
        }
    }
    static std::string Joined(const std::vector<int>& pieces) {
        std::string text;
        for (int piece : pieces) text += game()->answerWordList[piece];
        return text;
    }
    Drag* DragOf(int slot) { return game()->cardDrags[slot].Get(); }
    Box* BoxOf(int slot) { return game()->boxImages[slot]->GetComponent<Box>(); }
};

}  // namespace apptest
