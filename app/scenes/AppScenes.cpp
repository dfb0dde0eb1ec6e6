/*
 * Gathers scene registration into one function, so start-up code needs a single call to have the
 * scenes listed here registered. Each class supplies its own static Register, and the function
 * only runs them in turn, keeping no state and checking no result.
 */
#include "app/scenes/AppScenes.h"

#include "app/game/minigames/MiniGameScenes.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/MessageScene.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/screens/rewards/CardScene.h"
#include "app/screens/account/LaunchScene.h"
#include "app/screens/account/UserNewScene.h"
#include "app/screens/main/HelpScene.h"
#include "app/screens/main/MainScene.h"
#include "app/screens/rewards/FinishScene.h"
#include "app/screens/rewards/MedalScene.h"
#include "app/screens/progress/LearnInfoScene.h"
#include "app/screens/progress/UserManagerScene.h"
#include "app/screens/stage/StageScene.h"
#include "app/screens/rewards/AvatarScene.h"
#include "app/screens/rewards/ShopScene.h"

namespace AppScenes {

void RegisterAll() {
    // DemoScene::Build makes this call for itself as well, so it does not rely on RegisterAll
    // having run.
    PlaceholderCast::Register();
    LoadingScene::Register();
    MessageScene::Register();
    GameScene::Register();
    // Mini-games come in as a group through their own RegisterAll, so they are not named singly
    // here.
    MiniGameScenes::RegisterAll();
    CardScene::Register();
    MainScene::Register();
    HelpScene::Register();
    LaunchScene::Register();
    UserNewScene::Register();
    FinishScene::Register();
    MedalScene::Register();
    StageScene::Register();
    ShopScene::Register();
    AvatarScene::Register();
    UserManagerScene::Register();
    LearnInfoScene::Register();
}

}  // namespace AppScenes
