/*
 * Lets a picture puzzle solve itself. PrepareCards draws a word, turns it into slots and scatters
 * their pieces; Play then takes the used slots in order, shows the tip, sounds the piece, flies it
 * into its hole and calls itself for the next slot. When no slot is left, FinishPicture shows the
 * whole picture, sounds the word and calls End. The steps are chained through timers and the
 * flight's callback and read `layout` and `currentSound`, so PrepareCards has to come first.
 */
#include "app/game/minigames/demo/Game_D03.h"

#include <algorithm>

#include "app/game/flow/QuestionEntry.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// Accepts null, so callers can pass a slot's image without checking that it exists.
void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

engine::Canvas* CanvasOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

// The draw and the layout.

void Game_D03::PrepareCards() {
    if (engine::GameObject* panel = answerMainPanel.Get()) {
        // Half the size, as the reach from the centre to each side: a panel of 1200 by 600 gives
        // 600 and 300. Scatter receives these values below.
        const engine::Vector2 size = panel->transform()->sizeDelta;
        answerPanelRect = {size.x / 2, size.y / 2};
    }
    // The listener looks the demonstration up at each tap instead of keeping a bare pointer, and
    // does nothing if it is gone. The button must also be interactable, which ShowCardsForMenu
    // switches on and HideCards switches off.
    engine::Ref<Game_D03> self(this);
    if (engine::Button* button = finalButton.Get())
        button->onClick.AddListener([self] {
            if (Game_D03* demo = self.Get(); demo && demo->finalButton && demo->finalButton->interactable)
                demo->PlayWord(demo->currentSound);
        });
    // Drawn among the keys the word table knows: an unknown key has nothing to lay out.
    const std::vector<std::string> keys =
        systemManager ? QuestionEntry::Read(questionJSON, systemManager->singleWordDict).questionKeys
                      : std::vector<std::string>{};
    // Without a system manager the key list is empty, so this test also protects the use of
    // systemManager here and in the next line. A null word gives an empty layout, which ends in
    // the no-data notice.
    const SingleWord* word = keys.empty() ? nullptr : systemManager->singleWordDict.Find(keys[rand.Next(static_cast<int>(keys.size()))]);
    layout = word ? PuzzleBoard::SlotsOf(*word, systemManager->symbolDict) : PuzzleBoard::Layout{};
    difficult = 0;
    // `used` counts as 1 or 0, so slots that are used, unused and used give 2.
    for (const PuzzleBoard::Slot& slot : layout) difficult += slot.used;
    if (difficult == 0) {
        ShowNoGameData();
        return;
    }
    puzzle.Lay(layout);
    if (engine::GameObject* panel = answerMainPanel.Get()) {
        // Shown again, it plays its appearance.
        panel->SetActive(false);
        panel->SetActive(true);
    }
    puzzle.Scatter(layout, answerPanelRect.x, answerPanelRect.y);
    puzzle.ShowFinals(layout, false);
    if (!puzzle.puzzleSprites.empty())
        puzzle.SetPicture(puzzle.puzzleSprites[rand.Next(static_cast<int>(puzzle.puzzleSprites.size()))]);
    // `word` cannot be null here: a null word leaves no used slots, and the method has already
    // returned.
    currentSound = word->pinyin;
}

std::vector<SingleWord> Game_D03::PreloadWords() const {
    // The pieces' sounds in slot order, then the word's.
    std::vector<SingleWord> sounds;
    // The list holds words, so each slot's sound travels in the `pinyin` of an otherwise empty
    // one.
    for (const PuzzleBoard::Slot& slot : layout) {
        if (!slot.used) continue;
        SingleWord piece;
        piece.pinyin = slot.sound;
        sounds.push_back(piece);
    }
    SingleWord word;
    word.pinyin = currentSound;
    if (!currentSound.empty()) sounds.push_back(word);
    return sounds;
}

// The presentation.

void Game_D03::Play(int slot, bool) {
    // The number is where the search starts, not always the slot played: with slots 0 and 2 used,
    // Play(1) goes on to 2. A negative number starts at 0, and running past the last slot is the
    // normal way to the finish. The second parameter is ignored, so the sequence runs on to the
    // end.
    int k = std::max(slot, 0);
    while (k < PuzzleBoard::kSlots && !layout[k].used) ++k;
    if (k >= PuzzleBoard::kSlots) {
        FinishPicture();
        return;
    }
    Show(puzzle.Tip(k), true);
    // One piece takes 0.8 s for the tip, 1 s for its sound and 0.5 s after landing, 2.3 s in all
    // plus the flight.
    Later(0.8f, [this, k] {
        PlayWord(layout[k].sound);
        Show(puzzle.Board(k), true);
        Later(1, [this, k] {
            engine::GameObject* movable = puzzle.Movable(k);
            engine::Image* tip = puzzle.Tip(k);
            // A piece that cannot be flown is passed over, so the chain still reaches
            // FinishPicture.
            if (!movable || !tip || !utils) {
                Play(k + 1, true);
                return;
            }
            if (engine::Canvas* canvas = CanvasOf(movable)) canvas->sortingOrder = kFlyingOrder;
            // Into the hole under the tip: the piece and its hole share their corner.
            const engine::Vector3 hole = tip->transform()->parent()->position();
            // The target is a world position, so the speed is scaled to world units too. At a
            // scale of 0.5 both distance and speed halve, and the flight lasts as long as at full
            // size.
            utils->MoveOverSpeed(movable, hole, kFlightSpeed * transform()->lossyScale().x,
                                 WhileRunning([this, k, movable] {
                                     if (audioManager) audioManager->PlaySound(Game_T11::kChopping);
                                     Show(puzzle.Tip(k), false);
                                     Show(puzzle.Board(k), false);
                                     if (engine::Canvas* canvas = CanvasOf(movable)) canvas->sortingOrder = kLandedOrder;
                                     Later(0.5f, [this, k] { Play(k + 1, true); });
                                 }));
        });
    });
}

// The final pictures and covers come on in the same pass that starts the fade-out, so the picture
// is already there while the loose pieces disappear. The word sounds 1.2 s later, and End follows
// after another 1.2 s.
void Game_D03::FinishPicture() {
    Show(puzzle.puzzleBoardImage.Get(), true);
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        if (!layout[slot].used) continue;
        if (engine::GameObject* holder = puzzle.Holder(slot); holder && utils)
            utils->PlayAnimation(holder->GetComponent<engine::Animation>(), "answer_fadeout");
        Show(puzzle.Final(slot), true);
        Show(puzzle.Cover(slot), true);
    }
    Later(1.2f, [this] {
        PlayWord(currentSound);
        ShowFinalBoards(true);
        Later(1.2f, [this] {
            ShowFinalBoards(false);
            End();
        });
    });
}

void Game_D03::ShowFinalBoards(bool shown) {
    // Bounded by the list's own length as well, since it may hold fewer images than there are
    // slots.
    for (int slot = 0; slot < PuzzleBoard::kSlots && slot < static_cast<int>(finalBoardImages.size()); ++slot)
        Show(finalBoardImages[slot].Get(), shown && layout[slot].used);
}

// The end menu.

void Game_D03::ShowCardsForMenu() {
    // The pieces stay as they are for the menu; making the final button interactable is what lets
    // a tap sound the word again.
    if (engine::Button* button = finalButton.Get()) button->interactable = true;
}

// Undoes what a run has changed, so that the pieces can be laid out afresh. The flag makes no
// difference here.
void Game_D03::HideCards(bool) {
    if (engine::Button* button = finalButton.Get()) button->interactable = false;
    Show(puzzle.puzzleBoardImage.Get(), false);
    ShowFinalBoards(false);
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
        if (layout[slot].used) {
            Show(puzzle.Final(slot), false);
            Show(puzzle.Cover(slot), false);
        }
        // The flight moved the piece away from its holder; a zero local position brings it back to
        // the holder's origin. This is done for unused slots too, where it does no harm.
        if (engine::GameObject* movable = puzzle.Movable(slot)) movable->transform()->localPosition = {};
        engine::GameObject* holder = puzzle.Holder(slot);
        if (!holder) continue;
        // The fade-out's end state undone: the piece back at full size and opacity.
        if (utils) utils->StopAnimation(holder->GetComponent<engine::Animation>(), true, "answer_fadeout");
        holder->transform()->localScale = {1, 1, 1};
        if (auto* group = holder->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
}
