#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// A listening-choice mini-game G whose cards are tapped at
// "Canvas_Game/Panel_Answer/Card_<k>" + `tapSuffix`: waiting for a question's
// cards, taps, and a run of a bad entry to the result screen.
template <class G>
class CardRunTest : public AnsweringRunTest<G> {
protected:
    using Base = ListeningRunTest<G>;

    CardRunTest(std::string entry, std::string tapSuffix)
        : AnsweringRunTest<G>(std::move(entry)), tapSuffix_(std::move(tapSuffix)) {}

    std::string CardPath(int card) const { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card) + tapSuffix_; }
    static bool FrameShown(int card) { return Base::game()->cards.Frame(card)->gameObject()->activeInHierarchy(); }
    // Steps until question `index` (from 0) shows the target's card and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(this->h.RunUntil(
            [index] {
                G* game = Base::game();
                return game && game->currentQuestionIndex == index && !game->optionList.empty() && Base::InputOn() &&
                       FrameShown(game->answerIndex);
            },
            limit))
            << "question " << index;
    }
    void Tap(int card) { EXPECT_TRUE(this->h.Tap(CardPath(card))) << card; }
    // A wrong tap first when asked (and the wait for input), then the target.
    void AnswerCurrent(bool wrongFirst) {
        if (wrongFirst) {
            Tap(AnsweringRunTest<G>::WrongCard());
            ASSERT_TRUE(this->h.RunUntil(Base::InputOn, 5));
        }
        Tap(Base::game()->answerIndex);
    }
    // Plays the entry to the result screen, tapping each target at once.
    void PlayBadEntry(const BadEntry& c) {
        Base::UseEntry(c.entry);
        this->h.LoadScene(Define::SCENE_GAME);
        for (int q = 0; q < c.questions; ++q) {
            WaitForQuestion(q);
            Tap(Base::game()->answerIndex);
        }
        this->WaitForResult();
        EXPECT_EQ(Base::host()->answerJSONs.Count(), c.questions);
        if (!c.warning.empty()) EXPECT_GE(this->h.CountLogged(engine::LogType::Warning, c.warning), 1) << c.warning;
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
    }

private:
    std::string tapSuffix_;
};

}  // namespace apptest
