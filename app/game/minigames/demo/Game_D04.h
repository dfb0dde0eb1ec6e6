#pragma once
#include <functional>
#include <vector>

#include "app/game/flow/DemoFrame.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

// Tone cars: four race cars stand for tones 1 to 4, each carrying the first
// word of its tone (or a refuel sign). The cars' words are sounded in tone
// order (the sound pass), then each car in turn drives to the middle, grows
// to full size and runs there with its engine, smoke and word, and comes
// back (the car pass); then the end menu, without blur, where the cars that
// carry a word can be tapped to hear and see theirs again.
//
// Car k is card slot k: its card image's parent is the card mount (a fading
// group), whose parent is the car button ("answer_fadeout" and a group alpha
// on each); the car panel, which moves, is also the button's child.
class Game_D04 : public DemoFrame {
public:
    static constexpr int kCars = 4;
    static constexpr const char* kEngineSound = "Sounds/Game/Effect/D04_T10_car_engine";

    // The scene "Game_D04" (Game_D04Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // Scene-set: the main colour, the glow's tint, the centre card shown
    // while a car runs in the middle, and per car the glow, the car panel,
    // the car standing on it, the running-car animation (its child "Image"
    // animated too), the smoke; the refuel sign's template.
    engine::Color mainColor{1, 1, 1, 1};
    engine::Color glowColor{1, 1, 1, 1};
    WordCards centerCard;
    std::vector<engine::Ref<engine::Animation>> answerBoardGlowAnims;
    std::vector<engine::Ref<engine::GameObject>> carPanelObjs;
    std::vector<engine::Ref<engine::GameObject>> carIdleImages;
    std::vector<engine::Ref<engine::Animation>> carAnims;
    std::vector<engine::Ref<engine::ParticleSystem>> carSmokePSs;
    engine::Ref<engine::GameObject> refuelSign;
    // How long a car takes to the middle, and back. A fixed time: a ramp
    // at 50 times the canvas's world scale per second would take about 20 s.
    float moveSeconds = 2;

    // The words on the cars, car k's word or none.
    std::vector<SingleWord> carWords;

    // Going on: the sound pass and the car pass from the first car, then the
    // end menu; else (a car tapped at the end menu) that car's sound and car
    // steps, then the end menu.
    void Play(int card, bool goOn) override;
    // Fills the four cars (the start's card step; it starts no reaction clock).
    void CreateQuestion() override;
    // The sound step of car `index`; `callback` when done.
    void PlaySound(int index, std::function<void()> callback);
    // The car step of car `index`; `callback` when done.
    void Play(int index, std::function<void()> callback);
    // Car `index` to the middle at full size, its run there, and back; `callback` when it is home.
    void Fullscreen(int index, std::function<void()> callback);
    // Car `index` to the world position at the x scale of `newScale`; `callback` on arrival.
    void Windows(int index, engine::Vector3 newPos, engine::Vector3 newScale, std::function<void()> callback);
    void Stop() override;
    void OnDestroy() override;
    // Car k's button: the card mount's parent.
    engine::Button* CardButton(int slot) const override;

protected:
    engine::Color MainColor() const override { return mainColor; }
    void PrepareCards() override { CreateQuestion(); }
    int CardInSlot(int slot) const override;
    void ShowCardsForMenu() override;

private:
    // A pass over the cars from `index`: each car's step, then `done`.
    void SoundPass(int index, std::function<void()> done);
    void CarPass(int index, std::function<void()> done);
    bool HasWord(int index) const;
    engine::GameObject* CarButton(int index) const;
    // Car k's card lit (highlighted frame, white symbols) or back to normal.
    void LightCard(int index, bool lit);
    void ShowGlow(int index, bool shown);
    void EndMove();

    engine::RoutineHandle move_;
};
