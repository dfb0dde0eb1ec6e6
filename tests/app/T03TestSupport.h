#pragma once
#include <string>

#include "app/game/minigames/listening/Game_T03.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

namespace apptest {

// T03 played through the host: taps on the cards standing in the lanes.
class T03RunTest : public CardRunTest<Game_T03> {
protected:
    T03RunTest()
        : CardRunTest(
              R"({"code":"T03","unit":1,"level":3,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T03"})",
              "") {}

    std::string CardPath(int card) const override { return "Canvas_Game/Card_" + std::to_string(card); }
    bool TargetReady() const override { return HolderShown(game()->answerIndex); }
    // A short run's steps are long: the podium first, then the result.
    void WaitForRunEnd() override {
        WaitForPodium();
        WaitForResult();
    }
    static bool HolderShown(int card) { return game()->cards.Holder(card)->activeSelf(); }
    static float DogX(int lane) { return game()->dogObjs[lane]->transform()->position().x; }
    static engine::Vector3 At(const engine::Ref<engine::GameObject>& object) {
        return object->transform()->position();
    }
    // The place a card stands on; -1 for none.
    static int PlaceOf(int card) {
        const engine::Vector3 at = game()->cards.Frame(card)->transform()->position();
        for (size_t place = 0; place < game()->optionPositions.size(); ++place)
            if ((at - game()->optionPositions[place]).Magnitude() < 1e-4f) return static_cast<int>(place);
        return -1;
    }
    static bool WrongLook(int lane) { return game()->dogWrongObjs[lane]->activeSelf(); }
    // Steps until the finale's podium shows.
    void WaitForPodium() {
        ASSERT_TRUE(h.RunUntil([] { return game() && game()->finalPanel->activeSelf(); }, 30));
    }
};

}  // namespace apptest
