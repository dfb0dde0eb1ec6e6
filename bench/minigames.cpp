// The mini-games played headless through the host by a scripted player:
// the logic time of a frame in steady play (a question waiting for its tap)
// and over whole questions (tap, feedback, next question), and the heap
// allocations per frame of each. Goal: under 0.5 ms a frame in Release.
// DrawFrame draws the busiest frame of whole questions (the most quads)
// offscreen with the game's renderer; with ZG_BENCH_QUADS naming a folder it
// writes that frame's quads there (CODE.quads) for the floor program to draw
// with plain SDL.
// A mini-game joins by a row in Games(): its code, a question entry and how
// the player answers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/client/UserInfo.h"
#include "app/components/Drag.h"
#include "app/game/Game.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/game/minigames/listening/Game_E01.h"
#include "app/game/minigames/listening/Game_T01.h"
#include "app/game/minigames/listening/Game_T02.h"
#include "app/game/minigames/listening/Game_T03.h"
#include "app/game/minigames/listening/Game_T06.h"
#include "app/game/minigames/multitarget/Game_T08.h"
#include "app/game/minigames/multitarget/Game_T15.h"
#include "app/game/minigames/listening/Game_T09.h"
#include "app/game/flow/ToneChoiceFlow.h"
#include "app/game/minigames/listening/Game_T04.h"
#include "app/game/minigames/listening/Game_T05.h"
#include "app/game/minigames/listening/Game_T12.h"
#include "app/game/flow/WordFormingFlow.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "app/scenes/GameScene.h"
#include "app/utils/Define.h"
#include "app/utils/SystemManager.h"
#include "bench/figures/QuadList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/sdl/RenderList.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/Window.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::testing::Harness;

// One mini-game for the scripted player.
struct BenchGame {
    const char* code;
    const char* entry;
    // True while the mini-game waits for the learner's answer.
    std::function<bool()> waiting;
    // Gives the answer (taps and drags through the harness).
    std::function<void(Harness&)> answer;
    // For a run of a bounded length: true at its last question, where the
    // player starts the run again (untimed) instead of answering.
    std::function<bool()> lastQuestion = [] { return false; };
};

Game_T01* T01() { return Game::self ? dynamic_cast<Game_T01*>(Game::self->currentGame.Get()) : nullptr; }
Game_T06* T06() { return Game::self ? dynamic_cast<Game_T06*>(Game::self->currentGame.Get()) : nullptr; }
WordFormingFlow* WordForming() {
    return Game::self ? dynamic_cast<WordFormingFlow*>(Game::self->currentGame.Get()) : nullptr;
}
bool WordFormingWaiting() {
    WordFormingFlow* game = WordForming();
    return game && !game->optionList.empty() && game->eventSystem && game->eventSystem->enabled();
}
// The card that belongs in the first empty box of a word-forming game, its cards under `cards`, tapped there.
void TapWordCard(Harness& h, const std::string& cards) {
    WordFormingFlow* game = WordForming();
    const auto& placed = game->userAnswerWordList;
    const size_t box = std::find(placed.begin(), placed.end(), std::string()) - placed.begin();
    for (size_t card = 0; box < placed.size() && card < game->optionList.size(); ++card)
        if (!game->IsConfuser(static_cast<int>(card)) && game->optionList[card].word == game->answerWordList[box] &&
            !game->cardDrags[card]->currentBox) {
            h.Tap(cards + "/Slot_" + std::to_string(card) + "/Card");
            return;
        }
}
Game_T11* T11() { return Game::self ? dynamic_cast<Game_T11*>(Game::self->currentGame.Get()) : nullptr; }
// The first piece of T11's puzzle that is not in its hole yet, dragged there.
void DragT11Piece(Harness& h) {
    Game_T11* game = T11();
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
        if (game->layout[slot].used && game->userAnswerWordList[slot].empty()) {
            h.Drag("Canvas_Game/Answer_Area/Panel_Answer/Piece_" + std::to_string(slot) + "/Piece/Image_Piece",
                   "Canvas_Game/Image_Puzzle/Hole_" + std::to_string(slot));
            return;
        }
}
std::string T06Bubble(int card) {
    return std::string("Canvas_Game/Panel_Answer/") + (card < 3 ? "Row_Top" : "Panel_Answer2") + "/Card_" +
           std::to_string(card) + "/Image_Frame";
}
// A tone-choice question waits for the tap on the board of the heard word's tone.
ToneChoiceFlow* Tone() {
    return Game::self ? dynamic_cast<ToneChoiceFlow*>(Game::self->currentGame.Get()) : nullptr;
}
std::string ToneCard() { return "Canvas_Game/Board_" + std::to_string(Tone()->answerIndex) + "/Card/Image_Frame"; }
bool ToneWaiting() {
    ToneChoiceFlow* game = Tone();
    return game && !game->optionList.empty() && game->eventSystem && game->eventSystem->enabled() &&
           engine::GameObject::Find(ToneCard());
}
void TapToneCard(Harness& h) { h.Tap(ToneCard()); }
Game_T09* T09() { return Game::self ? dynamic_cast<Game_T09*>(Game::self->currentGame.Get()) : nullptr; }
std::string T09Card(int option) {
    return "Canvas_Game/Hole_" + std::to_string(T09()->answerIndexList[option]) + "/Card";
}
Game_T02* T02() { return Game::self ? dynamic_cast<Game_T02*>(Game::self->currentGame.Get()) : nullptr; }
std::string T02Card(int card) {
    return std::string("Canvas_Game/Panel_Answer/") + (card < 3 ? "Row_1" : "Panel_Answer2") + "/Card_" +
           std::to_string(card);
}
Game_T03* T03() { return Game::self ? dynamic_cast<Game_T03*>(Game::self->currentGame.Get()) : nullptr; }
Game_E01* E01() { return Game::self ? dynamic_cast<Game_E01*>(Game::self->currentGame.Get()) : nullptr; }
std::string E01Card(int card) {
    return std::string("Canvas_Game/Panel_Answer/") + (card < Game_E01::kRowCards ? "Row_1" : "Panel_Answer2") +
           "/Card_" + std::to_string(card);
}

// A multi-target question waits while targets remain and input is on; the answer finds every target.
MultiTargetFlow* MultiTarget() {
    return Game::self ? dynamic_cast<MultiTargetFlow*>(Game::self->currentGame.Get()) : nullptr;
}
bool MultiTargetWaiting() {
    MultiTargetFlow* game = MultiTarget();
    return game && !game->optionList.empty() && !game->answerIndexList.empty() && game->eventSystem &&
           game->eventSystem->enabled() && game->cards.Holder(game->answerIndex)->activeInHierarchy();
}
void FindEveryTarget(Harness& h) {
    const std::vector<int> targets = MultiTarget()->answerIndexList;
    for (int card : targets) h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(card));
}

Game_T04* T04() { return Game::self ? dynamic_cast<Game_T04*>(Game::self->currentGame.Get()) : nullptr; }
bool T04Waiting() {
    Game_T04* game = T04();
    engine::Image* card = game && !game->optionList.empty() ? game->cards.Frame(game->answerIndex) : nullptr;
    return card && game->eventSystem && game->eventSystem->enabled() && card->gameObject()->activeInHierarchy();
}
Game_T05* T05() { return Game::self ? dynamic_cast<Game_T05*>(Game::self->currentGame.Get()) : nullptr; }
std::string T05Card(int card) { return "Canvas_Game/Panel_Answer/Card_" + std::to_string(card) + "/Image_Frame"; }
bool T05Waiting() {
    Game_T05* game = T05();
    engine::Image* card = game && !game->optionList.empty() ? game->cards.Frame(game->answerIndex) : nullptr;
    return card && game->eventSystem && game->eventSystem->enabled() && card->gameObject()->activeInHierarchy();
}
Game_T12* T12() { return Game::self ? dynamic_cast<Game_T12*>(Game::self->currentGame.Get()) : nullptr; }
bool T12Waiting() {
    Game_T12* game = T12();
    engine::Image* card = game && !game->optionList.empty() ? game->cards.Frame(game->answerIndex) : nullptr;
    return card && game->eventSystem && game->eventSystem->enabled() && card->gameObject()->activeInHierarchy();
}

const std::vector<BenchGame>& Games() {
    static const std::vector<BenchGame> games = {
        {"T01", R"({"code":"T01","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":100000})",
         [] {
             Game_T01* game = T01();
             return game && !game->optionList.empty() && game->eventSystem && game->eventSystem->enabled() &&
                    engine::GameObject::Find("Canvas_Game/Panel_Answer/Card_" + std::to_string(game->answerIndex));
         },
         [](Harness& h) { h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(T01()->answerIndex)); }},
        {"T06", R"({"code":"T06","unit":1,"level":1,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":100000})",
         [] {
             Game_T06* game = T06();
             engine::Image* bubble = game && !game->optionList.empty() ? game->cards.Frame(game->answerIndex) : nullptr;
             return bubble && game->eventSystem && game->eventSystem->enabled() && bubble->raycastTarget &&
                    bubble->gameObject()->activeInHierarchy();
         },
         [](Harness& h) { h.Tap(T06Bubble(T06()->answerIndex)); }},
        {"T10", R"({"code":"T10","unit":1,"level":11,"question":["八","拔","把","爸"],"size":100000})",
         ToneWaiting, TapToneCard},
        {"T13", R"({"code":"T13","unit":4,"level":5,"question":["媽","麻","馬","罵"],"size":100000})",
         ToneWaiting, TapToneCard},
        {"T15", R"({"code":"T15","unit":5,"level":4,"question":["貓","刀","包","高"],"other":["桃"],"size":100000})",
         MultiTargetWaiting, FindEveryTarget},
        {"T08", R"({"code":"T08","unit":6,"level":1,"question":["衣","魚","雨","椅"],"other":["月","葉"],"size":100000})",
         MultiTargetWaiting, FindEveryTarget},
        // A bounded run, so that the caravan's camels carry as many boxes as in a level.
        {"T14", R"({"code":"T14","unit":5,"level":3,"question":["花","米","布","魚"],"other":["月","葉"],"size":10})",
         MultiTargetWaiting, FindEveryTarget,
         [] { return MultiTarget()->currentQuestionIndex + 1 >= MultiTarget()->questionTotal; }},
        {"T07", R"({"code":"T07","unit":1,"level":7,"question":["字","次","四","早","草"],"size":100000})",
         MultiTargetWaiting, FindEveryTarget},
        {"T09", R"({"code":"T09","unit":1,"level":9,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":100000})",
         [] {
             Game_T09* game = T09();
             if (!game || game->optionList.empty() || !game->eventSystem || !game->eventSystem->enabled()) return false;
             engine::Image* frame = game->cards.Frame(game->answerIndexList[game->answerIndex]);
             return frame && frame->gameObject()->activeInHierarchy();
         },
         [](Harness& h) { h.Tap(T09Card(T09()->answerIndex)); }},
        {"E01",
         R"({"code":"E01","unit":-1,"level":2,"question":["ㄅ","ㄆ","ㄇ","ㄈ","ㄉ","ㄊ","ㄋ","ㄌ","ㄍ","ㄎ","ㄏ","ㄐ"],"size":12})",
         [] {
             Game_E01* game = E01();
             return game && !game->answerIndexs.empty() && game->eventSystem && game->eventSystem->enabled() &&
                    engine::GameObject::Find(E01Card(game->answerIndexs[game->currentQuestionIndex]));
         },
         [](Harness& h) { h.Tap(E01Card(E01()->answerIndexs[E01()->currentQuestionIndex])); },
         [] { return E01()->currentQuestionIndex + 1 >= E01()->questionTotal; }},
        {"T02", R"({"code":"T02","unit":1,"level":2,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":100000})",
         [] {
             Game_T02* game = T02();
             engine::GameObject* holder =
                 game && !game->optionList.empty() ? game->cards.Holder(game->answerIndex) : nullptr;
             return holder && game->eventSystem && game->eventSystem->enabled() &&
                    game->cards.Frame(game->answerIndex)->gameObject()->activeInHierarchy() &&
                    holder->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
         },
         [](Harness& h) { h.Tap(T02Card(T02()->answerIndex)); }},
        {"T03", R"({"code":"T03","unit":1,"level":3,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":100000})",
         [] {
             Game_T03* game = T03();
             return game && !game->optionList.empty() && game->eventSystem && game->eventSystem->enabled() &&
                    game->cards.Holder(game->answerIndex)->activeSelf();
         },
         [](Harness& h) { h.Tap("Canvas_Game/Card_" + std::to_string(T03()->answerIndex)); }},
        {"T04", R"({"code":"T04","unit":1,"level":4,"question":["哥","哭","喝","狗"],"size":100000})", T04Waiting,
         [](Harness& h) { h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(T04()->answerIndex)); }},
        {"T05", R"({"code":"T05","unit":1,"level":5,"question":["雞","七","西","家"],"size":100000})", T05Waiting,
         [](Harness& h) { h.Tap(T05Card(T05()->answerIndex)); }},
        {"T12", R"({"code":"T12","unit":6,"level":3,"question":["米","鼻","泥","雞"],"size":100000})", T12Waiting,
         [](Harness& h) { h.Tap("Canvas_Game/Panel_Answer/Card_" + std::to_string(T12()->answerIndex)); }},
        {"W01", R"json({"code":"W01","unit":3,"level":1,"question":["小狗(走、口)","乳牛(五、留)"],"size":100000})json",
         WordFormingWaiting, [](Harness& h) { TapWordCard(h, "Canvas_Game/Panel_Answer/Cards"); }},
        {"W02", R"json({"code":"W02","unit":3,"level":2,"question":["蘋果(冰、火)","長頸鹿(綠、星)"],"size":100000})json",
         WordFormingWaiting, [](Harness& h) { TapWordCard(h, "Canvas_Game/Panel_Answer/Train/Cards"); }},
        {"T11", R"json({"code":"T11","unit":1,"level":12,"question":["貓","花","魚","牛"],"other":[],"size":100000})json",
         [] {
             Game_T11* game = T11();
             return game && !game->answerWordList.empty() && game->eventSystem && game->eventSystem->enabled();
         },
         DragT11Piece},
    };
    return games;
}

// A headless app in the host's scene playing the game's entry (a long run, the time-out far away).
struct Run {
    explicit Run(const BenchGame& game) : game(game) {
        engine::HttpClient::SetCurrent(http);
        http->SetDefault(engine::FakeHttpClient::Reply::Ok("{}"));
        engine::SceneManager::Register(Define::SCENE_GAME, GameScene::Build);
        MiniGameScenes::RegisterAll();
        SystemManager* content = SystemManager::Instance();
        content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        content->SetValue("timeout_seconds", "100000");
        content->maps = JsonValue::Parse(std::string(R"([{"id":"b","name":"b","questions":[)") + game.entry + "]}]");
        content->questions = content->maps.Get(0).Get("questions");
        Room& room = UserInfo::Instance()->room;
        room.gameCode = game.code;
        room.questionIndex = room.questionStartIndex = room.starIndex = 0;
        Restart();
    }
    void Restart() {
        h.LoadScene(Define::SCENE_GAME);
        h.RunUntil(game.waiting, 60);
    }
    ~Run() { engine::HttpClient::SetCurrent(nullptr); }

    const BenchGame& game;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
    Harness h;
};

// A frame while the question waits for its tap.
void BM_SteadyFrame(benchmark::State& state, const BenchGame& game) {
    Run run(game);
    for (int i = 0; i < 60; ++i) run.h.Step();
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        run.h.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

// One whole question: half a second of waiting, the tap, the feedback, up to
// the next question's wait. Returns the frames it took; afterFrame runs after each.
long PlayQuestion(Run& run, const std::function<void()>& afterFrame = [] {}) {
    long frames = 0;
    for (int i = 0; i < 30; ++i, ++frames) {
        run.h.Step();
        afterFrame();
    }
    run.game.answer(run.h);
    frames += 2;
    afterFrame();
    while (!run.game.waiting()) {
        run.h.Step();
        ++frames;
        afterFrame();
    }
    return frames;
}

// Whole questions: half a second of waiting, the tap, the feedback, the next question.
void BM_QuestionFrames(benchmark::State& state, const BenchGame& game) {
    Run run(game);
    long frames = 0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        if (game.lastQuestion()) {
            state.PauseTiming();
            run.Restart();
            state.ResumeTiming();
            continue;
        }
        frames += PlayQuestion(run);
        allocated += allocations.load() - before;
    }
    state.counters["frames"] = static_cast<double>(frames);
    // Seconds of logic per frame (printed with its prefix: "3.5u" is 3.5 microseconds).
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

// The window's first size, which the floor program draws at too.
constexpr int kDrawWidth = 1280, kDrawHeight = 720;

// The drawing of the busiest of four questions' frames by the game's renderer, offscreen.
void BM_DrawFrame(benchmark::State& state, const BenchGame& game) {
    Run run(game);
    auto window = engine::Window::Offscreen(kDrawWidth, kDrawHeight);
    engine::Renderer renderer(*window);
    engine::RenderList busiest;
    auto keepBusiest = [&] {
        engine::RenderList list = engine::RenderList::Collect();
        if (list.items().size() > busiest.items().size()) busiest = std::move(list);
    };
    for (int question = 0; question < 4; ++question) {
        if (game.lastQuestion()) run.Restart();
        PlayQuestion(run, keepBusiest);
    }
    // Once before timing: the first drawing paints the placeholders and caches the texts.
    renderer.Draw(busiest);
    for (auto _ : state) renderer.Draw(busiest);
    state.counters["quads"] = static_cast<double>(busiest.items().size());
    if (const char* folder = std::getenv("ZG_BENCH_QUADS"))
        WriteQuadList(busiest, renderer, *window, std::string(folder) + "/" + game.code + ".quads");
}

const bool registered = [] {
    for (const BenchGame& game : Games()) {
        benchmark::RegisterBenchmark((std::string("SteadyFrame/") + game.code).c_str(), BM_SteadyFrame, game)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("QuestionFrames/") + game.code).c_str(), BM_QuestionFrames, game)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("DrawFrame/") + game.code).c_str(), BM_DrawFrame, game)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
