#include <algorithm>
#include <cctype>

#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/game/GameBase.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Routing: the result buttons, the lucky card and the finish certificate
// lead on through the map's question entries or back to the stage map.

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Units and levels are numbers; 1 and 1.0 name the same.
bool Same(const JsonValue& a, const JsonValue& b) {
    if (a.IsNumber() && b.IsNumber()) return a.ToFloat() == b.ToFloat();
    return a == b;
}

const JsonValue& Questions() {
    static const JsonValue none;
    SystemManager* content = SystemManager::Instance();
    return content ? content->questions : none;
}

}  // namespace

void Game::Exit() {
    if (audioManager) {
        audioManager->StopAllSound();
        audioManager->ClearPreloadSound();
    }
    if (GameBase* game = currentGame.Get()) game->Stop();
    if (utils) utils->FadeScene(Define::SCENE_STAGE, fading);
}

void Game::Replay() {
    Room& room = userInfo->room;
    const JsonValue& questions = Questions();
    int first = room.questionStartIndex;
    if (questions.Get(first).IsNull()) {
        // A level entered without its start (a development entry) restarts the entry played.
        engine::Log::Warning("Game: the level's first entry is unknown; the entry played starts again");
        first = room.questionIndex;
    }
    const JsonValue& entry = questions.Get(first);
    if (entry.IsNull()) {
        engine::Log::Warning("Game: no question entry to replay; back to the stage map");
        Exit();
        return;
    }
    room.questionIndex = first;
    room.gameCode = entry.Get("code").ToString();
    if (utils && HasMiniGame(room.gameCode)) utils->FadeScene(Define::SCENE_GAME, fading);
}

void Game::NextGame() {
    if (!userInfo) return;
    Room& room = userInfo->room;
    const JsonValue& questions = Questions();
    for (;;) {
        const JsonValue& current = questions.Get(room.questionIndex);
        if (current.IsNull()) {
            engine::Log::Warning("Game: no current question entry to go on from; back to the stage map");
            room.Clear();
            Exit();
            return;
        }
        const JsonValue level = current.Get("level");
        const JsonValue unit = current.Get("unit");

        ++room.questionIndex;
        if (room.questionIndex >= questions.Count()) {
            FinishMap();
            return;
        }
        const JsonValue& entry = questions.Get(room.questionIndex);
        if (!Same(entry.Get("unit"), unit) || !Same(entry.Get("level"), level)) {
            room.questionStartIndex = room.questionIndex;
            ++room.starIndex;
        }

        const std::string code = entry.Get("code").ToString();
        if (Lower(code) != "card") {
            if (audioManager) audioManager->ClearPreloadSound();
            room.gameCode = code;
            if (utils && HasMiniGame(code)) utils->FadeScene(Define::SCENE_GAME, fading);
            return;
        }
        // A card drawn before (or a card level passed by a later one) is not drawn again.
        const JsonValue* record = MapRecord();
        if (record && room.starIndex < record->Get("stars").Count()) continue;

        if (engine::GameObject* panel = resultPanel.Get())
            if (auto* image = panel->GetComponent<engine::Image>()) image->material = nullptr;
        CardPanel::starIndex = room.starIndex;
        engine::Ref<Game> host(this);
        CardPanel::finalCB = [host] {
            Game* game = host.Get();
            if (!game) return false;
            game->NextGame();
            return true;
        };
        // A card that went on to this one is still on screen (its callback moved on): one card shows at a time.
        if (engine::SceneManager::IsLoaded(Define::SCENE_CARD))
            engine::SceneManager::UnloadSceneAsync(Define::SCENE_CARD);
        engine::SceneManager::LoadSceneAsync(Define::SCENE_CARD, engine::LoadSceneMode::Additive);
        return;
    }
}

bool Game::HasMiniGame(const std::string& code) {
    const std::string scene = "Game_" + code;
    if (engine::SceneManager::Exists(scene)) return true;
    // Content that names a mini-game this build lacks is bad data, not a fault: no "crash" message.
    engine::Log::Warning("Game: the question entry names the mini-game \"" + code + "\", which has no scene \"" +
                         scene + "\"; back to the stage map");
    engine::Ref<Game> host(this);
    MessagePanel::ShowMessage(Language::LanguageService::Instance()->GetStringByKey("no_game"), [host] {
        if (Game* game = host.Get()) game->Exit();
    });
    return false;
}

void Game::FinishMap() {
    Room& room = userInfo->room;
    const JsonValue* record = MapRecord();
    if (!record || !record->Has("finish_date")) {
        room.Clear();
        Exit();
        return;
    }
    // Demonstrations go on without result buttons.
    if (!resultButtonList.empty())
        if (engine::Button* last = resultButtonList.back().Get()) last->gameObject()->SetActive(false);
    engine::Ref<Game> host(this);
    FinishPanel::finalCB = [host] {
        if (UserInfo* learners = UserInfo::Instance()) {
            learners->isFinish = true;
            learners->room.Clear();
        }
        if (Game* game = host.Get())
            game->Exit();
        else if (Utils* utils = Utils::Instance())
            utils->FadeScene(Define::SCENE_STAGE, nullptr);
    };
    engine::SceneManager::LoadSceneAsync(Define::SCENE_FINISH, engine::LoadSceneMode::Additive);
}
