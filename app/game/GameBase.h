#pragma once
#include <functional>
#include <string>

#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class ActionManager;
class AudioManager;
class Game;
class SystemManager;
class Utils;
struct SingleWord;
namespace engine {
class Button;
class EventSystem;
}  // namespace engine

// Base of every mini-game (Game_ + code), a component of the mini-game's own
// scene. Made while the host's scene "Game" is loaded, it registers with the
// live host and keeps it as gameMain; opened without the host, gameMain is
// empty and the mini-game plays without counting. Mini-games call the host
// only through the protected forwarders below, which make the "only while
// gameMain exists" check once.
//
// The calls a scored mini-game makes, in order: once at start SetMainColor
// and SetQuestionTotal; per question CreateQuestion (this base first),
// StartCountDown, ClearAnswerSymbol and AddAnswerSymbol; per tap
// StopCountDown, AddConfuse (before the verdict), Right or Wrong; per settled
// question SaveQuestion; after the last its own GameOver, which calls
// Game::GameOver. The host calls back Timeout, Replay, Stop and CreateHistory.
class GameBase : public engine::Component {
public:
    GameBase();

    // The live host at construction; empty without one.
    engine::Ref<Game> gameMain;
    // Content draws of the mini-game, seeded from a fresh GUID's hash.
    engine::SystemRandom rand;
    // Switching it off is the mini-games' input lock.
    engine::Ref<engine::EventSystem> eventSystem;
    Utils* utils = nullptr;
    AudioManager* audioManager = nullptr;
    SystemManager* systemManager = nullptr;
    ActionManager* actionManager = nullptr;
    // Set by a mini-game that runs timed work on ActionManager: its stop ends that work too.
    bool usesActionManager = false;
    // The difficulty value; in the listening-choice mini-games the card count.
    int difficult = 2;
    // What the current question asks and the learner's reaction to it, as the
    // mini-game records them (most: the Zhuyin of the target and of the first card tapped).
    std::string question;
    std::string reaction;

    const std::string& Reaction() const { return reaction; }

    // The creation set-up: takes the input event system and the app-wide
    // managers. Overrides call it first.
    void Awake() override;
    // Starts the host's reaction clock. Overrides call it first.
    virtual void CreateQuestion();
    // Has the host append the settled question's answer record (nothing
    // before a verdict).
    void SaveQuestion();
    // The mini-game's part of the answer record: {"difficult", "question", "reaction"}.
    virtual JsonValue CreateHistory();
    // Disables the mini-game. Overrides first stop their sounds, preloads,
    // animations, moves and delays.
    virtual void Stop();
    // The host's question-sound button was tapped.
    virtual void Replay(engine::Button* button) {}
    // The host's count of the current question ran out.
    virtual void Timeout() {}
    // The mini-game's own ending after its last question; it then calls Game::GameOver (HostGameOver).
    virtual void GameOver() {}

protected:
    // The host's operations, each doing nothing (Right and Wrong: returning
    // false) while no host exists. See Game for what each does.
    void SetMainColor(engine::Color color);
    void EnableProcessBar(bool enable);
    void EnableQuestionSound(bool enable);
    void SetQuestionTotal(int total);
    void StartCountDown();
    void StopCountDown();
    void ClearAnswerSymbol();
    void AddAnswerSymbol(const SingleWord& word);
    void AddConfuse(const SingleWord& asked, const SingleWord& tapped);
    bool Right(bool sound);
    bool Wrong(bool sound);
    // Game::GameOver: the host's end of a scored run.
    void HostGameOver();
    void UpdateLockTime();
    void NextGame();
    void Exit();

    // Timed steps and sounds of the run, which Stop and a scene change end:
    // a delayed step (Utils, fresh key) that never runs once this mini-game is
    // stopped, disabled or gone; a word's sound with `done` when it has ended
    // (at once when there is none), likewise; and the wrapper both use. A
    // keyed step replaces the one pending under its key (Utils::StopProcess ends it).
    void Later(float seconds, std::function<void()> step, const std::string& key = "");
    // What every mini-game's Stop ends first: all sounds and preloaded sounds,
    // animation waits, moves and delays of Utils (and of ActionManager when
    // the mini-game uses it).
    void StopTimedWork();
    void PlayWord(const std::string& pinyin, std::function<void()> done = {});
    std::function<void()> WhileRunning(std::function<void()> action);
};
