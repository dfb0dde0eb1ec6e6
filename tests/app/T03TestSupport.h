#pragma once
#include <string>

#include "app/game/minigames/listening/Game_T03.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/ListeningTestSupport.h"

namespace apptest {

// T03 played through the host: taps on the cards standing in the lanes.
class T03RunTest : public ListeningRunTest<Game_T03> {
protected:
    static constexpr const char* kEntry =
        R"({"code":"T03","unit":1,"level":3,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T03"})";

    void SetUp() override {
        ListeningRunTest::SetUp();
        UseEntry(kEntry);
    }
    static std::string CardPath(int card) { return "Canvas_Game/Card_" + std::to_string(card); }
    static int WrongCard() { return (game()->answerIndex + 1) % static_cast<int>(game()->optionList.size()); }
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
    // Steps until question `index` (from 0) shows its cards and takes taps.
    void WaitForQuestion(int index, double limit = 30) {
        ASSERT_TRUE(h.RunUntil(
            [index] {
                return game() && game()->currentQuestionIndex == index && !game()->optionList.empty() && InputOn() &&
                       HolderShown(game()->answerIndex);
            },
            limit))
            << "question " << index;
    }
    void Tap(int card) { EXPECT_TRUE(h.Tap(CardPath(card))) << card; }
    void AnswerCurrent(bool wrongFirst) {
        if (wrongFirst) {
            Tap(WrongCard());
            ASSERT_TRUE(h.RunUntil(InputOn, 5));
        }
        Tap(game()->answerIndex);
    }
    // Steps until the finale's podium shows.
    void WaitForPodium() {
        ASSERT_TRUE(h.RunUntil([] { return game() && game()->finalPanel->activeSelf(); }, 30));
    }
};

}  // namespace apptest
