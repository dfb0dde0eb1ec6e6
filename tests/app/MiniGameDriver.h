#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/testing/Harness.h"

class AnsweringFlow;
class DemoFrame;
class DragDropFlow;
class Game;
class GameBase;
namespace engine {
class GameObject;
}

namespace apptest {

// The result screen's buttons under the host's canvas.
inline constexpr const char* kResultButtons = "Canvas/Panel_Result/Panel/Panel/";

// How a child answers the questions of a run: every first try right, every
// first try wrong (then put right, where the game gives a second try), or
// mixed: wrong first in every third question, starting with the second (a
// mixed run of three questions or more still earns a star).
enum class Answers { AllRight, AllWrong, Mixed };
const char* NameOf(Answers answers);
bool WrongFirst(Answers answers, int question);

// What a run played by the driver was.
struct PlayedRun {
    // Per answered question: whether its first try was wrong.
    std::vector<bool> wrongFirst;
    bool demonstration = false;
    // The run reached its end (the result screen, or a demonstration's end menu).
    bool ended = false;
    // Game time when the last question was settled (its record appended).
    double answeredAt = 0;
    int Questions() const { return static_cast<int>(wrongFirst.size()); }
    int FirstRight() const;
};

// Plays the mini-game running in the host as a child would: it waits for
// the game to ask, then taps the card that shows the heard word (or first
// another one), finds every target of a multi-target question, taps the
// board of the heard tone, drags the pieces of a heard word into their boxes
// (or first a wrong arrangement), and lets a demonstration play to its end
// menu. It reads the game's fields only to know the answer and when the game
// takes input; every answer goes through the event system at the points
// where the objects show, and only a tap that would reach the object's own
// handler is made. While nothing needs input the clock runs in strides of
// `stride` seconds; each question is looked at for `thinking` seconds before
// its first try.
class MiniGameDriver {
public:
    explicit MiniGameDriver(engine::testing::Harness& h, double stride = 0.05, double thinking = 0)
        : h_(h), stride_(stride), thinking_(thinking) {}

    static Game* Host();
    static GameBase* Current();
    static bool ResultShown();
    static bool DemoMenuShown();

    // Plays from now to the run's end, answering question q wrong first when
    // WrongFirst(answers, q); `limit` seconds of game time at most.
    PlayedRun PlayRun(Answers answers, double limit = 900);
    // Waits for the next question and answers it; false when the run ended
    // or no question came within `limit` seconds.
    bool AnswerNext(bool wrongFirst, double limit = 90);
    // Taps a result button ("Button_Main", "Button_Replay", "Button_Next")
    // once the result screen shows it.
    bool TapResult(const std::string& button, double limit = 30);
    // Taps the end menu's next button of the demonstration.
    bool TapDemoNext(double limit = 120);
    // Taps the skip button of the demonstration (shown from its start to a learner who passed the level well).
    bool TapDemoSkip(double limit = 10);

    // Steps the clock in strides until `done` holds (false after `limit` seconds).
    bool WaitFor(const std::function<bool()>& done, double limit);
    // Whether a tap at the object (or a shown part of it) reaches its own handler now.
    static bool Reachable(engine::GameObject* object);
    // Taps the object once it holds still where a tap reaches it (within 10 s).
    bool Tap(engine::GameObject* object);
    bool Tap(const std::string& path);

private:
    enum class Turn { Question, Result, DemoMenu, None };
    Turn WaitForTurn(double limit);
    static bool QuestionWaiting();

    // One question of each family; the first try wrong when asked and possible.
    bool AnswerTaps(AnsweringFlow& game, bool wrongFirst);
    bool AnswerDrops(DragDropFlow& game, bool wrongFirst);
    // Puts piece `first` of each pair into box `second`, each once it can be dragged.
    void Place(DragDropFlow& game, const std::vector<std::pair<int, int>>& placements);

    void DragBetween(engine::Vector2 from, engine::Vector2 to);

    engine::testing::Harness& h_;
    double stride_;
    double thinking_;
};

}  // namespace apptest
