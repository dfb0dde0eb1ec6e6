/*
 * Connects a mini-game to its host and ties its delayed work to its own life. The constructor
 * registers with the live host, and the forwarders look the host up through gameMain on each call,
 * so they fall silent once it has gone. Delays and word sounds pass their callbacks through
 * WhileRunning, which drops them when the mini-game is disabled or destroyed. Awake must have
 * fetched the managers before timed work or sounds are used.
 */
#include "app/game/GameBase.h"

#include "app/game/Game.h"
#include "app/utils/ActionManager.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/Guid.h"
#include "engine/ui/EventSystem.h"

// Registers while the derived part is not yet built, so the host may store the pointer here but
// must not call virtual methods through it.
GameBase::GameBase() : gameMain(Game::self), rand(engine::Guid::NewGuid().GetHashCode()) { Game::SetGame(this); }

void GameBase::Awake() {
    eventSystem = engine::EventSystem::current();
    utils = Utils::Instance();
    audioManager = AudioManager::Instance();
    systemManager = SystemManager::Instance();
    actionManager = ActionManager::Instance();
}

void GameBase::CreateQuestion() {
    if (Game* host = gameMain.Get()) host->StartQuestion();
}

void GameBase::SaveQuestion() {
    if (Game* host = gameMain.Get()) host->Next(false);
}

// The host adds its timing and result fields to this object, so an override should return an
// object; anything else is replaced by an empty one.
JsonValue GameBase::CreateHistory() {
    JsonValue history = JsonValue::Object();
    history["difficult"] = difficult;
    history["question"] = question;
    history["reaction"] = reaction;
    return history;
}

// Disabling is also what makes the pending WhileRunning callbacks do nothing.
void GameBase::Stop() { SetEnabled(false); }

// The host's operations, only while it exists.

void GameBase::SetMainColor(engine::Color color) {
    if (Game* host = gameMain.Get()) host->SetMainColor(color);
}

void GameBase::EnableProcessBar(bool enable) {
    if (Game* host = gameMain.Get()) host->EnableProcessBar(enable);
}

void GameBase::EnableQuestionSound(bool enable) {
    if (Game* host = gameMain.Get()) host->EnableQuestionSound(enable);
}

void GameBase::SetQuestionTotal(int total) {
    if (Game* host = gameMain.Get()) host->SetQuestionTotal(total);
}

void GameBase::StartCountDown() {
    if (Game* host = gameMain.Get()) host->StartCountDown();
}

void GameBase::StopCountDown() {
    if (Game* host = gameMain.Get()) host->StopCountDown();
}

void GameBase::ClearAnswerSymbol() {
    if (Game* host = gameMain.Get()) host->ClearAnswerSymbol();
}

void GameBase::AddAnswerSymbol(const SingleWord& word) {
    if (Game* host = gameMain.Get()) host->AddAnswerSymbol(word);
}

void GameBase::AddConfuse(const SingleWord& asked, const SingleWord& tapped) {
    if (Game* host = gameMain.Get()) host->AddConfuse(asked, tapped);
}

// False means either a later reaction or no host, so a caller cannot tell the two apart.
bool GameBase::Right(bool sound) {
    Game* host = gameMain.Get();
    return host && host->Right(sound);
}

bool GameBase::Wrong(bool sound) {
    Game* host = gameMain.Get();
    return host && host->Wrong(sound);
}

void GameBase::HostGameOver() {
    if (Game* host = gameMain.Get()) host->GameOver();
}

void GameBase::UpdateLockTime() {
    if (Game* host = gameMain.Get()) host->UpdateLockTime();
}

void GameBase::NextGame() {
    if (Game* host = gameMain.Get()) host->NextGame();
}

void GameBase::Exit() {
    if (Game* host = gameMain.Get()) host->Exit();
}

// Without Utils the step is dropped, not run at once.
void GameBase::Later(float seconds, std::function<void()> step, const std::string& key) {
    if (utils) utils->StartDelayProcess(seconds, WhileRunning(std::move(step)), key);
}

void GameBase::StopTimedWork() {
    if (audioManager) {
        audioManager->StopAllSound();
        audioManager->ClearPreloadSound();
    }
    if (utils) {
        utils->StopAllAnimation();
        utils->StopAllTween();
        utils->StopAllProcess();
    }
    // Work on ActionManager is left running unless this mini-game declared that it uses it.
    if (usesActionManager && actionManager) {
        actionManager->StopAllAnimation();
        actionManager->StopAllTween();
        actionManager->StopAllProcess();
    }
}

void GameBase::PlayWord(const std::string& pinyin, std::function<void()> done) {
    if (!audioManager) {
        // With no audio manager `done` runs before PlayWord returns, so callers must be ready for
        // it at once.
        if (done) done();
        return;
    }
    // An empty `done` is passed on as null, since a wrapper around it would throw when called.
    audioManager->PlaySound(pinyin, done ? WhileRunning(std::move(done)) : nullptr);
}

// The state is tested when the callback fires, not when it is made: a mini-game disabled and
// enabled again in between still gets it.
std::function<void()> GameBase::WhileRunning(std::function<void()> action) {
    engine::Ref<GameBase> self(this);
    return [self, action = std::move(action)] {
        GameBase* game = self.Get();
        if (game && game->enabled()) action();
    };
}
