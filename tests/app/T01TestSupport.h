#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game/minigames/listening/Game_T01.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/AnsweringRunTest.h"

namespace apptest {

// T01 played through the host as a child plays it: the built-in words, one
// map of T01 entries, taps on the cards "Canvas_Game/Panel_Answer/Card_" + k.
class T01RunTest : public AnsweringRunTest<Game_T01> {
protected:
    // Entry 0: three symbols asked and one other, five questions, the spoken intro.
    T01RunTest()
        : AnsweringRunTest(
              R"({"code":"T01","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T01"})") {}

    // Steps until question `index` (from 0) shows its cards and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       engine::GameObject::Find(CardPath(game()->answerIndex));
            },
            limit))
            << "question " << index;
    }
    static std::string CardPath(int card) { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card); }
    void TapCardOf(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    // Answers the current question: a wrong card first when asked, then (input on again) the target.
    void AnswerCurrent(bool wrongFirst) {
        if (wrongFirst) {
            TapCardOf(WrongCard());
            ASSERT_TRUE(h.RunUntil(InputOn, 5));
        }
        TapCardOf(game()->answerIndex);
    }
};

}  // namespace apptest
