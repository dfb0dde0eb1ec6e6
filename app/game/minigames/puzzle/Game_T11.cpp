/*
 * Runs the puzzle from preload to game over. Sounds load first, then extra pictures one at a time,
 * then a picture is drawn and play begins after the intro. Each question turns its word into a
 * layout of slots and scatters the pieces; the drag-and-drop base then reports back through the
 * On... methods. A right puzzle leads through a timed reveal to the next question, a wrong one
 * resets the pieces and keeps the same word. One slot number indexes the layout, both word lists,
 * the boxes and the puzzle's images.
 */
#include "app/game/minigames/puzzle/Game_T11.h"

#include <algorithm>

#include "app/components/Box.h"
#include "app/components/Drag.h"
#include "app/screens/LoadingPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// Switches the whole object, not just the image, and ignores null, so callers can pass a slot's
// image unchecked.
void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

Game_T11::Game_T11() {
    dropReplacesPiece = false;
    difficult = 0;
}

// The start.

void Game_T11::SetupCardButtons() {
    DragDropFlow::SetupCardButtons();
    if (engine::GameObject* panel = answerMainPanel.Get()) {
        const engine::Vector2 size = panel->transform()->sizeDelta;
        // The panel's size is halved because pieces scatter around its centre: 560 by 600 gives
        // 280 and 300.
        answerPanelRect = {size.x / 2, size.y / 2};
    }
    // Repeated after the base setup, so that 0 holds whatever was assigned since the constructor.
    difficult = 0;
}

void Game_T11::StartPreload() {
    // Starts again from the scene's own pictures, so a second start does not pile up those loaded
    // earlier.
    puzzleSpriteList = puzzle.puzzleSprites;
    // Remembers that this game opened the overlay. Each close below tests and clears the flag, so
    // the panel is closed once and only by the game that showed it.
    busyShown_ = systemManager && !systemManager->gameDataList.empty();
    // The busy overlay covers the sounds and the pictures alike.
    if (busyShown_) LoadingPanel::Show("");
    // The steps are nested because each needs the one before. The first picture is drawn only
    // after the last load, so loaded pictures can be drawn too.
    preload.Run(audioManager, allWordList, questionJSON, wordSoundFolder, WhileRunning([this] {
                    LoadPictures(0, WhileRunning([this] {
                                     if (busyShown_) LoadingPanel::Close();
                                     busyShown_ = false;
                                     ChangePuzzle();
                                     preload.PlayIntro(audioManager, WhileRunning([this] { BeginPlay(); }));
                                 }));
                }));
}

// Each finished load starts the next index, which keeps the pictures in list order. With two
// addresses it runs for 0 and 1, and the call with 2 reports done. Without a system manager or
// utils it reports done at once.
void Game_T11::LoadPictures(size_t index, std::function<void()> done) {
    const std::vector<std::string> none;
    const std::vector<std::string>& addresses = systemManager ? systemManager->gameDataList : none;
    if (index >= addresses.size() || !utils) {
        done();
        return;
    }
    // A load may finish after the game is gone, so the callback holds a reference it can test
    // instead of a bare pointer. If the game is gone or disabled the chain ends without calling
    // done, and the overlay is left to Stop or OnDestroy.
    engine::Ref<Game_T11> self(this);
    const std::string& address = addresses[index];
    utils->PreloadImage(address, address, [self, index, address, done](engine::SpriteRef sprite) {
        Game_T11* game = self.Get();
        if (!game || !game->enabled()) return;
        // A picture that fails costs only itself: the chain goes on with the next one.
        if (sprite)
            game->puzzleSpriteList.push_back(sprite);
        else
            engine::Log::Warning("Game_T11: the picture " + address + " did not load; it is left out");
        game->LoadPictures(index + 1, done);
    });
}

void Game_T11::ChangePuzzle() {
    if (puzzleSpriteList.empty()) {
        engine::Log::Warning("Game_T11: the scene has no puzzle picture");
        return;
    }
    puzzle.SetPicture(puzzleSpriteList[rand.Next(static_cast<int>(puzzleSpriteList.size()))]);
}

// The question.

void Game_T11::CreateQuestion() {
    GameBase::CreateQuestion();
    StartCountDown();
    reaction.clear();
    needTip = false;

    // Needs at least one entry. An index past the end falls back to the last: with three entries,
    // 5 becomes 2.
    const std::string& key = questionSymbolList[std::min<size_t>(currentQuestionIndex, questionSymbolList.size() - 1)];
    const SingleWord* word = systemManager ? systemManager->singleWordDict.Find(key) : nullptr;
    layout = word ? PuzzleBoard::SlotsOf(*word, systemManager->symbolDict) : PuzzleBoard::Layout{};
    const bool anyPiece = std::any_of(layout.begin(), layout.end(), [](const PuzzleBoard::Slot& s) { return s.used; });
    // The lines below dereference word, so a word that was not found must leave here too, through
    // a layout with no used slot.
    if (!anyPiece) {
        engine::Log::Warning("Game_T11: \"" + key + "\" gives no puzzle piece; the run ends");
        GameOver();
        return;
    }
    // Both lists get one entry per slot, so a list position is a slot number. Unused slots hold
    // kIdle in both and agree from the start. With only slots 0 and 3 used, the answer is piece 0,
    // idle, idle, piece 3, idle, and the learner's list has empty strings at 0 and 3.
    answerWordList.clear();
    userAnswerWordList.clear();
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        const PuzzleBoard::Slot& piece = layout[slot];
        answerWordList.push_back(piece.used ? piece.value : kIdle);
        userAnswerWordList.push_back(piece.used ? "" : kIdle);
        if (engine::Image* hole = BoxImage(slot))
            if (Box* box = hole->GetComponent<Box>()) box->SetEnabled(piece.used);
    }
    ResetBoxes();
    puzzle.Lay(layout);

    ReplayPanel();
    SetTarget(*word);
    MarkAsked();
    puzzle.Scatter(layout, answerPanelRect.x, answerPanelRect.y);
    puzzle.ShowFinals(layout, false);
    // Kept in a member because the word is played again after each verdict.
    currentSound = word->pinyin;
    PlayWord(currentSound);
}

// The protocol's looks.

void Game_T11::OnPickUp(int card) {
    if (!needTip) return;
    Show(puzzle.Tip(card), true);
    if (card >= 0 && card < PuzzleBoard::kSlots) PlayPieceSound(layout[card].sound);
}

void Game_T11::OnPutDown(int card) {
    if (needTip) Show(puzzle.Tip(card), false);
}

void Game_T11::OnAccept(int, int) {
    StopCountDown();
    if (audioManager) audioManager->PlaySound(kChopping);
}

void Game_T11::OnTapAtPlace(int) { PlayClickEffect(); }

void Game_T11::OnRightArrangement(int) {
    Right(true);
    PlayWord(currentSound);
    SaveQuestion();
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        if (!layout[slot].used) continue;
        Show(puzzle.Piece(slot), false);
        if (engine::Image* board = puzzle.Board(slot)) {
            board->color = boardColors[0];
            Show(board, true);
        }
    }
    Later(0.5f, [this] {
        if (engine::Image* plate = puzzle.puzzleBoardImage.Get()) {
            plate->color = boardColors[2];
            Show(plate, true);
        }
        puzzle.ShowFinals(layout, true);
        Later(1.2f, [this] { NextQuestionStep(); });
    });
}

// The end is tested before anything is cleared, so the last solved picture stays in view when the
// game ends. Otherwise the pieces go home and the picture changes before CreateQuestion lays the
// new word over them.
void Game_T11::NextQuestionStep() {
    LockInput(false);
    ++currentQuestionIndex;
    if (currentQuestionIndex >= questionTotal) {
        GameOver();
        return;
    }
    Show(puzzle.puzzleBoardImage.Get(), false);
    ResetPieces();
    ChangePuzzle();
    CreateQuestion();
}

void Game_T11::OnWrongArrangement() {
    Wrong(true);
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
        if (engine::Image* board = layout[slot].used ? puzzle.Board(slot) : nullptr) {
            board->color = boardColors[1];
            Show(board, true);
        }
    // The red boards stay for half a second before the reset. Index and layout are untouched, so
    // the same word is tried again. Input opens last, once the boxes are free and the pieces are
    // home.
    Later(0.5f, [this] {
        PlayWord(currentSound);
        for (int box = 0; box < BoxCount(); ++box) FreeBox(box);
        ResetPieces();
        needTip = true;
        LockInput(false);
    });
}

void Game_T11::ResetPieces() {
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        SendHome(slot);
        // Zero is the holder's own origin, so the piece rejoins its holder wherever that stands.
        if (engine::GameObject* movable = puzzle.Movable(slot)) movable->transform()->localPosition = {};
        Show(puzzle.Piece(slot), true);
        Show(puzzle.Board(slot), false);
    }
}

void Game_T11::PlayPieceSound(const std::string& name) {
    if (!audioManager || name.empty()) return;
    // A preloaded sound (a bare symbol listed in the entry), else the packed one.
    if (audioManager->NamedSource(name))
        audioManager->PlaySound(name);
    else
        audioManager->PlaySound(PreloadChain::kWordFolder + name);
}

// The end.

void Game_T11::GameOver() { HostGameOver(); }

void Game_T11::Stop() {
    if (busyShown_) LoadingPanel::Close();
    busyShown_ = false;
    DragDropFlow::Stop();
}

// The overlay may still be up if the game is destroyed during loading. The preloaded images are
// cleared last, after the base has shut down.
void Game_T11::OnDestroy() {
    if (busyShown_) LoadingPanel::Close();
    busyShown_ = false;
    DragDropFlow::OnDestroy();
    if (utils) utils->ClearPreloadImage();
}
