#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/DragRunTest.h"

namespace apptest {

// A word-forming mini-game G played through the host: its cards (CardPath)
// dragged or tapped into its boxes (BoxPath), one box per character.
template <class G>
class WordFormingRunTest : public DragRunTest<G> {
    using Base = DragRunTest<G>;

protected:
    using Base::Base;
    using Base::game;

    // The cards that belong in the boxes, in box order (each card once).
    static std::vector<int> RightCards() {
        std::vector<int> order;
        std::vector<bool> taken(game()->optionList.size(), false);
        for (const std::string& text : game()->answerWordList)
            for (size_t c = 0; c < game()->optionList.size(); ++c)
                if (!taken[c] && !game()->IsConfuser(static_cast<int>(c)) && game()->optionList[c].word == text) {
                    taken[c] = true;
                    order.push_back(static_cast<int>(c));
                    break;
                }
        return order;
    }
    // Card order[b] into box b, by dragging or by tapping.
    void Place(const std::vector<int>& order, bool drag) {
        std::vector<int> boxes;
        for (size_t box = 0; box < order.size(); ++box) boxes.push_back(static_cast<int>(box));
        this->PlaceInto(order, boxes, drag);
    }
    static std::string Joined(const std::vector<int>& order) {
        std::string text;
        for (int card : order) text += game()->optionList[card].word;
        return text;
    }
};

}  // namespace apptest
