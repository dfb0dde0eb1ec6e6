/*
 * Checks that a mini-game has a scene and a question entry, then writes its code into the shared
 * room, from which the host reads which scene to load.
 */
#include "app/game/DirectStart.h"

#include "app/client/UserInfo.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/utils/Define.h"
#include "app/utils/SystemManager.h"
#include "engine/core/SceneManager.h"

namespace DirectStart {

std::string Prepare(const std::string& gameCode, std::string& error) {
    if (!engine::SceneManager::Exists(MiniGameScenes::SceneOf(gameCode))) {
        error = "no mini-game " + gameCode;
        return "";
    }
    // Comes after the scene check, so a code without a scene returns before an entry is selected.
    if (!SystemManager::LoadTest(gameCode, 0)) {
        error = "the content has no question entry of " + gameCode;
        return "";
    }
    SystemManager* content = SystemManager::Instance();
    // Before a first content update nothing is stored: the built-in words serve, as offline.
    if (content->singleWordDict.empty()) content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
    Room& room = UserInfo::Instance()->room;
    room.gameCode = gameCode;
    // The run counts as beginning at the entry the room now stands on.
    room.questionStartIndex = room.questionIndex;
    return Define::SCENE_GAME;
}

}  // namespace DirectStart
