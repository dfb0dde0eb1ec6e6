/*
 * Pairs the short mini-game codes with the static functions that build their scenes, and hands
 * each pair to the scene manager under the name that SceneOf makes from the code. No scene is
 * built here: the manager receives a callable, and a scene's objects come into being when that
 * builder is run. A new mini-game therefore needs its header among the includes and a row in the
 * table, or this function leaves its scene unregistered.
 */
#include "app/game/minigames/MiniGameScenes.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/game/minigames/demo/Game_D01.h"
#include "app/game/minigames/demo/Game_D03.h"
#include "app/game/minigames/demo/Game_D04.h"
#include "app/game/minigames/demo/Game_D05.h"
#include "app/game/minigames/demo/Game_D02.h"
#include "app/game/minigames/demo/Game_D06.h"
#include "app/game/minigames/demo/Game_D07.h"
#include "app/game/minigames/demo/Game_D08.h"
#include "app/game/minigames/demo/Game_D09.h"
#include "app/game/minigames/demo/Game_D10.h"
#include "app/game/minigames/listening/Game_E01.h"
#include "app/game/minigames/listening/Game_T01.h"
#include "app/game/minigames/listening/Game_T02.h"
#include "app/game/minigames/listening/Game_T03.h"
#include "app/game/minigames/listening/Game_T06.h"
#include "app/game/minigames/multitarget/Game_T07.h"
#include "app/game/minigames/multitarget/Game_T08.h"
#include "app/game/minigames/multitarget/Game_T14.h"
#include "app/game/minigames/multitarget/Game_T15.h"
#include "app/game/minigames/listening/Game_T09.h"
#include "app/game/minigames/listening/Game_T04.h"
#include "app/game/minigames/listening/Game_T05.h"
#include "app/game/minigames/listening/Game_T12.h"
#include "app/game/minigames/tone/Game_T10.h"
#include "app/game/minigames/tone/Game_T13.h"
#include "app/game/minigames/dragdrop/Game_W01.h"
#include "app/game/minigames/dragdrop/Game_W02.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "engine/core/SceneManager.h"

namespace MiniGameScenes {

// A builder already registered under the same name stays in place, whoever registered it, so a
// repeated call replaces nothing.
void RegisterAll() {
    using Builder = std::function<void(engine::Scene&)>;
    // Filled at the first call and kept until the program ends. The row order carries no meaning,
    // because scenes are found by name and not by position.
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"T01", Game_T01::BuildScene},
        {"T06", Game_T06::BuildScene},
        {"D01", Game_D01::BuildScene},
        {"D03", Game_D03::BuildScene},
        {"D04", Game_D04::BuildScene},
        {"D05", Game_D05::BuildScene},
        {"D06", Game_D06::BuildScene},
        {"D07", Game_D07::BuildScene},
        {"D08", Game_D08::BuildScene},
        {"D09", Game_D09::BuildScene},
        {"D02", Game_D02::BuildScene},
        {"D10", Game_D10::BuildScene},
        {"T15", Game_T15::BuildScene},
        {"T08", Game_T08::BuildScene},
        {"T14", Game_T14::BuildScene},
        {"T07", Game_T07::BuildScene},
        {"E01", Game_E01::BuildScene},
        {"T09", Game_T09::BuildScene},
        {"T10", Game_T10::BuildScene},
        {"T13", Game_T13::BuildScene},
        {"W01", Game_W01::BuildScene},
        {"W02", Game_W02::BuildScene},
        {"T03", Game_T03::BuildScene},
        {"T11", Game_T11::BuildScene},
        {"T12", Game_T12::BuildScene},
        {"T05", Game_T05::BuildScene},
        {"T04", Game_T04::BuildScene},
        {"T02", Game_T02::BuildScene},
    };
    // The row "T01" becomes the scene "Game_T01". The check and the registration both take the
    // name from SceneOf, so code that opens a scene through SceneOf arrives at the same name.
    for (const auto& [code, build] : table)
        if (!engine::SceneManager::Exists(SceneOf(code))) engine::SceneManager::Register(SceneOf(code), build);
}

}  // namespace MiniGameScenes
