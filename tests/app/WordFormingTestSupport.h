#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// A word-forming mini-game G played through the host: its cards (CardPath)
// dragged or tapped into its boxes (BoxPath).
template <class G>
class WordFormingRunTest : public AnsweringRunTest<G> {
    using Base = AnsweringRunTest<G>;

protected:
    using Path = std::function<std::string(int)>;
    WordFormingRunTest(std::string entry, Path cardPath, Path boxPath)
        : Base(std::move(entry)), CardPath(std::move(cardPath)), BoxPath(std::move(boxPath)) {}

    static G* game() { return Base::game(); }

    void WaitForQuestion(int index) {
        ASSERT_TRUE(this->h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() &&
                       Base::InputOn();
            },
            30))
            << "question " << index;
    }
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
    // Card order[b] into box b, by dragging or by tapping (a tap fills the first free box).
    void Place(const std::vector<int>& order, bool drag) {
        for (size_t box = 0; box < order.size(); ++box) {
            if (drag)
                EXPECT_TRUE(this->h.Drag(CardPath(order[box]), BoxPath(static_cast<int>(box)))) << box;
            else
                EXPECT_TRUE(this->h.Tap(CardPath(order[box]))) << box;
            this->h.Step();
        }
    }
    static std::string Joined(const std::vector<int>& order) {
        std::string text;
        for (int card : order) text += game()->optionList[card].word;
        return text;
    }
    static Box* BoxOf(int box) { return game()->boxImages[box]->template GetComponent<Box>(); }

    const Path CardPath;
    const Path BoxPath;
};

}  // namespace apptest
