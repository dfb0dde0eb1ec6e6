#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// A multi-target mini-game G played through the host as a child plays it,
// tapping its cards at `cardPrefix` + place.
template <class G>
class MultiTargetRunTest : public AnsweringRunTest<G> {
protected:
    using Base = AnsweringRunTest<G>;
    using Base::game;
    using Base::InputOn;

    MultiTargetRunTest(std::string entry, std::string cardPrefix)
        : Base(std::move(entry)), cardPrefix_(std::move(cardPrefix)) {}

    // Steps until question `index` (from 0) shows its cards and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(this->h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() &&
                       !game()->answerIndexList.empty() && InputOn() &&
                       game()->cards.Holder(game()->answerIndex)->activeInHierarchy();
            },
            limit))
            << "question " << index;
    }
    std::string CardPath(int card) const { return cardPrefix_ + std::to_string(card); }
    void TapCardOf(int card) { EXPECT_TRUE(this->h.Tap(CardPath(card))) << card; }
    static bool IsTarget(int card) {
        const auto& targets = game()->answerIndexList;
        return std::find(targets.begin(), targets.end(), card) != targets.end();
    }
    // The first place that shows no target and takes taps.
    static int WrongCard() {
        for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card)
            if (!IsTarget(card) && game()->cards.Frame(card)->raycastTarget) return card;
        return -1;
    }
    static bool FrameShown(int card) { return game()->cards.Frame(card)->gameObject()->activeInHierarchy(); }

    // Answers the current question: a wrong card first when asked, then every
    // remaining target; a target that leaves targets gives no verdict and
    // input back at once. Returns the reaction the record should hold.
    std::string AnswerAll(bool wrongFirst) {
        std::string expected;
        const auto join = [&expected](const std::string& symbol) {
            expected += (expected.empty() ? "" : ",") + symbol;
        };
        if (wrongFirst) {
            const int wrong = WrongCard();
            join(game()->optionList[wrong].symbol);
            TapCardOf(wrong);
            EXPECT_TRUE(this->h.RunUntil(InputOn, 5));
        }
        const std::vector<int> targets = game()->answerIndexList;
        const int recordsBefore = this->host()->answerJSONs.Count();
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!wrongFirst) join(game()->optionList[targets[i]].symbol);
            TapCardOf(targets[i]);
            if (i + 1 < targets.size()) {
                EXPECT_TRUE(InputOn());
                EXPECT_EQ(this->host()->answerJSONs.Count(), recordsBefore);
            }
        }
        EXPECT_EQ(this->host()->answerJSONs.Count(), recordsBefore + 1);
        return expected;
    }

private:
    std::string cardPrefix_;
};

}  // namespace apptest
