#pragma once
#include <gtest/gtest.h>

#include <string>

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

    static int WrongCard() {
        G* g = ListeningRunTest<G>::game();
        return (g->answerIndex + 1) % static_cast<int>(g->optionList.size());
    }

private:
    std::string entry_;
};

}  // namespace apptest
