#pragma once
#include <string>

#include "app/game/minigames/listening/Game_T02.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/app/ListeningTestSupport.h"

namespace apptest {

// T02 played through the host: taps on the cards in one or two rows above the scaffold.
class T02RunTest : public ListeningRunTest<Game_T02> {
protected:
    static constexpr const char* kEntry =
        R"({"code":"T02","unit":1,"level":2,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T02"})";

    void SetUp() override {
        ListeningRunTest::SetUp();
        UseEntry(kEntry);
    }
    static std::string CardPath(int card) {
        return std::string("Canvas_Game/Panel_Answer/") + (card < 3 ? "Row_1" : "Panel_Answer2") + "/Card_" +
               std::to_string(card);
    }
    static int WrongCard() { return (game()->answerIndex + 1) % static_cast<int>(game()->optionList.size()); }
    static bool FrameShown(int card) { return game()->cards.Frame(card)->gameObject()->activeInHierarchy(); }
    static bool TakesTaps(int card) {
        return game()->cards.Holder(card)->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
    }
    static engine::Transform* Squirrel() { return game()->squirrelImage->transform(); }
    // Steps until question `index` (from 0) shows its cards and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       FrameShown(game()->answerIndex) && TakesTaps(game()->answerIndex);
            },
            limit))
            << "question " << index;
    }
    void Tap(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
};

}  // namespace apptest
