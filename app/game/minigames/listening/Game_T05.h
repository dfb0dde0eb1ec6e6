#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// T05: a field of planets scrolls down through space without pause; each
// card stands on a planet at a random height. A right tap sends the plane
// under the chosen planet, which fires a missile that blows it up; then the
// planet field rushes past before the next question. The answering flow
// with T05's planets, shot and rush. Its scene "Game_T05" is built by
// BuildScene (Game_T05Scene.cpp).
class Game_T05 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T05";
    static constexpr int kCards = 5;
    static constexpr const char* kLaserSound = "Sounds/Game/Effect/Laser";
    static constexpr const char* kExplosionSound = "Sounds/Game/Effect/Explosion";
    // The planet field's speeds (units per second before the world scale):
    // at the start, in the rush and after it.
    static constexpr float kStartSpeed = 600;
    static constexpr float kRushSpeed = 900;
    static constexpr float kCruiseSpeed = 300;
    // The plane's and the missile's speeds, and the plane's speed leaving at the end.
    static constexpr float kPlaneSpeed = 1500;
    static constexpr float kMissileSpeed = 800;
    static constexpr float kLeavingSpeed = 1000;

    Game_T05();
    static void BuildScene(engine::Scene& scene);

    // Scene-set: each card's planet, the scrolling field and the template of
    // its planets, the plane, its missile, the explosion, and the looks of
    // the cards' and the field's planets.
    std::array<engine::Ref<engine::Image>, kCards> answerPlanetImages;
    engine::Ref<engine::GameObject> planetPlane;
    engine::Ref<engine::GameObject> airplanelImage;
    engine::Ref<engine::GameObject> missilelImage;
    engine::Ref<engine::GameObject> planetImage;
    engine::Ref<engine::GameObject> boomParticle;
    std::array<engine::SpriteRef, 3> answerPlanetSprites;
    std::array<engine::SpriteRef, 6> planetSprites;

    // A frame image's local scale by its word's symbol count.
    std::array<engine::Vector3, 3> scales{engine::Vector3{1, 1, 1}, engine::Vector3{1, 1, 1},
                                          engine::Vector3{0.8f, 0.8f, 0.8f}};
    // The mini-game object's width and height in world units (W and H).
    engine::Vector2 screenRect;
    std::vector<engine::Ref<engine::GameObject>> planetList;
    float planetSpeed = kStartSpeed;
    engine::Vector3 airplaneStartPos;
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
    // The planet field, every frame while the mini-game is enabled.
    void Update() override;
    void Stop() override;
    void Timeout() override;
    void GameOver() override;
    void OnDestroy() override;

protected:
    void SetColors() override;
    void ShowCard(int card, const SingleWord& word) override;
    void OnRightAnswer(int index) override;
    void OnWrongAnswer(int index) override;
    void AfterWrong() override;
    // The rush before the first question.
    void PlayBeginAnimation(std::function<void()> done) override { MovePlanets(std::move(done)); }

private:
    // The plane's shot at the target's planet; `done` once the plane is home.
    void Fire(std::function<void()> done);
    // The rush of the planet field; `done` when it has slowed down.
    void MovePlanets(std::function<void()> done);
    void AfterShot();
    void SpawnPlanets();
    engine::Animation* FrameAnimation(int card) const;
    void EndRush();

    // The rush's slow-down, a ramp Utils does not register.
    engine::RoutineHandle rush_;
};
