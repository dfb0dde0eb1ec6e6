/*
 * Runs the question cycle of a mini-game: the count to the hint, the reaction clock, the verdicts
 * and one answer record per settled question. Start prepares the statistics and buttons before it
 * loads the mini-game's scene, which then drives the cycle through calls. The verdicts share
 * reactionCount: while it is 0, a reaction changes the statistics and bars; later ones change just
 * the state the record is built from. AddAnswerSymbol and AddConfuse therefore belong before the
 * verdict and Next after it, since Next reads that state and then resets it.
 */
#include "app/game/Game.h"

#include <algorithm>

#include "app/client/UserInfo.h"
#include "app/game/GameBase.h"
#include "app/game/GameClock.h"
#include "app/game/StatisticIndex.h"
#include "app/screens/progress/LearnInfoPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/Saturate.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/SingleWord.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

// One more in member 0 (right) or 1 (wrong) of a pair, or in a count cell.
void Increment(JsonValue& cell) { cell = Saturate::Add(cell.ToInt(0), 1); }

// A linear search of the panel's list; a code outside it gets no entry in `pinyins`.
bool IsTrackedPinyin(const std::string& code) {
    const auto& list = LearnInfoPanel::learnPinyinList;
    return std::find(list.begin(), list.end(), code) != list.end();
}

// A missing object or one without an Image is passed over, so scenes may leave out a tinted part.
void Tint(GameObject* object, engine::Color color) {
    if (!object) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

// Life cycle.

void Game::SetGame(GameBase* game) {
    // Without a live host the call does nothing, which lets a mini-game be constructed alone.
    if (self) self->currentGame = game;
}

// The hooks capture nothing and look up Game::self when called, so they stay valid after this host
// has gone and then do nothing.
void Game::Awake() {
    self = this;
    // The error report stops the count and leaves through the host of that moment.
    ScreenHooks::hasLiveGame = [] { return Game::self != nullptr; };
    ScreenHooks::stopCountDown = [] {
        if (Game::self) Game::self->StopCountDown();
    };
    ScreenHooks::exitGame = [] {
        if (Game::self) Game::self->Exit();
    };
}

// The test matters when a new host wakes before the old one is destroyed: `self` then already
// points to the new one and must stay.
void Game::OnDestroy() {
    if (self == this) self = nullptr;
}

// The mini-game's scene is loaded last, so its first calls find the tables, the time-out and the
// buttons ready. If a manager is missing, nothing is set up and no mini-game loads.
void Game::Start() {
    utils = Utils::Instance();
    audioManager = AudioManager::Instance();
    userInfo = UserInfo::Instance();
    SystemManager* content = SystemManager::Instance();
    if (!utils || !audioManager || !userInfo || !content) return;

    if (userInfo->User() && userInfo->UserMap()) {
        userInfo->InitUser();
        const JsonValue& record = *MapRecord();
        symbols = record.Get("symbols");
        pinyins = record.Get("pinyins");
        confuses = record.Get("confuses");
    } else {
        // Zeroed tables of the shape the counting code indexes: a [right, wrong] pair per
        // statistic index, and a square asked-by-tapped matrix. Counting then needs no case of its
        // own for a run without a learner.
        engine::Log::Warning("Game: no current learner or content map; the run counts but is not recorded");
        symbols = JsonValue::Repeat(StatisticIndex::kCount, JsonValue::Repeat(2, 0));
        pinyins = JsonValue::Object();
        confuses = JsonValue::Repeat(StatisticIndex::kCount, JsonValue::Repeat(StatisticIndex::kCount, 0));
    }
    timeout = content->GetInt("timeout_seconds", 60);

    // The exit button and the device back key run the same action.
    if (GameObject* exit = Child("Button_Exit"))
        if (auto* button = exit->GetComponent<engine::Button>()) {
            // Utils keeps the back action and may hold it longer than the host lives, so the
            // closure takes a Ref and tests it on each call instead of capturing `this`.
            engine::Ref<Game> host(this);
            BackAction back = utils->CreateBackAction([host] {
                if (Game* game = host.Get()) game->ExitAction();
            });
            button->onClick.AddListener([back] { back(); });
            utils->SetBeginBackAction(back);
        }
    if (engine::Button* sound = questionSoundButton.Get()) {
        engine::Ref<Game> host(this);
        sound->onClick.AddListener([host] {
            Game* game = host.Get();
            if (!game) return;
            if (GameBase* miniGame = game->currentGame.Get()) miniGame->Replay(game->questionSoundButton.Get());
        });
    }

    resultPanel = Child("Panel_Result");
    if (GameObject* text = Child("Panel_Result/Panel/Text_Percent"))
        resultPercentText = text->GetComponent<engine::Text>();
    if (GameObject* bar = Child("Panel_Result/Panel/Image_Bar")) {
        percentBarRT = bar->transform();
        percentBarTargetSize = bar->transform()->sizeDelta;
        percentMaxW = percentBarTargetSize.x;
    }

    startTime = GameClock::Now();
    if (HasMiniGame(userInfo->room.gameCode))
        engine::SceneManager::LoadSceneAsync("Game_" + userInfo->room.gameCode, engine::LoadSceneMode::Additive);
}

void Game::Update() { UpdatePercentBar(); }

// Looks.

void Game::SetMainColor(engine::Color color) {
    Tint(Child("Button_Exit"), color);
    if (engine::Button* sound = questionSoundButton.Get()) Tint(sound->gameObject(), color);
}

void Game::EnableProcessBar(bool enable) {
    if (engine::Transform* panel = BarPanel()) panel->gameObject()->SetActive(enable);
}

void Game::EnableQuestionSound(bool enable) {
    if (engine::Button* sound = questionSoundButton.Get()) sound->gameObject()->SetActive(enable);
}

// Fixes the width one answer adds to a bar. A panel 618 wide with 20 questions gives (618 - 18) /
// 20 = 30, so three right answers make the right bar 90 wide.
void Game::SetQuestionTotal(int total) {
    engine::Transform* panel = BarPanel();
    if (total < 1 || !panel) return;
    progressUnitWidth = (panel->sizeDelta.x - 18) / static_cast<float>(total);
    panel->gameObject()->SetActive(true);
}

engine::Transform* Game::BarPanel() const {
    GameObject* right = progressBars[0].Get();
    return right ? right->transform()->parent() : nullptr;
}

// Sets the width from the total count instead of adding to it, so a repeated call with the same
// count changes nothing.
void Game::SetBarWidth(int slot, int count) {
    if (GameObject* bar = progressBars[slot].Get()) bar->transform()->sizeDelta.x = progressUnitWidth * count;
}

// The count.

void Game::StartCountDown() {
    EnableQuestionSound(true);
    currentTime = timeout;
    // An older count must end first, or two routines would both lower currentTime and the hint
    // would come early.
    StopCountDown();
    double startedAt = GameClock::Now();
    // The first step comes at once, so a time-out of 0 gives the hint at once.
    if (CountStep()) countRoutine_ = StartRoutine(CountDown(startedAt));
}

void Game::StopCountDown() {
    StopRoutine(countRoutine_);
    countRoutine_ = {};
}

// The hint comes on the step that goes below 0, not on 0. With a time-out of 3, the immediate step
// leaves 2, the steps at 1 s and 2 s leave 1 and 0, and the one at 3 s calls Timeout.
bool Game::CountStep() {
    currentTime -= 1;
    if (currentTime >= 0) return true;
    // Forgotten before the hint, so that a hint which starts a new count keeps it.
    countRoutine_ = {};
    if (GameBase* game = currentGame.Get()) game->Timeout();
    return false;
}

// Each wait is for a point counted from the start. After a long frame that passed several of them,
// the overdue steps run at once and the count catches up.
engine::Routine Game::CountDown(double startedAt) {
    for (int step = 1;; ++step) {
        co_await GameClock::At(startedAt + step);
        if (!CountStep()) co_return;
    }
}

// The reaction clock and the verdicts.

void Game::StartQuestion() { questionStartTime = GameClock::Now(); }

void Game::EndAnswer() { answerEndTime = GameClock::Now(); }

void Game::ClearAnswerSymbol() {
    answerSymbolIndexList.clear();
    answerPinyin.clear();
}

// Appends to the list, so ClearAnswerSymbol must run before each question's word, or the verdict
// would count the previous word again. An untracked code leaves answerPinyin as it was, which also
// relies on that clearing.
void Game::AddAnswerSymbol(const SingleWord& word) {
    for (const std::string& key : word.symbols)
        if (auto index = StatisticIndex::OfKey(key)) answerSymbolIndexList.push_back(*index);
    if (auto tone = StatisticIndex::OfTone(word.tone)) answerSymbolIndexList.push_back(*tone);
    std::string code = word.symbols[1] + "-" + word.symbols[2];
    if (IsTrackedPinyin(code)) answerPinyin = code;
}

// Both verdicts raise reactionCount, so a call after Right or Wrong is ignored. Rows of the matrix
// are the asked index, columns the tapped one.
void Game::AddConfuse(const SingleWord& question, const SingleWord& answer) {
    if (reactionCount > 0) return;
    auto count = [this](int asked, int tapped) { Increment(confuses[asked][tapped]); };

    // A correct tap counts on the diagonal, once for each part of the word and once for its tone,
    // where these have an index.
    if (question.symbol == answer.symbol) {
        for (const std::string& key : question.symbols)
            if (auto index = StatisticIndex::OfKey(key)) count(*index, *index);
        if (auto tone = StatisticIndex::OfTone(question.tone)) count(*tone, *tone);
        return;
    }
    if (question.size != answer.size) return;

    int differing = -1;
    for (int slot = 0; slot < 3; ++slot) {
        const std::string& asked = question.symbols[slot];
        const std::string& tapped = answer.symbols[slot];
        if (asked == tapped) continue;
        // A slot the asked word lacks, or a second difference: not one confusion.
        if (asked.empty() || differing >= 0) return;
        differing = slot;
    }
    // With equal tones the one differing slot is the confusion. Asked a, b, c and tapped a, d, c
    // adds one at [b][d]; no differing slot adds nothing.
    if (question.tone == answer.tone) {
        if (differing < 0) return;
        auto asked = StatisticIndex::OfKey(question.symbols[differing]);
        auto tapped = StatisticIndex::OfKey(answer.symbols[differing]);
        if (asked && tapped) count(*asked, *tapped);
        return;
    }
    auto askedTone = StatisticIndex::OfTone(question.tone);
    auto tappedTone = StatisticIndex::OfTone(answer.tone);
    if (askedTone && tappedTone) count(*askedTone, *tappedTone);
}

// `member` is 0 for right and 1 for wrong. A code met for the first time gets a [0, 0] pair before
// it is raised.
void Game::CountAnswer(int member) {
    for (int index : answerSymbolIndexList) Increment(symbols[index][member]);
    if (answerPinyin.empty()) return;
    if (!pinyins.Has(answerPinyin)) pinyins[answerPinyin] = JsonValue::Repeat(2, 0);
    Increment(pinyins[answerPinyin][member]);
}

// A right answer after a wrong one still marks the question as solved, but leaves the statistics,
// rightCount and the bar alone. It does not set answerEndTime, which Next uses to tell a clean
// answer from a corrected one.
bool Game::Right(bool sound) {
    if (sound && audioManager) audioManager->PlaySound(Define::Sound::Right);
    bool first = reactionCount == 0;
    if (first) {
        CountAnswer(0);
        ++rightCount;
        SetBarWidth(0, rightCount);
        EnableQuestionSound(false);
    }
    ++reactionCount;
    isSuccess = true;
    return first;
}

// EndAnswer runs on each wrong tap, not just the first, so the clock keeps the time of the latest
// one.
bool Game::Wrong(bool sound) {
    if (sound && audioManager) audioManager->PlaySound(Define::Sound::Wrong);
    bool first = reactionCount == 0;
    if (first) {
        CountAnswer(1);
        ++wrongCount;
        SetBarWidth(1, wrongCount);
    }
    ++reactionCount;
    isSuccess = false;
    EndAnswer();
    return first;
}

// The answer record.

void Game::Next(bool forceSave) {
    if (reactionCount == 0 && !forceSave) return;
    // After a wrong tap the time runs to that tap, not to the later right one; with no end stored
    // it runs to this call.
    double end = answerEndTime > 0 ? answerEndTime : GameClock::Now();
    // In single precision: on a clock of summed frame times, 4 s measured as 3.9999999999998 s is 4000 ms.
    int ms = static_cast<int>(static_cast<float>(end - questionStartTime) * 1000.0f);
    GameBase* game = currentGame.Get();
    const std::string reaction = game ? game->Reaction() : "";
    const std::string code = userInfo ? userInfo->room.gameCode : "";

    int reactionMs = ms;
    int averageMs = 0;
    if (code == "T07" || code == "T08") {
        // The multi-target games list every card found, comma-separated.
        int pieces = static_cast<int>(std::count(reaction.begin(), reaction.end(), ',')) + 1;
        // Two commas mean three cards: "a,b,c" found in 6000 ms averages 2000 ms, however many
        // verdicts were given.
        if (reactionCount >= 1) averageMs = ms / pieces;
    } else if (code == "T09") {
        if (reaction == "0") reactionMs = 0;
    } else if (reactionCount >= 1) {
        // The average is per verdict: 6000 ms with one wrong and one right tap gives 3000.
        averageMs = ms / reactionCount;
    }

    JsonValue record = game ? game->CreateHistory() : JsonValue::Object();
    // The keys below need an object to go into. They are written after the mini-game's own, so
    // they replace equal names in its history.
    if (!record.IsObject()) record = JsonValue::Object();
    // Taken before the record is added, so the first record has index 0.
    record["index"] = answerJSONs.Count();
    record["reaction_ms"] = reactionMs;
    record["average_ms"] = averageMs;
    // 1 for a question solved without a stored end time: Right alone gives 1, Wrong and then Right
    // gives 0.
    record["count"] = isSuccess && answerEndTime == 0 ? 1 : 0;
    record["success"] = isSuccess;
    answerJSONs.Add(std::move(record));

    // Clearing reactionCount makes the next reaction a first one again. A leftover answerEndTime
    // would end the next question's time before it began.
    isSuccess = false;
    answerEndTime = 0;
    reactionCount = 0;
}

// Lookups.

JsonValue* Game::Learner() const { return userInfo ? userInfo->User() : nullptr; }

// Needs the learner as well as the map, so a non-null result implies that Learner() is non-null
// too.
JsonValue* Game::MapRecord() const { return userInfo && userInfo->User() ? userInfo->UserMap() : nullptr; }

GameObject* Game::Child(const std::string& path) const { return gameObject()->FindChild(path); }
