#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ListeningTestSupport.h"

namespace apptest {

// A listening-choice mini-game G played through the host with one entry set
// at the start (the fixture's `entry`, changed with UseEntries), and a wrong
// card to tap.
template <class G>
class AnsweringRunTest : public ListeningRunTest<G> {
protected:
    explicit AnsweringRunTest(std::string entry) : entry_(std::move(entry)) {}

    void SetUp() override {
        ListeningRunTest<G>::SetUp();
        ListeningRunTest<G>::UseEntry(entry_);
    }

    // The drag-and-drop games' answer records, one per question: the asked word, the
    // first full arrangement, and whether it was right (else the question was retried);
    // then the host's counts and no error.
    void ExpectDragDropRecords(const std::vector<std::string>& asked, const std::vector<std::string>& reactions,
                               const std::vector<bool>& firstRight) {
        auto* host = ListeningRunTest<G>::host();
        ASSERT_EQ(host->answerJSONs.Count(), static_cast<int>(asked.size()));
        int right = 0;
        for (size_t q = 0; q < asked.size(); ++q) {
            const JsonValue& record = this->Record(static_cast<int>(q));
            EXPECT_EQ(record.Get("difficult").ToInt(), 0) << q;
            EXPECT_EQ(record.Get("question").ToString(), asked[q]) << q;
            EXPECT_EQ(record.Get("reaction").ToString(), reactions[q]) << q;
            EXPECT_EQ(record.Get("count").ToInt(), firstRight[q] ? 1 : 0) << q;
            EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
            right += firstRight[q];
        }
        EXPECT_EQ(host->rightCount, right);
        EXPECT_EQ(host->wrongCount, static_cast<int>(asked.size()) - right);
        EXPECT_FLOAT_EQ(host->progressBars[0]->transform()->sizeDelta.x, host->progressUnitWidth * right);
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
    }

    static int WrongCard() {
        G* g = ListeningRunTest<G>::game();
        return (g->answerIndex + 1) % static_cast<int>(g->optionList.size());
    }

private:
    std::string entry_;
};

}  // namespace apptest
