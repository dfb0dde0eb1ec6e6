#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

class AudioManager;
class Fading;
class GameBase;
class UserInfo;
class Utils;
struct SingleWord;
namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The mini-game host: the one live object of the scene "Game". At start it
// copies the learner's per-map statistics and loads the mini-game's scene
// "Game_" + code on top of itself; the mini-game (a GameBase) registers when
// it is made. During the run the host keeps each question's reaction clock
// and one-second count, judges first reactions, counts per symbol, per
// medial-final code and per confusion into its working copies, lengthens the
// progress bars and appends one answer record per question. GameOver scores
// the run, updates and saves the records and medals, posts the statistic
// report and shows the result screen, whose buttons route on (NextGame, Exit,
// replay).
//
// Mini-games call: SetMainColor, EnableProcessBar, EnableQuestionSound,
// SetQuestionTotal, StartCountDown, StopCountDown, ClearAnswerSymbol,
// AddAnswerSymbol, AddConfuse, Right, Wrong, GameOver, UpdateLockTime,
// NextGame and Exit (see GameBase for their order). Main thread only.
class Game : public engine::Component {
public:
    // The live host: set when it is made, cleared when it goes.
    static inline Game* self = nullptr;

    // Scene-set.
    engine::Ref<Fading> fading;
    // The shader a demonstration makes its end-menu blur from; the host does not use it.
    std::string blurShader;
    engine::Ref<engine::Button> questionSoundButton;
    // [0] the right bar, [1] the wrong bar, both children of one bar panel.
    std::array<engine::Ref<engine::GameObject>, 2> progressBars;
    engine::SpriteAtlasRef symbolAtlas;
    engine::SpriteAtlasRef medalAtlas;
    // One medal of the result screen, with a child "Image_Symbol".
    engine::Ref<engine::GameObject> medalTemplate;

    engine::Ref<GameBase> currentGame;
    Utils* utils = nullptr;
    AudioManager* audioManager = nullptr;
    UserInfo* userInfo = nullptr;

    // The result screen.
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::Text> resultPercentText;
    std::vector<engine::Ref<engine::Button>> resultButtonList;
    engine::Ref<engine::Transform> percentBarRT;
    engine::Vector2 percentBarTargetSize;
    float percentMaxW = 0;

    // Game time at the host's start; the run's play time counts from it.
    double startTime = 0;
    // Seconds of a question's count; the server value "timeout_seconds".
    int timeout = 60;
    int currentTime = 0;
    // The reaction clock: when the question started, and its last wrong tap (0: none).
    double questionStartTime = 0;
    double answerEndTime = 0;
    // Verdicts given to the current question.
    int reactionCount = 0;
    JsonValue answerJSONs = JsonValue::Array();
    // Questions whose first reaction was right / wrong.
    int rightCount = 0;
    int wrongCount = 0;
    // The latest verdict of the current question.
    bool isSuccess = false;
    int star = 0;
    int money = 0;
    float progressUnitWidth = 0;
    // Statistic indexes and medial-final code of the current question's asked word.
    std::vector<int> answerSymbolIndexList;
    std::string answerPinyin;
    // Working copies of the map record's "symbols", "pinyins", "confuses".
    JsonValue symbols;
    JsonValue pinyins;
    JsonValue confuses;
    // The medals won in this run, in award order.
    std::vector<std::string> medalNameList;

    // Makes the mini-game the live host's current one (its constructor calls it).
    static void SetGame(GameBase* game);

    void SetMainColor(engine::Color color);
    void EnableProcessBar(bool enable);
    void EnableQuestionSound(bool enable);
    // Prepares the bars for that many questions; below 1 nothing.
    void SetQuestionTotal(int total);
    // Shows the question-sound button and starts the question's count afresh:
    // the mini-game's Timeout runs once, `timeout` seconds from now.
    void StartCountDown();
    void StopCountDown();
    void ClearAnswerSymbol();
    void AddAnswerSymbol(const SingleWord& word);
    // Counts one (asked, tapped) pair in the confusion matrix; only before the question's first verdict.
    void AddConfuse(const SingleWord& question, const SingleWord& answer);
    // Verdicts; true when it was the question's first reaction, which alone counts.
    bool Right(bool sound);
    bool Wrong(bool sound);
    // Appends the answer record of the settled question and resets the
    // question's state; without a verdict (and without forceSave) nothing.
    void Next(bool forceSave);
    int GetReactionCount() const { return reactionCount; }
    void StartQuestion();
    void EndAnswer();
    void SetSuccess(bool success) { isSuccess = success; }

    // The end of a scored run: scores, result screen, records, medals, one
    // save, the remaining play seconds and the statistic report. Once a run.
    void GameOver();
    // Play time without a result: adds the time since the start to the
    // learner's play time and lowers the remaining play seconds; saves nothing.
    void UpdateLockTime();
    // Routing: on to the next question entry, or back to the stage map.
    void NextGame();
    void Exit();
    // The result sequence: stars, coin, coins, medals, buttons.
    void ShowButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    // Idle while the result's percent bar is not growing.
    bool Idle() const override { return !PercentBarGrowing(); }
    void OnDestroy() override;

private:
    // One step of the count; false once it has run out (and called Timeout).
    bool CountStep();
    engine::Routine CountDown(double startedAt);
    void CountAnswer(int member);
    void SetBarWidth(int slot, int count);
    engine::Transform* BarPanel() const;
    // Adds the time since the start to the play time; the seconds added.
    double AddPlayTime();
    void LowerLockSeconds(double seconds);
    void ExitAction();
    void Replay();
    void AddResultButton(const std::string& path, void (Game::*action)());
    void AwardMedals();
    // Past the map's last entry: the finish certificate, else the stage map.
    void FinishMap();
    // Whether the mini-game of the code has a scene; when not, the learner is
    // told "no_game" and its OK leaves for the stage map.
    bool HasMiniGame(const std::string& code);
    void PostReport(double seconds);
    void UpdatePercentBar();
    bool PercentBarGrowing() const;
    engine::Routine IEStar(int index, double time);
    engine::Routine ResultSequence(double startedAt);
    void ShowResultButtons();
    engine::GameObject* MakeMedal(const std::string& name);
    // The current learner and map record; none without them, and the run is then not recorded.
    JsonValue* Learner() const;
    JsonValue* MapRecord() const;
    engine::GameObject* Child(const std::string& path) const;

    engine::RoutineHandle countRoutine_;
    bool over_ = false;
};
