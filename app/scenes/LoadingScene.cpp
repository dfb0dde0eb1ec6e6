#include "app/scenes/LoadingScene.h"

#include <cmath>

#include "app/scenes/UiBuild.h"
#include "app/screens/LoadingPanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace LoadingScene {

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("LoadingPanel", kSortingOrder);
    engine::Transform* t = root->transform();
    // Larger than any screen, so that it covers every aspect ratio; it takes every tap.
    UiBuild::Panel("Image_Mask", t, {6000, 6000}, {}, {0, 0, 0, 0.6f});

    engine::GameObject* spinner = UiBuild::Node("Image_Spinner", t, {160, 160}, {0, 60});
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < kSpinnerDots; ++i) {
        float angle = 2 * kPi * i / kSpinnerDots;
        // The dots fade around the ring, so a turn reads as motion.
        float alpha = 0.25f + 0.75f * i / (kSpinnerDots - 1);
        UiBuild::Panel("Dot_" + std::to_string(i + 1), spinner->transform(), {22, 22},
                       {66 * std::cos(angle), 66 * std::sin(angle)}, {1, 1, 1, alpha})
            ->raycastTarget = false;
    }
    UiBuild::Label("Text_Detail", t, {1600, 120}, {0, -100}, "", 48, {1, 1, 1, 1});
    root->AddComponent<LoadingPanel>();
}

void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_LOADING)) engine::SceneManager::Register(Define::SCENE_LOADING, Build);
}

}  // namespace LoadingScene
