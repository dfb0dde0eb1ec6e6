/*
 * Builds the screen parts that the demonstrations share and stores them in the DemoFrame passed
 * in, which reaches them later through those fields. Each function adds its node to the parent at
 * the moment of the call, so the caller's order decides what is drawn over what. The blur, the
 * menu buttons and the burst are switched off as soon as they are made, while cards stay active
 * but cannot be tapped.
 */
#include "app/game/minigames/demo/DemoSceneKit.h"

#include <string>

#include "app/game/flow/DemoFrame.h"
#include "app/scenes/AppClips.h"
#include "app/scenes/MiniGameScene.h"
#include "app/scenes/UiBuild.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace DemoSceneKit {

namespace {

constexpr engine::Vector2 kMenuButton{200, 200};
constexpr engine::Vector2 kSkipButton{150, 150};
// The blurred scene is also dimmed a little, so the cards and buttons stand out.
constexpr engine::Color kBlurTint{0.85f, 0.85f, 0.85f, 1};

// Takes the frame's field by reference, so the same steps serve the replay, next and skip buttons.
void MenuButton(engine::Ref<engine::Button>& field, const std::string& name, engine::Transform* parent,
                engine::Vector2 size, engine::Vector2 position, const std::string& sprite) {
    engine::Button* button = UiBuild::PictureButton(name, parent, size, position, sprite);
    button->gameObject()->SetActive(false);
    field = button;
}

}  // namespace

void BuildBlur(engine::Transform* parent, DemoFrame& demo) {
    engine::Image* blur = UiBuild::Panel("Image_Blur", parent, {1920, 1080}, {}, kBlurTint);
    blur->gameObject()->SetActive(false);
    demo.blurImage = blur;
}

void BuildMenuButtons(engine::Transform* parent, DemoFrame& demo, MenuPlaces places) {
    MenuButton(demo.replayButton, "Button_Replay", parent, kMenuButton, places.replay, "button_replay");
    MenuButton(demo.nextButton, "Button_Next", parent, kMenuButton, places.next, "button_next");
    // Centred at (830, -440) and 150 wide, the button reaches x = 905 and y = -515, which keeps it
    // inside the screen's half size of 960 by 540.
    MenuButton(demo.skipButton, "Button_Skip", parent, kSkipButton, {830, -440}, "button_skip");
}

// Returns the object that carries the button, which is the holder SetHolderClip expects.
engine::GameObject* AddCard(DemoFrame& demo, const std::string& name, engine::Transform* parent,
                            engine::Vector2 position, engine::Color tint) {
    engine::Button* button = MiniGameScene::AddCard(demo.cards, name, parent, position, tint);
    button->transition = engine::Selectable::Transition::None;
    button->interactable = false;
    return button->gameObject();
}

engine::GameObject* BuildBurst(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* boom = UiBuild::Node("Particle_Boom", parent, {60, 60}, position);
    // At 540 for 0.9 s a sparkle gets about 486 away if nothing slows it. The end colour has alpha
    // 0, so sparkles fade out instead of vanishing at full strength.
    auto* burst = boom->AddComponent<engine::ParticleSystem>();
    burst->burstCount = 40;
    burst->startSpeed = 540;
    burst->startSize = 70;
    burst->startLifetime = 0.9f;
    burst->sprite = engine::SpriteLibrary::Get("sparkle", {70, 70});
    burst->endColor = {1, 0.85f, 0.3f, 0};
    boom->SetActive(false);
    return boom;
}

// Sets the default clip alone: an Animation already on the holder is reused, and one is attached
// if there is none. A null holder is ignored.
void SetHolderClip(engine::GameObject* holder, const char* clip) {
    if (!holder) return;
    auto* animation = holder->GetComponent<engine::Animation>();
    if (!animation) animation = AppClips::Attach(holder, {});
    animation->clip = AppClips::Get(clip);
}

}  // namespace DemoSceneKit
