#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

    // Whether a found target that leaves targets gives input back at once
    // (else the fixture waits for it, as after a throw).
    bool targetGivesInputAtOnce = true;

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
                if (targetGivesInputAtOnce)
                    EXPECT_TRUE(InputOn());
                else
                    EXPECT_TRUE(this->h.RunUntil(InputOn, 5));
                EXPECT_EQ(this->host()->answerJSONs.Count(), recordsBefore);
            }
        }
        EXPECT_EQ(this->host()->answerJSONs.Count(), recordsBefore + 1);
        return expected;
    }

    // Plays one question per element of `wrongFirst` (a wrong card first
    // where true): each shows `cards` cards, one to three of them targets,
    // exactly those that show the asked word; `beforeAnswer` and
    // `afterAnswer` look at question q around its answer. Returns the
    // reactions the records should hold.
    std::vector<std::string> PlayQuestions(const std::vector<bool>& wrongFirst, int cards,
                                           const std::function<void(int q)>& beforeAnswer = {},
                                           const std::function<void(int q)>& afterAnswer = {}) {
        std::vector<std::string> reactions;
        for (int q = 0; q < static_cast<int>(wrongFirst.size()); ++q) {
            WaitForQuestion(q);
            const int targets = static_cast<int>(game()->answerIndexList.size());
            EXPECT_GE(targets, 1) << q;
            EXPECT_LE(targets, 3) << q;
            EXPECT_EQ(static_cast<int>(game()->optionList.size()), cards) << q;
            for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card)
                EXPECT_EQ(game()->optionList[card].symbol == game()->question, IsTarget(card)) << q << " " << card;
            if (beforeAnswer) beforeAnswer(q);
            reactions.push_back(AnswerAll(wrongFirst[q]));
            if (afterAnswer) afterAnswer(q);
        }
        return reactions;
    }

    // The records and the host's counts of a whole run played by
    // PlayQuestions, once the result screen is up: every question recorded
    // once as found (right at the first tap unless a wrong card came first),
    // with the member's `difficult`; `averaged` when the host divides the
    // reaction time by the reaction's entries.
    void ExpectRunRecords(const std::vector<bool>& wrongFirst, const std::vector<std::string>& reactions,
                          int difficult, bool averaged) {
        const int questions = static_cast<int>(wrongFirst.size());
        int right = 0;
        for (int q = 0; q < questions; ++q) {
            const JsonValue& record = this->Record(q);
            right += !wrongFirst[q];
            EXPECT_EQ(record.Get("difficult").ToInt(), difficult) << q;
            EXPECT_EQ(record.Get("reaction").ToString(), reactions[q]) << q;
            EXPECT_EQ(record.Get("count").ToInt(), wrongFirst[q] ? 0 : 1) << q;
            EXPECT_TRUE(record.Get("success").ToBool()) << q;
            EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
            if (averaged) {
                const int pieces = static_cast<int>(std::count(reactions[q].begin(), reactions[q].end(), ',')) + 1;
                EXPECT_EQ(record.Get("average_ms").ToInt(), record.Get("reaction_ms").ToInt() / pieces) << q;
            }
        }
        Game* host = this->host();
        EXPECT_EQ(host->answerJSONs.Count(), questions);
        EXPECT_EQ(host->rightCount, right);
        EXPECT_EQ(host->wrongCount, questions - right);
        EXPECT_FLOAT_EQ(host->progressBars[0]->transform()->sizeDelta.x, host->progressUnitWidth * right);
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
    }

    // Plays an entry the content should not hold (BadEntries), finding every
    // target, to the result screen (within `limit` seconds of the last
    // question); its warning was logged.
    void PlayBadEntry(const BadEntry& bad, double limit = 20) {
        this->UseEntry(bad.entry);
        this->h.LoadScene(Define::SCENE_GAME);
        for (int q = 0; q < bad.questions; ++q) {
            WaitForQuestion(q);
            AnswerAll(false);
        }
        this->WaitForResult(limit);
        EXPECT_EQ(this->host()->answerJSONs.Count(), bad.questions);
        if (!bad.warning.empty()) { EXPECT_GE(this->h.CountLogged(engine::LogType::Warning, bad.warning), 1); }
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
    }

private:
    std::string cardPrefix_;
};

}  // namespace apptest
