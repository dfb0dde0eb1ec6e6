#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/ToneChoiceFlow.h"
#include "engine/core/Transform.h"
#include "tests/app/ListeningTestSupport.h"

namespace apptest {

// A tone-choice mini-game `G` played through the host by tapping its boards
// "Canvas_Game/Board_" + k (the card "Card/Image_Frame" on each).
template <class G>
class ToneRunTest : public ListeningRunTest<G> {
protected:
    using Base = ListeningRunTest<G>;
    using Base::game;
    using Base::h;
    using Base::host;
    using Base::InputOn;

    static std::string BoardPath(int card) { return "Canvas_Game/Board_" + std::to_string(card); }
    static std::string CardPath(int card) { return BoardPath(card) + "/Card/Image_Frame"; }
    // Steps until question `index` waits for its tap.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       engine::GameObject::Find(CardPath(game()->answerIndex));
            },
            limit))
            << "question " << index;
    }
    void TapCardOf(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    static int WrongCard() { return (game()->answerIndex + 1) % ToneChoiceFlow::kToneCards; }
    static double StartOf(const std::string& clip) {
        for (const auto& start : engine::NullAudioBackend::Active()->starts())
            if (start.clip == clip) return start.time;
        return -1;
    }

    // A whole run of questions on one syllable in tones 1 to 4, whose Zhuyin
    // letters are `zhuyin`: each first tap right or wrong as given (a wrong
    // tap then corrected), `atQuestion` checking each question before its
    // taps; then the records, the host's counts and bars and the result screen.
    void PlayWholeRun(const std::vector<bool>& firstTapRight, const std::string& zhuyin,
                      const std::function<void()>& atQuestion = {}) {
        h.LoadScene(Define::SCENE_GAME);
        const int total = static_cast<int>(firstTapRight.size());
        std::vector<std::string> asked;
        for (int q = 0; q < total; ++q) {
            WaitForQuestion(q);
            // Every card holds the word of its tone, the target on its own.
            for (int card = 0; card < ToneChoiceFlow::kToneCards; ++card)
                EXPECT_EQ(ToneChoiceFlow::ToneDigit(game()->optionList[card]), std::to_string(card + 1));
            if (atQuestion) atQuestion();
            asked.push_back(game()->question);
            EXPECT_EQ(game()->question, std::to_string(game()->answerIndex + 1));
            if (!firstTapRight[q]) {
                TapCardOf(WrongCard());
                ASSERT_TRUE(h.RunUntil(InputOn, 5));
                for (int card = 0; card < ToneChoiceFlow::kToneCards; ++card)
                    EXPECT_EQ(engine::GameObject::Find(BoardPath(card)) != nullptr, card == game()->answerIndex);
            }
            TapCardOf(game()->answerIndex);
        }
        this->WaitForResult();

        int right = 0;
        for (int q = 0; q < total; ++q) {
            const JsonValue& record = this->Record(q);
            right += firstTapRight[q];
            EXPECT_EQ(record.Keys(), (std::vector<std::string>{"difficult", "param_1", "question", "reaction", "index",
                                                               "reaction_ms", "average_ms", "count", "success"}));
            EXPECT_EQ(record.Get("difficult").ToInt(), 0) << q;
            EXPECT_EQ(record.Get("param_1").ToString(), zhuyin) << q;
            EXPECT_EQ(record.Get("question").ToString(), asked[q]) << q;
            EXPECT_EQ(record.Get("count").ToInt(), firstTapRight[q] ? 1 : 0) << q;
            EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
            EXPECT_EQ(record.Get("reaction").ToString() == asked[q], firstTapRight[q]) << q;
        }
        EXPECT_EQ(host()->answerJSONs.Count(), total);
        EXPECT_EQ(host()->rightCount, right);
        EXPECT_EQ(host()->wrongCount, total - right);
        EXPECT_FLOAT_EQ(host()->progressBars[0]->transform()->sizeDelta.x, host()->progressUnitWidth * right);
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
};

// The first taps of the whole runs: all right, all wrong, a mix.
struct ToneRunCase {
    const char* name;
    std::vector<bool> firstTapRight;
};
inline const std::vector<ToneRunCase>& ToneRunCases() {
    static const std::vector<ToneRunCase> cases = {{"AllRight", {true, true, true, true}},
                                                   {"AllWrong", {false, false, false, false}},
                                                   {"WrongThenRight", {true, false, true, false}}};
    return cases;
}

}  // namespace apptest
