#include "app/game/minigames/tone/ToneSceneKit.h"

#include "app/game/flow/WordCards.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ToneSceneKit {

engine::Image* AddFadingCard(WordCards& cards, const std::string& name, engine::Transform* parent,
                             engine::Vector2 at, engine::Color tint) {
    engine::Button* own = MiniGameScene::AddCard(cards, name, parent, at, tint);
    engine::GameObject* holder = own->gameObject();
    engine::GameObject::DestroyImmediate(own);
    AppClips::AddTo(holder->GetComponent<engine::Animation>(), {"answer_fadeout"});
    engine::Image* frame = cards.answerImages.back().Get();
    AppClips::Attach(frame->gameObject(), {"answer_success", "answer_fail"});
    return frame;
}

engine::Animation* Looping(engine::GameObject* object, const char* clip) {
    auto* animation = AppClips::Attach(object, {});
    animation->clip = AppClips::Get(clip);
    animation->playAutomatically = true;
    return animation;
}

engine::ParticleSystem* AddSmoke(engine::Transform* car, engine::Vector2 at) {
    engine::GameObject* smokeObject = UiBuild::Node("Smoke", car, {40, 40}, at);
    auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
    smoke->playOnAwake = false;
    smoke->loop = true;
    smoke->burstCount = 0;
    smoke->emissionRate = 30;
    smoke->startSpeed = 160;
    smoke->startSize = 60;
    smoke->spreadAngle = 40;
    smoke->startColor = {0.85f, 0.85f, 0.85f, 0.9f};
    smoke->endColor = {0.6f, 0.6f, 0.6f, 0};
    smokeObject->SetActive(false);
    return smoke;
}

engine::Animation* AddBlackCover(engine::Transform* canvas) {
    engine::Image* black = UiBuild::Panel("Image_Black", canvas, {1920, 1080}, {}, {0, 0, 0, 1});
    auto* animation = AppClips::Attach(black->gameObject(), {"car_black_1", "car_black_2"});
    black->gameObject()->SetActive(false);
    return animation;
}

}  // namespace ToneSceneKit
