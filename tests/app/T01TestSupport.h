#pragma once
#include <gtest/gtest.h>

#include "app/game/minigames/listening/Game_T01.h"
#include "tests/app/CardRunTest.h"

namespace apptest {

// T01 played through the host as a child plays it: the built-in words, one
// map of T01 entries, taps on the cards "Canvas_Game/Panel_Answer/Card_" + k.
class T01RunTest : public CardRunTest<Game_T01> {
protected:
    // Entry 0: three symbols asked and one other, five questions, the spoken intro.
    T01RunTest()
        : CardRunTest(
              R"({"code":"T01","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T01"})",
              "") {}
};

}  // namespace apptest
