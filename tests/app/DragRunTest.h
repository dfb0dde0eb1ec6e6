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

// A drag-and-drop mini-game G played through the host: its cards (CardPath)
// dragged or tapped into its boxes (BoxPath).
template <class G>
class DragRunTest : public AnsweringRunTest<G> {
    using Base = AnsweringRunTest<G>;

protected:
    using Path = std::function<std::string(int)>;
    DragRunTest(std::string entry, Path cardPath, Path boxPath)
        : Base(std::move(entry)), CardPath(std::move(cardPath)), BoxPath(std::move(boxPath)) {}

    static G* game() { return Base::game(); }

    // Whether the question on screen is set up for its answer: by default once its cards are dealt.
    virtual bool QuestionSet() const { return !game()->optionList.empty(); }
    void WaitForQuestion(int index) {
        ASSERT_TRUE(this->h.RunUntil(
            [this, index] {
                return game() && game()->currentQuestionIndex == index && QuestionSet() && Base::InputOn();
            },
            30))
            << "question " << index;
    }
    // Card cards[k] into box boxes[k], by dragging or by tapping (a tap fills the first free box), a frame after each.
    void PlaceInto(const std::vector<int>& cards, const std::vector<int>& boxes, bool drag) {
        for (size_t k = 0; k < cards.size(); ++k) {
            if (drag)
                EXPECT_TRUE(this->h.Drag(CardPath(cards[k]), BoxPath(boxes[k]))) << cards[k] << " into " << boxes[k];
            else
                EXPECT_TRUE(this->h.Tap(CardPath(cards[k]))) << cards[k];
            this->h.Step();
        }
    }
    static Box* BoxOf(int box) { return game()->boxImages[box]->template GetComponent<Box>(); }

    const Path CardPath;
    const Path BoxPath;
};

}  // namespace apptest
