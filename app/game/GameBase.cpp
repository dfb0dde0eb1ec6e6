#include "app/game/GameBase.h"

#include "app/game/Game.h"
#include "app/utils/ActionManager.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/Guid.h"
#include "engine/ui/EventSystem.h"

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

JsonValue GameBase::CreateHistory() {
    JsonValue history = JsonValue::Object();
    history["difficult"] = difficult;
    history["question"] = question;
    history["reaction"] = reaction;
    return history;
}

void GameBase::Stop() { SetEnabled(false); }
