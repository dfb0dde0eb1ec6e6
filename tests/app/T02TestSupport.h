#pragma once
#include <string>

#include "app/game/minigames/listening/Game_T02.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

namespace apptest {

// T02 played through the host: taps on the cards in one or two rows above the scaffold.
class T02RunTest : public CardRunTest<Game_T02> {
protected:
    T02RunTest()
        : CardRunTest(
              R"({"code":"T02","unit":1,"level":2,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T02"})",
              "") {}

    std::string CardPath(int card) const override {
        return std::string("Canvas_Game/Panel_Answer/") + (card < 3 ? "Row_1" : "Panel_Answer2") + "/Card_" +
               std::to_string(card);
    }
    // The target takes taps once its card's canvas group lets them through.
    bool TargetReady() const override { return FrameShown(game()->answerIndex) && TakesTaps(game()->answerIndex); }
    static bool TakesTaps(int card) {
        return game()->cards.Holder(card)->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
    }
    static engine::Transform* Squirrel() { return game()->squirrelImage->transform(); }
};

}  // namespace apptest
