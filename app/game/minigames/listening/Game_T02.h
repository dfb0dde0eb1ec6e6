#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/flow/AnsweringFlow.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

// T02 squirrel scaffold: a squirrel stands at the foot of a wooden scaffold
// made floor by floor (three posts on odd floors, two on even ones, a plank
// on top of each). A right tap sends it running to the post of the next
// floor nearest to the tapped card and climbing onto that floor's plank,
// while the scaffold and the two leap-frogging background panels scroll down
// a floor. After the last answer a bonus shows on the top plank, and the
// squirrel climbs the two floors left and runs to it. Its scene "Game_T02"
// is built by BuildScene (Game_T02Scene.cpp).
class Game_T02 : public AnsweringFlow {
public:
    static inline const std::string kScene = "Game_T02";
    // The ground piece under the scaffold panel, and the name every plank gets.
    static inline const std::string kGroundName = "Image_Ground";
    static inline const std::string kPlankName = "Image_Wood_Horizontal";
    static constexpr const char* kSquirrelSound = "Sounds/Game/Effect/T02_squirrel";
    static constexpr const char* kBonusSound = "Sounds/Game/Effect/T04_diamond_final";

    // Scene-set: the second row of cards (shown with more than three), the
    // bonus, the squirrel (its object runs and climbs; its picture is off
    // during a climb, when the climbing picture inside it shows), the two
    // backgrounds, the scaffold panel and the plank and post templates.
    engine::Ref<engine::GameObject> answer2Panel;
    engine::Ref<engine::GameObject> bonuslImage;
    engine::Ref<engine::Image> squirrelImage;
    engine::Ref<engine::Image> squirrelClimbImage;
    std::array<engine::Ref<engine::GameObject>, 2> bgPanels;
    engine::Ref<engine::GameObject> woodPanel;
    std::array<engine::Ref<engine::GameObject>, 2> woodHorizontalImages;
    std::array<engine::Ref<engine::GameObject>, 2> woodVerticalImages;

    // The mini-game object's world position at start: the backgrounds' x and z, and the final run's x.
    engine::Vector3 centerPosition;
    // A background's height (world units), and the line (world y) at which one has scrolled out below.
    float bgHeight = 0;
    float bgEndY = 0;
    // World units a scroll moves the backgrounds [0] and the scaffold [1].
    std::array<float, 2> moveDistances{};
    // The scaffold pieces from the bottom up: the piece the squirrel stands
    // on, then each floor's posts and its plank.
    std::vector<engine::Ref<engine::GameObject>> woodList;
    // A floor's height [0] and the scaffold's width [1], in scaffold units.
    std::array<float, 2> woodDistances{};
    // The scaffold panel's world target; its y drops a floor per scroll.
    engine::Vector3 woodPanelPosition;
    // The top plank's scaffold-local position.
    engine::Vector3 woodLastPosition;
    // How far below its plank a floor's posts stand.
    float woodHeight = 90;
    // Floors made so far.
    int floor = 0;

    Game_T02();
    static void BuildScene(engine::Scene& scene);

    void Stop() override;
    void GameOver() override;

    // Adds `size` floors on top of the scaffold.
    void CreateFloor(int size);
    // The squirrel runs to the next floor's post nearest to world x, reports
    // the number of woodList entries below the next plank (`arrived`), climbs
    // onto that plank, then `climbed`. Either may be empty.
    void Move(float x, std::function<void(int)> arrived, std::function<void()> climbed);
    // Scrolls both backgrounds and the scaffold down a step; `done` when the scaffold is there.
    void MoveFloor(std::function<void()> done);

protected:
    void ReadQuestionEntry() override;
    void ShowCards() override;
    void ShowCard(int card, const SingleWord& word) override;
    void OnRightAnswer(int card) override;
    void AfterSuccessClip(int card) override;
    void AfterRight() override;
    void OnDestroy() override;

private:
    // Reads the mini-game object's rectangle and lays out the first three floors.
    void LayOutScaffold();
    // The climb: a per-frame move of the object's local position at `speed`
    // local units a second, then `done`. Not a timed operation of Utils:
    // the mini-game keeps its handle and Stop ends it.
    engine::Routine IEMoveOverSpeed(engine::Ref<engine::GameObject> object, engine::Vector3 target, float speed,
                                    std::function<void()> done);
    void AddPiece(const std::array<engine::Ref<engine::GameObject>, 2>& templates, engine::Vector3 at,
                  const std::string& name);
    void FadeOut(int card);
    void TurnTowards(float x);
    void RemoveWoods(int count);
    void Wrap();
    engine::GameObject* Squirrel() const;
    float ScaleX() const;
    float ScaleY() const;

    // The climb under way.
    engine::RoutineHandle climb_;
};
