#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// A listening-choice mini-game G whose cards are tapped, by default at
// "Canvas_Game/Panel_Answer/Card_<k>" + `tapSuffix`: waiting for a question's
// cards, taps, and a run of a bad entry to the result screen. A mini-game
// whose cards stand elsewhere, show an option on another card (CardOf) or
// are ready later than when their frame shows overrides the hooks.
template <class G>
class CardRunTest : public AnsweringRunTest<G> {
protected:
    using Base = ListeningRunTest<G>;

    CardRunTest(std::string entry, std::string tapSuffix)
        : AnsweringRunTest<G>(std::move(entry)), tapSuffix_(std::move(tapSuffix)) {}

    // Where card k takes its taps.
    virtual std::string CardPath(int card) const {
        return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card) + tapSuffix_;
    }
    // The card that shows option `option` of the current question.
    virtual int CardOf(int option) const { return option; }
    // Whether the current question's target shows and takes taps.
    virtual bool TargetReady() const { return FrameShown(CardOf(Base::game()->answerIndex)); }
    // Steps from the last answer to the result screen.
    virtual void WaitForRunEnd() { this->WaitForResult(); }

    static bool FrameShown(int card) { return Base::game()->cards.Frame(card)->gameObject()->activeInHierarchy(); }
    // Steps until question `index` (from 0) shows the target's card and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(this->h.RunUntil(
            [this, index] {
                G* game = Base::game();
                return game && game->currentQuestionIndex == index && !game->optionList.empty() && Base::InputOn() &&
                       TargetReady();
            },
            limit))
            << "question " << index;
    }
    void Tap(int card) { EXPECT_TRUE(this->h.Tap(CardPath(card))) << card; }
    // A wrong tap first when asked (and the wait for input), then the target.
    void AnswerCurrent(bool wrongFirst) {
        if (wrongFirst) {
            Tap(CardOf(AnsweringRunTest<G>::WrongCard()));
            ASSERT_TRUE(this->h.RunUntil(Base::InputOn, 5));
        }
        Tap(CardOf(Base::game()->answerIndex));
    }
    // Plays the entry to the result screen, tapping each target at once
    // (after a look at the question, when given).
    void PlayBadEntry(const BadEntry& c, const std::function<void(int question)>& look = {}) {
        Base::UseEntry(c.entry);
        this->h.LoadScene(Define::SCENE_GAME);
        for (int q = 0; q < c.questions; ++q) {
            WaitForQuestion(q);
            if (look) look(q);
            Tap(CardOf(Base::game()->answerIndex));
        }
        WaitForRunEnd();
        EXPECT_EQ(Base::host()->answerJSONs.Count(), c.questions);
        if (!c.warning.empty()) { EXPECT_GE(this->h.CountLogged(engine::LogType::Warning, c.warning), 1) << c.warning; }
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
    }

    // With a time-out of 3 s on question 0: the target alone flashes and the
    // word sounds again; once it ends the sound button says it once more, and
    // the target's tap stops the flashing.
    void ExpectTheTimeOutFlashesTheTargetAndTheSoundButtonReplays() {
        SystemManager::Instance()->SetValue("timeout_seconds", "3");
        this->h.LoadScene(Define::SCENE_GAME);
        WaitForQuestion(0);
        const int card = Base::game()->answerIndex;
        const std::string pinyin = Base::game()->optionList[card].pinyin;
        this->h.Advance(3.1);
        EXPECT_TRUE(Base::CardPlaying(card, "answer_flashing"));
        EXPECT_FALSE(Base::CardPlaying(AnsweringRunTest<G>::WrongCard(), "answer_flashing"));
        EXPECT_EQ(Base::StartsOfSound(pinyin), 2);
        ASSERT_TRUE(
            this->h.RunUntil([pinyin] { return !AudioManager::Instance()->NamedSource(pinyin)->isPlaying(); }));
        EXPECT_TRUE(this->h.Tap("Canvas/Button_Sound"));
        EXPECT_EQ(Base::StartsOfSound(pinyin), 3);
        Tap(CardOf(card));
        EXPECT_FALSE(Base::CardPlaying(card, "answer_flashing"));
    }

private:
    std::string tapSuffix_;
};

}  // namespace apptest
