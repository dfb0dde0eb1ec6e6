#include "app/game/minigames/MiniGameScenes.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/game/minigames/listening/Game_T01.h"
#include "engine/core/SceneManager.h"

namespace MiniGameScenes {

void RegisterAll() {
    using Builder = std::function<void(engine::Scene&)>;
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"T01", Game_T01::BuildScene},
    };
    for (const auto& [code, build] : table)
        if (!engine::SceneManager::Exists(SceneOf(code))) engine::SceneManager::Register(SceneOf(code), build);
}

}  // namespace MiniGameScenes
