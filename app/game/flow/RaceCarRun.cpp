/*
 * Swaps a standing race car for its running version and back, and switches a card's glow. Start
 * and End are a pair over the same three parts, and each part is handled on its own, so a missing
 * one does not hold up the others.
 */
#include "app/game/flow/RaceCarRun.h"

#include "app/game/flow/SceneRefs.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace RaceCarRun {

void Start(engine::Animation* car, engine::GameObject* standing, engine::ParticleSystem* smoke) {
    SceneRefs::SetShown(standing, false);
    if (car) {
        car->gameObject()->SetActive(true);
        // Only the body's clip is started here; the car's own animation is left to the caller.
        if (engine::Transform* image = car->transform()->Find("Image"))
            if (auto* body = image->gameObject()->GetComponent<engine::Animation>()) body->Play();
    }
    if (smoke) {
        smoke->gameObject()->SetActive(true);
        smoke->Play();
    }
}

void End(engine::Animation* car, engine::GameObject* standing, engine::ParticleSystem* smoke) {
    if (car) {
        car->Stop();
        // The pose is rewound before the car is hidden, so it does not reappear in the pose where
        // the last run stopped.
        car->Sample("", 0);
        car->gameObject()->SetActive(false);
    }
    if (smoke) {
        smoke->Stop(true);
        smoke->gameObject()->SetActive(false);
    }
    SceneRefs::SetShown(standing, true);
}

void ShowGlow(engine::Animation* glow, bool shown, engine::Color tint) {
    if (!glow) return;
    // The tint is set before the glow appears; hiding leaves the colour as it was.
    if (shown)
        if (auto* image = glow->gameObject()->GetComponent<engine::Image>()) image->color = tint;
    glow->gameObject()->SetActive(shown);
}

}  // namespace RaceCarRun
